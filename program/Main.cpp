// The entry module: builds the greeting, prints it, and turns the outcome into the exit status.
#include <cerrno>
#include <cstdint>

#include "core/core.h"
#include "library/Wrenfold.h"
#include "runtime/runtime.h"

using runtime::IoResult;
using runtime::keep_if_failed;
using runtime::Text;

namespace {

bool main_initialized;
Text* salutation;
Text* salutation_and_subject;
Text* exclamation;
Text* greeting;

IoResult* main_action() { return core::print_line(greeting); }

// Left to the exit handler, a failed write would lose the greeting and still report success. A
// reader that has gone is no failure: it wanted no more, and `greeter | head` relies on that.
IoResult* deliver_output() {
  IoResult* result = runtime::standard_output()->flush();
  if (succeeded(result) || error_of(result)->number != EPIPE) return result;
  release(result);
  return runtime::success();
}

}  // namespace

extern "C" [[nodiscard]] IoResult* initialize_Main(std::uint8_t builtin) {
  if (main_initialized) return runtime::success();
  main_initialized = true;

  if (IoResult* failed = keep_if_failed(initialize_Init(builtin))) return failed;
  if (IoResult* failed = keep_if_failed(initialize_Wrenfold(builtin))) return failed;

  // Each is marked before an append sees it: an append would reuse a text with a single holder.
  salutation = runtime::make_text("Hello, ", 7, 7);
  mark_persistent(salutation);
  salutation_and_subject = append(salutation, hello);
  mark_persistent(salutation_and_subject);
  exclamation = runtime::make_text("!", 1, 1);
  mark_persistent(exclamation);
  greeting = append(salutation_and_subject, exclamation);
  mark_persistent(greeting);
  return runtime::success();
}

int main() {
  runtime::start();

  runtime::set_panic_messages(false);
  IoResult* last = initialize_Main(/*builtin=*/1);
  runtime::set_panic_messages(true);
  runtime::mark_end_of_initialization();

  if (succeeded(last)) {
    release(last);
    runtime::start_task_manager();
    last = main_action();
  }
  runtime::stop_task_manager();

  if (succeeded(last)) {
    release(last);
    last = deliver_output();
  }

  const bool failed = !succeeded(last);
  if (failed) display_error(last, core::toString);
  release(last);
  return failed ? 1 : 0;
}
