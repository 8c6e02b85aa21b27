// Turns a fault in the page below a thread's stack into a message and an abort.
#include <pthread.h>
#include <sys/auxv.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "runtime/internal.h"

namespace runtime {
namespace {

constexpr std::string_view kOverflowMessage = "\nStack overflow detected. Aborting.\n";
constexpr std::uintptr_t kPageSize = 4096;
constexpr std::uintptr_t kUnknownFloor = 0;

// Static, so it can always be had, and it costs no memory until a signal touches it.
std::byte main_signal_stack[kSignalStackSize];

// A stack's floor is the lowest address it may use.
thread_local std::uintptr_t worker_stack_floor = kUnknownFloor;

std::uintptr_t page_start(std::uintptr_t address) { return address & ~(kPageSize - 1); }

// pthread_getattr_np would open /proc/self/maps and allocate for this thread: too slow for start-up
// and unsafe in a handler. But the kernel puts the program's path in the stack's top page, and lets
// the stack grow down from there by whole pages up to its limit.
std::uintptr_t main_stack_floor() {
  const std::uintptr_t path = getauxval(AT_EXECFN);
  rlimit limit{};
  if (path == 0 || getrlimit(RLIMIT_STACK, &limit) != 0) return kUnknownFloor;
  const std::uintptr_t path_end = path + std::strlen(reinterpret_cast<const char*>(path));
  const std::uintptr_t top = page_start(path_end) + kPageSize;
  return limit.rlim_cur < top ? top - page_start(limit.rlim_cur) : kUnknownFloor;
}

void on_segmentation_fault(int, siginfo_t* fault, void*) {
  const std::uintptr_t floor = gettid() == getpid() ? main_stack_floor() : worker_stack_floor;
  const auto address = reinterpret_cast<std::uintptr_t>(fault->si_addr);
  if (address < floor && floor - address <= kPageSize) {
    [[maybe_unused]] const ssize_t written =
        write(STDERR_FILENO, kOverflowMessage.data(), kOverflowMessage.size());
    std::abort();
  }
  // The faulting instruction runs again on return, and this time ends the process.
  std::signal(SIGSEGV, SIG_DFL);
}

// Returns the one it replaces. If the kernel refuses, an overflow is a plain segmentation fault.
stack_t install_signal_stack(std::byte (&memory)[kSignalStackSize]) {
  const stack_t stack{.ss_sp = memory, .ss_flags = 0, .ss_size = sizeof memory};
  stack_t previous{.ss_sp = nullptr, .ss_flags = SS_DISABLE, .ss_size = 0};
  sigaltstack(&stack, &previous);
  return previous;
}

}  // namespace

void start_stack_guard() {
  install_signal_stack(main_signal_stack);
  struct sigaction action {};
  action.sa_sigaction = on_segmentation_fault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigaction(SIGSEGV, &action, nullptr);
}

WorkerStackGuard::WorkerStackGuard() {
  previous_ = install_signal_stack(signal_stack_);
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return;
  void* floor = nullptr;
  std::size_t size = 0;
  if (pthread_attr_getstack(&attributes, &floor, &size) == 0) {
    worker_stack_floor = reinterpret_cast<std::uintptr_t>(floor);
  }
  pthread_attr_destroy(&attributes);
}

WorkerStackGuard::~WorkerStackGuard() { sigaltstack(&previous_, nullptr); }

}  // namespace runtime
