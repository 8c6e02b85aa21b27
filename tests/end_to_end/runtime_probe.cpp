// Starts the runtime as greeter does, then gets into the trouble that its argument names.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "runtime/runtime.h"

namespace {

// Volatile, so that the compiler can neither see the faults coming nor optimise them away.
volatile bool forever = true;
int* volatile nowhere = nullptr;

template <std::size_t kFrameSize>
int overflow() {
  volatile char frame[kFrameSize];
  frame[0] = 1;
  return forever ? overflow<kFrameSize>() + frame[0] : 0;
}

void allocate_forever(std::size_t size) {
  while (forever) runtime::make_value<runtime::Value>(0, 0, size);
}

void on_a_worker(runtime::Task task) {
  runtime::start_task_manager();
  runtime::queue_task(std::move(task));
  runtime::stop_task_manager();
}

const std::pair<std::string_view, void (*)()> kScenarios[] = {
    {"overflow", [] { overflow<64>(); }},
    {"overflow-by-large-frames", [] { overflow<100'000>(); }},
    {"overflow-on-a-worker", [] { on_a_worker(overflow<64>); }},
    {"null-pointer", [] { *nowhere = 1; }},
    {"huge-value", [] { allocate_forever(std::size_t{1} << 60); }},
    {"values-of-4096", [] { allocate_forever(4096); }},
    {"values-of-4097", [] { allocate_forever(4097); }},
    {"panic", [] { runtime::panic("oops"); }},
    {"task", [] { on_a_worker([] { std::fputs(", ran", stdout); }); }},
};

}  // namespace

int main(int argc, char** argv) {
  runtime::start();
  std::fputs("buffered", stdout);
  for (const auto& [name, play] : kScenarios) {
    if (argc == 2 && name == argv[1]) {
      play();
      return 0;
    }
  }
  return 2;
}
