// Reference-counted values: allocation, holding, release and persistent marking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// Inlined at every optimisation level, so a module's object never gains a weak copy of a fast path.
#define RUNTIME_FAST_PATH [[gnu::always_inline]] inline

namespace runtime {

// The header of every value. A value's type derives from it and puts the pointers to the values it
// holds first; that is all release and marking need to know of the type.
//
// Counts are plain memory: only a persistent value may be used by two threads at once.
struct alignas(void*) Value {
  mutable std::uint32_t holders;  // kPersistent once the value is marked
  std::uint8_t tag;               // which case of its type the value is
  std::uint8_t held;              // how many pointers follow the header; each may be null
};

inline constexpr std::uint32_t kPersistent = 0;
inline constexpr std::size_t kSmallValueLimit = 4096;

// The unit value carries nothing, so it needs no storage and no symbol.
inline constexpr const Value* kUnit = nullptr;

// Leaves std::bad_alloc uncaught when memory runs out, which aborts the process.
void* allocate_small(std::size_t size);

// Raises the fatal error "out of memory" when memory runs out.
void* allocate_large(std::size_t size);

// Frees a value that has one holder left and releases the values it holds.
void release_last(const Value* value);

// Keeps the value, and every value it holds, for the rest of the process.
void mark_persistent(const Value* value);

template <class T>
RUNTIME_FAST_PATH T* write_header(void* block, std::uint8_t tag, std::uint8_t held) {
  static_assert(std::is_trivially_copyable_v<T>, "values are freed without running a destructor");
  auto* value = static_cast<T*>(block);
  value->holders = 1;
  value->tag = tag;
  value->held = held;
  return value;
}

// A new value with a single holder. The caller fills in all but the header.
template <class T>
RUNTIME_FAST_PATH T* make_value(std::uint8_t tag, std::uint8_t held) {
  static_assert(sizeof(T) <= kSmallValueLimit);
  return write_header<T>(allocate_small(sizeof(T)), tag, held);
}

// The same, for a value whose `size` in bytes is known only at run time.
template <class T>
RUNTIME_FAST_PATH T* make_value(std::uint8_t tag, std::uint8_t held, std::size_t size) {
  void* block = size <= kSmallValueLimit ? allocate_small(size) : allocate_large(size);
  return write_header<T>(block, tag, held);
}

template <class T>
RUNTIME_FAST_PATH T* retain(T* value) {
  if (value->holders != kPersistent) ++value->holders;
  return value;
}

RUNTIME_FAST_PATH void release(const Value* value) {
  if (value->holders > 1) {
    --value->holders;
  } else if (value->holders != kPersistent) {
    release_last(value);
  }
}

// A reference cell: one fixed place that holds another value.
struct Cell : Value {
  Value* content;
};

// Takes over the caller's hold on `content`.
inline Cell* make_cell(Value* content) {
  auto* cell = make_value<Cell>(0, 1);
  cell->content = content;
  return cell;
}

}  // namespace runtime
