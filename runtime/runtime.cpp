// The runtime's start and the end-of-initialisation mark. The runtime is never shut down.
#include "runtime/runtime.h"

#include "runtime/internal.h"

namespace runtime {
namespace {

bool initialization_ended;

}  // namespace

void start() {
  // The allocator, values and mutexes have no step: they rest on the system's heap and std::mutex,
  // which are ready at load.
  start_streams();
  start_threads();
  start_stack_guard();
}

void mark_end_of_initialization() { initialization_ended = true; }

bool is_initializing() { return !initialization_ended; }

}  // namespace runtime
