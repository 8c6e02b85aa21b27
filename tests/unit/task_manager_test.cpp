/*
 * Tests the task manager through its public calls: how many workers it starts, that tasks run on
 * them, and that a stop waits for work still queued. The tests start it through start_with and
 * stop it again, so the test without a manager finds none running. Lost tasks or wake-ups show as
 * a wrong count or as a test that hangs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <future>
#include <latch>
#include <mutex>
#include <set>
#include <thread>

#include "runtime/runtime.h"

namespace runtime {
namespace {

void start_with(const char* setting) {
  // The setting is read during the start, so it can be removed right after; a null leaves it
  // unset.
  if (setting != nullptr) setenv("GREETER_WORKER_LIMIT", setting, 1);
  start_task_manager();
  unsetenv("GREETER_WORKER_LIMIT");
}

TEST(TaskManager, ReadsItsLimitFromTheSetting) {
  // "010" is read as decimal, text that is not a whole number gives 0, and values too large stop
  // at UINT_MAX.
  const std::pair<const char*, unsigned> cases[] = {
      {"3", 3},
      {"010", 10},
      {"0", 0},
      {"", 0},
      {"many", 0},
      {"4x", 0},
      {"-1", 0},
      {"4294967296", UINT_MAX},
      {"99999999999999999999999999", UINT_MAX},
      {nullptr, sysconf(_SC_NPROCESSORS_ONLN)},
  };
  for (const auto& [setting, limit] : cases) {
    start_with(setting);
    EXPECT_EQ(worker_limit(), limit) << testing::PrintToString(setting);
    stop_task_manager();
    EXPECT_EQ(worker_limit(), 0U);
  }
}

TEST(TaskManager, WithoutOneATaskRunsOnTheCaller) {
  std::thread::id runner;
  queue_task([&] { runner = std::this_thread::get_id(); });
  EXPECT_EQ(runner, std::this_thread::get_id());
}

TEST(TaskManager, UsesAllItsWorkersAndNoMore) {
  constexpr std::size_t kWorkers = 4;
  // The first four tasks block until all four have begun, so no worker can take two of them, and
  // fewer than four workers would hang here.
  std::latch all_busy(kWorkers);
  std::mutex mutex;
  std::set<std::thread::id> runners;

  start_with("4");
  for (std::size_t task = 0; task < 100; ++task) {
    queue_task([&, task] {
      if (task < kWorkers) all_busy.arrive_and_wait();
      const std::lock_guard lock(mutex);
      runners.insert(std::this_thread::get_id());
    });
  }
  // After the stop no task is running, so `runners` can be read without the lock.
  stop_task_manager();

  EXPECT_EQ(runners.size(), kWorkers);
  EXPECT_FALSE(runners.contains(std::this_thread::get_id()));
}

TEST(TaskManager, AnIdleWorkerWakesForANewTask) {
  start_with("1");
  for (int round = 0; round < 100; ++round) {
    // Shared with the task, because wait() may return while set_value is still at work on the
    // promise.
    const auto done = std::make_shared<std::promise<void>>();
    const std::future<void> ran = done->get_future();
    queue_task([done] { done->set_value(); });
    ran.wait();
  }
  stop_task_manager();
}

TEST(TaskManager, TheStopLosesNoTaskEvenIfTasksQueueMore) {
  for (int round = 0; round < 50; ++round) {
    std::atomic<int> ran = 0;
    start_with("8");
    for (int task = 0; task < round; ++task) {
      // Only the innermost task counts, so the total is right only if tasks queued during the stop
      // run too.
      queue_task([&] { queue_task([&] { queue_task([&] { ++ran; }); }); });
    }
    stop_task_manager();
    EXPECT_EQ(ran, round);
  }
}

}  // namespace
}  // namespace runtime
