// How the runtime ends a program that has run out of stack, memory or threads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "tests/support/process.h"

namespace {

// The probe is run under tight limits or injected system call failures, and its status and output
// show how the runtime reacted. The probe leaves "buffered" unflushed in standard output before
// each scenario, so the captured output also shows whether the ending flushed it. Faults end in a
// signal, fatal errors in status 1, and a panic or a completed task in status 0.
constexpr rlim_t kMebibyte = 1 << 20;

const Outcome kSegmentationFault{killed_by(SIGSEGV)};

TEST(StackGuard, ReportsAnOverflowAndAborts) {
  const struct {
    const char* scenario;
    rlim_t stack_limit;
    // The environment lies at the top of the main stack, so 100,000 bytes of padding leave less of
    // the limit for frames.
    std::size_t environment_size;
  } cases[] = {
      {"overflow", 8 * kMebibyte, 0},         {"overflow", kMebibyte + 1000, 0},
      {"overflow", kMebibyte, 100'000},       {"overflow-by-large-frames", kMebibyte, 0},
      {"overflow-on-a-worker", kMebibyte, 0},
  };
  for (const auto& row : cases) {
    const Outcome outcome = run({PROBE_PATH, row.scenario}, [&] {
      set_limit(RLIMIT_STACK, row.stack_limit);
      // No descriptor is free, so the guard has to find the stack's bounds without opening a file.
      set_limit(RLIMIT_NOFILE, 3);
      setenv("PADDING", std::string(row.environment_size, 'x').c_str(), 1);
    });
    // Aborting does not flush standard output, so "buffered" is lost.
    EXPECT_EQ(outcome, (Outcome{killed_by(SIGABRT), "", "\nStack overflow detected. Aborting.\n"}))
        << row.scenario << " with a limit of " << row.stack_limit;
  }
}

TEST(StackGuard, LeavesAnyOtherFaultToTheSignal) {
  EXPECT_EQ(run({PROBE_PATH, "null-pointer"}), kSegmentationFault);
}

TEST(StackGuard, LeavesAnOverflowToTheSignalWhenTheBoundsCannotBeRead) {
  // With the stack limit unreadable, the guard cannot recognise an overflow, and SIGSEGV has to
  // take its course.
  const Traced traced = run_traced({"--inject=prlimit64:error=EPERM"}, {PROBE_PATH, "overflow"},
                                   [] { set_limit(RLIMIT_STACK, kMebibyte); });
  EXPECT_EQ(traced.outcome, kSegmentationFault);
}

TEST(OutOfMemory, IsFatalForALargeValueAndAbortsForASmallOne) {
  const auto limit_memory = [] { set_limit(RLIMIT_AS, 64 * kMebibyte); };
  const Outcome fatal{1, "buffered", "INTERNAL PANIC: out of memory\n"};
  EXPECT_EQ(run({PROBE_PATH, "huge-value"}), fatal);
  // One byte over kSmallValueLimit takes the allocate_large path, while 4096 bytes below takes
  // allocate_small, whose exception nobody catches.
  EXPECT_EQ(run({PROBE_PATH, "values-of-4097"}, limit_memory), fatal);

  const Outcome small = run({PROBE_PATH, "values-of-4096"}, limit_memory);
  EXPECT_EQ(small.status, killed_by(SIGABRT));
  EXPECT_THAT(small.err, testing::HasSubstr("bad_alloc"));
}

TEST(Panic, IsFollowedByABacktraceUnlessTheSettingIsZero) {
  // The cast gives the list one element type; null stands for leaving the variable unset.
  for (const char* setting : {"", "1", "00", static_cast<const char*>(nullptr)}) {
    const Outcome outcome = run({PROBE_PATH, "panic"}, [=] {
      if (setting != nullptr) setenv("GREETER_PANIC_TRACE", setting, 1);
    });
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.err,
                testing::MatchesRegex("oops\nbacktrace:\n(  [^\n]*probe\\+0x[0-9a-f]{1,6}\n)+"));
  }
}

TEST(TaskManager, RunsATaskItselfWhenNoThreadCanBeStarted) {
  const Traced traced = run_traced({"--inject=clone,clone3:error=EAGAIN"}, {PROBE_PATH, "task"});
  EXPECT_EQ(traced.outcome, (Outcome{0, "buffered, ran"}));
  // One failed attempt is enough: with no worker, try_queue hands the task back and queue_task
  // runs it.
  EXPECT_EQ(traced.count("INJECTED"), 1);
}

}  // namespace
