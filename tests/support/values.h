// Holds runtime values for the length of a test, so that the leak checker sees only real leaks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/core.h"

struct Release {
  void operator()(const runtime::Value* value) const { runtime::release(value); }
};

template <class T>
using Owned = std::unique_ptr<T, Release>;

template <class T>
Owned<T> own(T* value) {
  return Owned<T>(value);
}

inline Owned<runtime::Text> text_of(std::string_view bytes) {
  return own(runtime::decode_utf8(bytes));
}

// Releases the text and returns its bytes.
inline std::string consume(runtime::Text* text) { return std::string(own(text)->view()); }

// Releases the result and returns its error's text, or "success".
inline std::string consume(runtime::IoResult* result) {
  const auto owned = own(result);
  return succeeded(result) ? "success" : consume(core::toString(error_of(result)));
}

inline void expect_text(const runtime::Text* text, std::string_view bytes, std::size_t length) {
  ASSERT_NE(text, nullptr) << bytes;
  EXPECT_EQ(text->view(), bytes);
  EXPECT_EQ(text->length, length) << bytes;
  EXPECT_EQ(text->bytes()[text->size], '\0') << bytes;
}
