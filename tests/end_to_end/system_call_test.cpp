// What greeter asks of the kernel, and what it does when the kernel refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/process.h"

namespace {

// greeter runs under a system call tracer that can also inject failures, and the tests check both
// the outcome and the recorded calls. Counting calls shows what an outcome cannot: that nothing
// was retried, leaked or started needlessly. The random source tests go through
// greet_with_random_source(), which narrows the trace to that one file.
const std::string kFileLine = "\n  file: /dev/urandom";

Traced greet_with_random_source(const std::vector<std::string>& faults) {
  // Only calls that touch this path are traced, so counts and "when" positions leave out other
  // files.
  Command options{"-P", "/dev/urandom"};
  for (const std::string& fault : faults) options.push_back("--inject=" + fault);
  return run_traced(options, {GREETER_PATH});
}

TEST(SystemCalls, OfANormalRun) {
  const Traced traced = run_traced({}, {GREETER_PATH});
  EXPECT_EQ(traced.outcome, kGreeted);
  // Each regular expression is paired with the exact number of calls it must match. The two opens
  // are the random source and the processor list, and the final 0 shows that a normal run starts
  // no thread or process.
  const std::pair<const char*, long> expected[] = {
      {R"(rt_sigaction\(SIGPIPE, \{sa_handler=SIG_IGN)", 1},
      {R"(sigaltstack\(\{ss_sp=0x[0-9a-f]+, ss_flags=0, ss_size=8192\}.* = 0)", 1},
      {R"(rt_sigaction\(SIGSEGV, \{sa_handler=0x.*SA_ONSTACK)", 1},
      {R"(openat\(AT_FDCWD, "/dev/urandom", O_RDONLY\|O_CLOEXEC\))", 1},
      // The C library's way to count the processors online, as the task manager starts.
      {R"(openat\(AT_FDCWD, "/sys/devices/system/cpu/online")", 1},
      {R"( open(at)?\()", 2},
      {R"( close\()", 2},
      {R"(write\(1, "Hello, world!\\n", 14\) += 14)", 1},
      {R"( writev?\()", 1},
      {R"( (clone3?|v?fork)\()", 0},
  };
  for (const auto& [pattern, count] : expected) {
    EXPECT_EQ(traced.count(pattern), count) << pattern << testing::PrintToString(traced.calls);
  }
}

TEST(SystemCalls, AFailedWriteIsNotTriedAgain) {
  // Only the first write fails, so a second attempt would get through and show up in the count.
  const Traced traced = run_traced({"--inject=write:error=EINTR:when=1"}, {GREETER_PATH});
  EXPECT_EQ(traced.outcome, failed_with("interrupted system call (error code: 4)"));
  EXPECT_EQ(traced.count(R"(write\(1,)"), 1);
}

TEST(SystemCalls, StartUpGoesOnWithoutASignalStack) {
  const Traced traced = run_traced({"--inject=sigaltstack:error=ENOMEM"}, {GREETER_PATH});
  EXPECT_EQ(traced.outcome, kGreeted);
  EXPECT_EQ(traced.count("INJECTED"), 1);
}

TEST(SystemCalls, AFailedInitialisationStartsNoTaskManager) {
  const Traced traced = run_traced({"--inject=openat:error=ENOENT"}, {GREETER_PATH});
  EXPECT_EQ(traced.outcome, failed_with("no such file or directory (error code: 2)" + kFileLine));
  // The processor list is read as the task manager starts, so its absence shows that the manager
  // was never reached.
  EXPECT_EQ(traced.count("/cpu/online"), 0);
}

TEST(RandomSource, AFailedOpenIsReportedAndNotRepeated) {
  // The file name is not part of every report: ENODEV comes without it.
  const std::pair<std::string, std::string> cases[] = {
      {"ENOENT", "no such file or directory (error code: 2)" + kFileLine},
      {"EINTR", "interrupted system call (error code: 4, interrupted system call)" + kFileLine},
      {"EACCES", "permission denied (error code: 13)" + kFileLine},
      {"ENODEV", "unsupported operation (error code: 19, no such device)"},
      {"EMFILE", "resource exhausted (error code: 24, too many open files)" + kFileLine},
  };
  for (const auto& [error, text] : cases) {
    const Traced traced = greet_with_random_source({"openat:when=1:error=" + error});
    EXPECT_EQ(traced.outcome, failed_with(text));
    // Opens, reads and closes are counted together, so 1 means the failed open was neither
    // repeated nor followed by a read or close.
    EXPECT_EQ(traced.count(R"((openat|read|close)\()"), 1) << error;
  }
}

TEST(RandomSource, IsReadUntilItIsDoneOrFailsAndThenClosed) {
  const Outcome hardware_fault = failed_with("hardware fault (error code: 5)");
  // An interrupted read asks for all 8 bytes again, while a read that returns 1 leaves one fewer
  // to ask for: 8, 7, and so on down to 1. A failed close is not reported and does not hide an
  // earlier read error.
  const struct {
    std::vector<std::string> faults;
    std::vector<int> sizes_asked_for;
    Outcome outcome;
  } cases[] = {
      {{"read:error=EINTR:when=1..3"}, {8, 8, 8, 8}, kGreeted},
      {{"read:retval=1:when=1..7"}, {8, 7, 6, 5, 4, 3, 2, 1}, kGreeted},
      {{"close:error=EIO"}, {8}, kGreeted},
      {{"read:error=EIO"}, {8}, hardware_fault},
      {{"read:error=EIO", "close:error=EBADF"}, {8}, hardware_fault},
      {{"read:error=EAGAIN"},
       {8},
       failed_with("resource exhausted (error code: 11, resource temporarily unavailable)")},
      {{"read:retval=0"}, {8}, failed_with("end of file")},
  };
  for (const auto& [faults, sizes, outcome] : cases) {
    SCOPED_TRACE(testing::PrintToString(faults));
    const Traced traced = greet_with_random_source(faults);
    EXPECT_EQ(traced.outcome, outcome);
    std::vector<int> asked_for;
    for (const std::string& call : traced.calls) {
      if (call.find(" read(") == std::string::npos) continue;
      // The size is the last argument, so it follows the last comma: "read(3, ..., 8) = 8" yields
      // 8, as stoi stops at the parenthesis.
      asked_for.push_back(std::stoi(call.substr(call.rfind(", ") + 2)));
    }
    EXPECT_EQ(asked_for, sizes);
    EXPECT_EQ(traced.count(R"( close\()"), 1);
  }
}

TEST(RandomSource, CannotBeOpenedWithALimitOfThreeFiles) {
  EXPECT_EQ(run({GREETER_PATH}, [] { set_limit(RLIMIT_NOFILE, 3); }),
            failed_with("resource exhausted (error code: 24, too many open files)" + kFileLine));
  const Outcome unheard = run({GREETER_PATH}, [] {
    close(STDERR_FILENO);
    // Closing standard error frees descriptor 2, which the open could take under a limit of 3; a
    // limit of 2 rules that out.
    set_limit(RLIMIT_NOFILE, 2);
  });
  EXPECT_EQ(unheard, Outcome{1});
}

}  // namespace
