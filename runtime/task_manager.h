// The task manager: runs queued tasks on worker threads that it starts only when they are needed.
#pragma once

#include <functional>

namespace runtime {

using Task = std::function<void()>;

// Allows as many workers as GREETER_WORKER_LIMIT says, or one for each processor online where that
// is not set. With 0, or anything but decimal digits, there is no manager. Starts no thread.
void start_task_manager();

// Waits until every queued task has run and every worker has ended, then frees the manager. Does
// nothing without one. For the thread that started it.
void stop_task_manager();

// The most workers the manager will start; 0 without a manager.
unsigned worker_limit();

// With no manager, or no worker to be had, the task runs on the calling thread: it is never lost.
void queue_task(Task task);

}  // namespace runtime
