// greeter as a user runs it, with every sort of standard output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/process.h"

namespace {

// Each test runs greeter as a process whose arguments, environment or standard descriptors have
// been prepared, then compares its status and captured output with an expected Outcome. Output
// sent to a file, pipe or terminal bypasses the capture, so success there is an empty Outcome and
// the text is read back separately.
void write_to_full_device() { redirect(STDOUT_FILENO, "/dev/full"); }

TEST(Greeter, GreetsWhateverItsArguments) {
  const Command commands[] = {
      {GREETER_PATH},
      {GREETER_PATH, "--help"},
      {GREETER_PATH, "", "%s%n", "\xFF", std::string(100'000, 'x')},
  };
  for (const Command& command : commands) EXPECT_EQ(run(command), kGreeted);
}

TEST(Greeter, GreetsWhateverTheWorkerSetting) {
  // "1" allows one worker and the 26 digits overflow to the largest limit; the other four give 0,
  // so no manager.
  for (const char* setting : {"0", "1", "", "many", "-1", "99999999999999999999999999"}) {
    EXPECT_EQ(run({GREETER_PATH}, [=] { setenv("GREETER_WORKER_LIMIT", setting, 1); }), kGreeted)
        << setting;
  }
}

TEST(Greeter, WritesJustTheLineToAFile) {
  const ScratchFile file;
  EXPECT_EQ(run({GREETER_PATH}, [&] { redirect(STDOUT_FILENO, file.path()); }), Outcome{});
  EXPECT_EQ(file.contents(), kGreeted.out);
}

TEST(Greeter, EndsQuietlyWhenItsReaderHasGone) {
  int ends[2];
  // The flag closes the originals on exec, but the copy made by dup2 does not inherit it and stays
  // open.
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  close(ends[0]);
  EXPECT_EQ(run({GREETER_PATH}, [&] { dup2(ends[1], STDOUT_FILENO); }), Outcome{});
  close(ends[1]);
}

TEST(Greeter, ReportsAGreetingThatWasLost) {
  EXPECT_EQ(run({GREETER_PATH}, write_to_full_device),
            failed_with("resource exhausted (error code: 28, no space left on device)"));
  EXPECT_EQ(run({GREETER_PATH}, [] { close(STDOUT_FILENO); }),
            failed_with("invalid argument (error code: 9, bad file descriptor)"));
}

TEST(Greeter, FailsWithStatusOneEvenIfTheReportIsLostToo) {
  // The unary plus turns both lambdas into plain function pointers, giving the list a single
  // element type.
  for (const auto break_standard_error :
       {+[] { close(STDERR_FILENO); }, +[] { redirect(STDERR_FILENO, "/dev/full"); }}) {
    const Outcome outcome = run({GREETER_PATH}, [=] {
      write_to_full_device();
      break_standard_error();
    });
    EXPECT_EQ(outcome, Outcome{1});
  }
}

class Terminal : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0); }

  Outcome greet() const {
    const Outcome outcome = run({GREETER_PATH}, [this] { dup2(slave_, STDOUT_FILENO); });
    // Once no slave descriptor is open, reading the master can come to an end.
    close(slave_);
    return outcome;
  }

  int master_ = -1;
  int slave_ = -1;
};

TEST_F(Terminal, ReceivesTheLine) {
  EXPECT_EQ(greet(), Outcome{});
  // The terminal's line discipline turns the newline into a carriage return and a newline.
  EXPECT_EQ(read_all(master_), "Hello, world!\r\n");
  close(master_);
}

TEST_F(Terminal, ThatHasHungUpIsReported) {
  close(master_);
  EXPECT_EQ(greet(), failed_with("hardware fault (error code: 5)"));
}

}  // namespace
