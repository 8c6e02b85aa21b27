// The three modules and main, from the inside. Their state is private and lives once per process,
// so their sources are compiled into this file and every case gets a fresh process.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/random.h"
#include "tests/support/process.h"
#include "tests/support/values.h"

#include "library/Wrenfold.cpp"
#include "library/Wrenfold/Basic.cpp"
// Renames the program's entry point, so that it does not clash with the main of the test binary
// and a test can call it like any function.
#define main greeter_main
#include "program/Main.cpp"
#undef main

namespace {

// Every initialiser calls initialize_Init first, so the linker routes those calls through a spy.
struct InitCall {
  std::uint8_t builtin;
  Owned<IoResult> result;  // an extra hold, which shows how often the caller released it
};
// Holds one entry for each call, in order, so its size also tells how far a chain of initialisers
// got.
std::vector<InitCall> init_calls;
// Runs on the result before the initialiser sees it, which lets a test spoil it or act in the
// middle of the initialisation. Left empty, it does nothing.
std::function<void(IoResult*)> on_init_result;

}  // namespace

extern "C" IoResult* __real_initialize_Init(std::uint8_t builtin);
extern "C" IoResult* __wrap_initialize_Init(std::uint8_t builtin) {
  IoResult* result = __real_initialize_Init(builtin);
  // Recorded before the hook runs, so the hook finds the current call already counted in
  // init_calls.
  init_calls.push_back({builtin, own(retain(result))});
  if (on_init_result) on_init_result(result);
  return result;
}

namespace {

std::vector<const Text*> constants() {
  // Callers compare these by address: equal lists mean that no constant was built anew.
  return {subject, hello, salutation, salutation_and_subject, exclamation, greeting};
}

// Expects a repeated call to return a plain success without going through the spy again or
// touching the constants. __real_initialize_Init may be in the list because it bypasses the spy
// and so adds no entry.
void expect_later_calls_to_only_succeed(std::initializer_list<IoResult* (*)(std::uint8_t)> list) {
  const auto before = constants();
  const std::size_t calls = init_calls.size();
  for (const auto initialize : list) {
    const auto result = own(initialize(1));
    EXPECT_EQ(result->tag, 0);
    EXPECT_EQ(result->holders, 1U);
    EXPECT_EQ(result->payload, runtime::kUnit);
  }
  EXPECT_EQ(init_calls.size(), calls);
  EXPECT_EQ(constants(), before);
}

void expect_each_init_result_released_once() {
  // The one hold left is the spy's own. A count of 2 would mean that the initialiser never
  // released the result.
  for (const InitCall& call : init_calls) EXPECT_EQ(call.result->holders, 1U);
}

TEST(Modules, BuildTheirConstantsOnceWhateverTheBuiltinFlag) {
  for (const std::uint8_t builtin : std::initializer_list<std::uint8_t>{1, 0}) {
    in_fresh_process([builtin] {
      runtime::start();
      // A failed ASSERT only leaves this lambda, but its printed message is enough to fail the
      // outer test.
      ASSERT_EQ(consume(initialize_Main(builtin)), "success");

      EXPECT_NE(core::generator_cell(), nullptr);
      expect_text(hello, "world", 5);
      EXPECT_EQ(hello, subject);
      expect_text(salutation, "Hello, ", 7);
      expect_text(salutation_and_subject, "Hello, world", 12);
      expect_text(exclamation, "!", 1);
      expect_text(greeting, "Hello, world!", 13);
      for (const Text* text : constants()) EXPECT_EQ(text->holders, runtime::kPersistent);

      // One call each from Main, Wrenfold and Wrenfold.Basic.
      EXPECT_EQ(init_calls.size(), 3U);
      for (const InitCall& call : init_calls) EXPECT_EQ(call.builtin, builtin);
      expect_each_init_result_released_once();

      // With no descriptor free, a second look at the random source would fail.
      const rlim_t limit = set_limit(RLIMIT_NOFILE, 3);
      expect_later_calls_to_only_succeed({initialize_Main, initialize_Wrenfold,
                                          initialize_Wrenfold_Basic, __real_initialize_Init});
      set_limit(RLIMIT_NOFILE, limit);
    });
  }
}

TEST(Modules, HandUpTheCoreLibrarysVeryErrorAndNeverTryAgain) {
  const struct {
    IoResult* (*initialize)(std::uint8_t);
    const bool* flag;
  } modules[] = {{initialize_Main, &main_initialized},
                 {initialize_Wrenfold, &wrenfold_initialized},
                 {initialize_Wrenfold_Basic, &basic_initialized}};
  for (const auto& module : modules) {
    in_fresh_process([&] {
      runtime::start();
      const rlim_t limit = set_limit(RLIMIT_NOFILE, 3);
      IoResult* result = module.initialize(1);
      // The limit is still in force here, so a second attempt at the random source would fail. A
      // plain success shows that the module does not try again, even though its first run failed.
      expect_later_calls_to_only_succeed({module.initialize, __real_initialize_Init});
      set_limit(RLIMIT_NOFILE, limit);

      ASSERT_EQ(init_calls.size(), 1U);
      // The same object, not a new error with the same text.
      EXPECT_EQ(result, init_calls[0].result.get());
      // consume gives up the caller's hold, so the check of the counts has to come after it.
      EXPECT_EQ(consume(result),
                "resource exhausted (error code: 24, too many open files)\n  file: /dev/urandom");
      expect_each_init_result_released_once();
      // Only the module that was called is marked as initialised; the error ends its run before it
      // reaches the modules it imports.
      for (const auto& other : modules) EXPECT_EQ(*other.flag, &other == &module);
      for (const Text* text : constants()) EXPECT_EQ(text, nullptr);
    });
  }
}

TEST(Main, SilencesPanicsOnlyWhileTheModulesAreInitialised) {
  const Outcome outcome = run_forked([] {
    setenv("GREETER_PANIC_TRACE", "0", 1);
    on_init_result = [](IoResult*) {
      EXPECT_TRUE(runtime::is_initializing());
      // "during" must be missing from the expected stderr, while "after" below must be there.
      runtime::panic("during");
    };
    const int status = greeter_main();
    EXPECT_FALSE(runtime::is_initializing());
    EXPECT_EQ(runtime::worker_limit(), 0U);
    expect_text(greeting, "Hello, world!", 13);
    runtime::panic("after");
    return status;
  });
  EXPECT_EQ(outcome, (Outcome{0, kGreeted.out, "after\n"}));
}

// Tag 1 is the real thing. Any other tag but 0 has to count as an error too.
TEST(Main, ReportsAnErrorFromAnyDepthOfTheChainAndReleasesItOnce) {
  // The first number says which call of initialize_Init is turned into an error, the second which
  // tag it gets. {3, 1} lets two calls succeed and spoils the third.
  for (const auto& row : {std::pair<std::size_t, std::uint8_t>{1, 1}, {2, 1}, {3, 1}, {1, 2}}) {
    const Outcome outcome = run_forked([&row] {
      on_init_result = [&row](IoResult* result) {
        if (init_calls.size() != row.first) return;
        result->tag = row.second;
        result->payload = runtime::decode_io_error(EIO);
      };
      const int status = greeter_main();
      // No further initialiser may have run once the error came up.
      EXPECT_EQ(init_calls.size(), row.first);
      expect_each_init_result_released_once();
      EXPECT_FALSE(runtime::is_initializing());
      return status;
    });
    EXPECT_EQ(outcome, failed_with("hardware fault (error code: 5)"));
  }
}

}  // namespace
