// One queue, one lock, and workers started on demand up to a limit.
#include "runtime/task_manager.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/internal.h"

namespace runtime {
namespace {

constexpr char kWorkerSetting[] = "GREETER_WORKER_LIMIT";

class TaskManager {
 public:
  explicit TaskManager(unsigned limit) : limit_(limit) {}

  unsigned limit() const { return limit_; }

  // Leaves `task` with the caller, and returns false, when no worker exists to run it.
  bool try_queue(Task& task) {
    const std::lock_guard lock(mutex_);
    // While shutting down only a worker can queue, and it comes back for the task itself.
    if (!shutting_down_ && tasks_.size() >= idle_ && workers_.size() < limit_) start_worker();
    if (workers_.empty()) return false;
    tasks_.push_back(std::move(task));
    wake_.notify_one();
    return true;
  }

  void shut_down() {
    {
      const std::lock_guard lock(mutex_);
      shutting_down_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

 private:
  void start_worker() {
    try {
      workers_.emplace_back(&TaskManager::work, this);
    } catch (const std::system_error&) {
      // The system has no thread to spare; those that already run take the task.
    }
  }

  void work() {
    const WorkerStackGuard guard;
    while (const Task task = next_task()) task();
  }

  // Empty once the manager is shutting down and the queue has drained.
  Task next_task() {
    std::unique_lock lock(mutex_);
    ++idle_;
    wake_.wait(lock, [this] { return shutting_down_ || !tasks_.empty(); });
    --idle_;
    if (tasks_.empty()) return {};
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    return task;
  }

  const unsigned limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  std::vector<std::thread> workers_;
  std::size_t idle_ = 0;
  bool shutting_down_ = false;
};

// A bare pointer, because a static with a destructor would add an exit handler.
TaskManager* manager;

unsigned configured_worker_limit() {
  const char* setting = std::getenv(kWorkerSetting);
  if (setting == nullptr) return static_cast<unsigned>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));

  const char* end = setting + std::strlen(setting);
  unsigned limit = 0;
  const auto [rest, error] = std::from_chars(setting, end, limit);
  if (rest != end) return 0;
  return error == std::errc::result_out_of_range ? std::numeric_limits<unsigned>::max() : limit;
}

}  // namespace

void start_task_manager() {
  if (const unsigned limit = configured_worker_limit()) manager = new TaskManager(limit);
}

void stop_task_manager() {
  if (manager == nullptr) return;
  // Still published meanwhile: the last tasks may queue more.
  manager->shut_down();
  delete std::exchange(manager, nullptr);
}

unsigned worker_limit() { return manager != nullptr ? manager->limit() : 0; }

void queue_task(Task task) {
  if (manager == nullptr || !manager->try_queue(task)) task();
}

}  // namespace runtime
