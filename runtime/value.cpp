// The slow paths of values: getting memory, giving it back, and persistent marking.
#include "runtime/value.h"

#include <cstring>
#include <new>

#include "runtime/report.h"

namespace runtime {
namespace {

void for_each_held(const Value* value, void (*visit)(const Value*)) {
  const auto* slots = reinterpret_cast<const std::byte*>(value + 1);
  for (std::size_t i = 0; i < value->held; ++i) {
    // Copied out, since each type declares its slots with pointer types of its own.
    const Value* held = nullptr;
    std::memcpy(&held, slots + i * sizeof(void*), sizeof(void*));
    if (held != nullptr) visit(held);
  }
}

}  // namespace

void* allocate_small(std::size_t size) { return ::operator new(size); }

void* allocate_large(std::size_t size) {
  void* block = ::operator new(size, std::nothrow);
  if (block == nullptr) fatal_error("out of memory");
  return block;
}

void release_last(const Value* value) {
  for_each_held(value, release);
  ::operator delete(const_cast<Value*>(value));
}

void mark_persistent(const Value* value) {
  if (value->holders == kPersistent) return;
  value->holders = kPersistent;
  for_each_held(value, mark_persistent);
}

}  // namespace runtime
