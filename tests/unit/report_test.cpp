/*
 * Checks what a displayed error and a panic leave on the outputs and how the process ends. The
 * bodies run in forked children, because some of them exit or abort, and because the redirections,
 * settings and switches they change then vanish with the child.
 */
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "tests/support/process.h"
#include "tests/support/values.h"

namespace runtime {
namespace {

TEST(ErrorDisplay, WritesBufferedOutputFirstAndLeavesTheResultWithItsCaller) {
  const Outcome outcome = run_forked([] {
    // Sends both outputs into one pipe, since the order of writes cannot be told from two separate
    // ones.
    dup2(STDOUT_FILENO, STDERR_FILENO);
    std::fputs("buffered|", stdout);
    const auto failed = own(failure(decode_io_error(EPIPE)));
    display_error(failed.get(), core::toString);
    // The body's result becomes the exit status, so a wrong holder count shows up as status 1.
    return failed->holders == 1 && error_of(failed.get())->holders == 1 ? 0 : 1;
  });
  EXPECT_EQ(outcome, (Outcome{0,
                              "buffered|uncaught exception: "
                              "resource vanished (error code: 32, broken pipe)\n"}));
}

TEST(Panic, TheSwitchDecidesTheMessageAndTheSettingDecidesTheAbort) {
  const struct {
    void (*raise)(std::string_view);
    bool messages;
    bool aborts;
    Outcome outcome;
  } cases[] = {
      {panic, true, false, {0, "went on, exited", "oops\n"}},
      {panic, false, false, {0, "went on, exited", ""}},
      {panic, true, true, {killed_by(SIGABRT), "", "oops\n"}},
      {panic, false, true, {killed_by(SIGABRT), "", ""}},
      {fatal_error, true, false, {1, "exited", "INTERNAL PANIC: oops\n"}},
      {fatal_error, false, false, {1, "exited", "INTERNAL PANIC: oops\n"}},
      {fatal_error, false, true, {killed_by(SIGABRT), "", "INTERNAL PANIC: oops\n"}},
  };
  for (const auto& row : cases) {
    const Outcome outcome = run_forked([&] {
      setenv("GREETER_PANIC_TRACE", "0", 1);
      if (row.aborts) setenv("GREETER_PANIC_ABORTS", "", 1);
      if (!row.messages) set_panic_messages(false);
      // abort runs no atexit handlers and flushes nothing, so "exited" appears only after a
      // regular exit. "went on, " shows that the call returned, which fatal_error never does.
      std::atexit([] { std::fputs("exited", stdout); });
      row.raise("oops");
      std::fputs("went on, ", stdout);
      return 0;
    });
    EXPECT_EQ(outcome, row.outcome);
  }
}

}  // namespace
}  // namespace runtime
