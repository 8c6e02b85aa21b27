// The I/O result: what every step that can fail returns. Its receiver owns it.
#pragma once

#include <cstdint>

#include "runtime/io_error.h"
#include "runtime/value.h"

namespace runtime {

struct IoResult : Value {
  const Value* payload;  // what a success carries, or the IoError
};

inline constexpr std::uint8_t kSuccessTag = 0;
inline constexpr std::uint8_t kErrorTag = 1;

// These three take over the caller's hold on what the result is to carry.
[[nodiscard]] RUNTIME_FAST_PATH IoResult* make_result(std::uint8_t tag, const Value* payload) {
  auto* result = make_value<IoResult>(tag, 1);
  result->payload = payload;
  return result;
}

[[nodiscard]] RUNTIME_FAST_PATH IoResult* success(const Value* value = kUnit) {
  return make_result(kSuccessTag, value);
}

[[nodiscard]] RUNTIME_FAST_PATH IoResult* failure(const IoError* error) {
  return make_result(kErrorTag, error);
}

RUNTIME_FAST_PATH bool succeeded(const IoResult* result) { return result->tag == kSuccessTag; }

// The error of a failed result, which keeps its hold on it.
RUNTIME_FAST_PATH const IoError* error_of(const IoResult* result) {
  return static_cast<const IoError*>(result->payload);
}

// For a chain of steps: a failed result comes back untouched, to be handed up; a success is
// released and yields null.
[[nodiscard]] RUNTIME_FAST_PATH IoResult* keep_if_failed(IoResult* result) {
  if (!succeeded(result)) return result;
  release(result);
  return nullptr;
}

}  // namespace runtime
