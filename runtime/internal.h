// What the runtime's own files share. Nothing outside the layer includes this.
#pragma once

#include <csignal>
#include <cstddef>

namespace runtime {

// The steps of start(), in its order.
void start_streams();
void start_threads();
void start_stack_guard();

// Runs `finalizer` when the calling thread ends, the latest registered first. The main thread's
// never run: the runtime is not shut down.
void at_thread_end(void (*finalizer)());

inline constexpr std::size_t kSignalStackSize = 8192;

// Extends the stack-overflow guard to the worker thread on whose stack this object lives.
class WorkerStackGuard {
 public:
  WorkerStackGuard();
  ~WorkerStackGuard();
  WorkerStackGuard(const WorkerStackGuard&) = delete;
  WorkerStackGuard& operator=(const WorkerStackGuard&) = delete;

 private:
  stack_t previous_;
  std::byte signal_stack_[kSignalStackSize];
};

}  // namespace runtime
