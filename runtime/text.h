// Text: a reference-counted UTF-8 string that knows its size in bytes and length in characters.
#pragma once

#include <cstddef>
#include <string_view>

#include "runtime/value.h"

namespace runtime {

// The bytes follow this header, and a zero byte follows the bytes.
struct Text : Value {
  std::size_t size;    // in bytes, without the zero byte
  std::size_t length;  // in characters
  std::size_t room;    // the largest size this block can take

  char* bytes() { return reinterpret_cast<char*>(this + 1); }
  const char* bytes() const { return reinterpret_cast<const char*>(this + 1); }
  std::string_view view() const { return {bytes(), size}; }
};

// Copies `size` bytes. Neither the counts nor the encoding are verified.
Text* make_text(const char* bytes, std::size_t size, std::size_t length);

inline Text* make_ascii_text(std::string_view ascii) {
  return make_text(ascii.data(), ascii.size(), ascii.size());
}

inline Text* copy_text(const Text* text) {
  return make_text(text->bytes(), text->size, text->length);
}

// For bytes from outside the program: each invalid UTF-8 sequence becomes U+FFFD.
Text* decode_utf8(std::string_view bytes);

// Takes over the caller's hold on `left` and returns the joined text with a single holder. A left
// operand with no other holder is reused; a shared or persistent one is left as it was.
[[nodiscard]] Text* append(Text* left, const char* bytes, std::size_t size, std::size_t length);

[[nodiscard]] inline Text* append(Text* left, const Text* right) {
  return append(left, right->bytes(), right->size, right->length);
}

}  // namespace runtime
