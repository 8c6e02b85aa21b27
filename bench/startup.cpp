// What a whole run of greeter costs, beside the floor and an ordinary C++ hello.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kTimedPairs = 3000;
constexpr int kMemoryRuns = 51;

// Output goes to /dev/null. The environment is empty, since the C library scans it at start-up and
// the figures would depend on the caller's shell.
pid_t spawn(const char* const* command, bool traced = false) {
  static const int null_device = open("/dev/null", O_WRONLY | O_CLOEXEC);
  static char* const environment[] = {nullptr};
  // With fork, copying this process would swamp what is being measured.
  const pid_t child = vfork();
  if (child == 0) {
    dup2(null_device, STDOUT_FILENO);
    if (traced) ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execvpe(command[0], const_cast<char* const*>(command), environment);
    _exit(127);
  }
  if (child < 0) throw std::runtime_error("cannot start a process");
  return child;
}

int next_status(pid_t child) {
  int status = -1;
  waitpid(child, &status, 0);
  return status;
}

void run(const char* const* command) {
  if (next_status(spawn(command)) != 0) {
    throw std::runtime_error(std::string("a run of ") + command[0] + " failed");
  }
}

double number_after(const std::string& label, const std::string& path) {
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with(label)) return std::stod(line.substr(label.size()));
  }
  throw std::runtime_error("no " + label + " in " + path);
}

double median(std::vector<double> samples) {
  std::ranges::sort(samples);
  return samples[samples.size() / 2];
}

double instructions(const char* program) {
  const char* command[] = {
      "valgrind", "-q", "--tool=callgrind", "--callgrind-out-file=" PROFILE_PATH, program, nullptr};
  run(command);
  return number_after("totals:", PROFILE_PATH);
}

// Read while the program is held at its exit. ru_maxrss would not do: it also covers the memory
// that the process had before its exec, which is this benchmark's.
double peak_resident_bytes(const char* program) {
  const char* command[] = {program, nullptr};
  const pid_t child = spawn(command, /*traced=*/true);
  next_status(child);
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
  ptrace(PTRACE_CONT, child, nullptr, nullptr);
  next_status(child);
  const double kibibytes = number_after("VmHWM:", "/proc/" + std::to_string(child) + "/status");
  ptrace(PTRACE_CONT, child, nullptr, nullptr);
  next_status(child);
  return kibibytes * 1024;
}

double wall_seconds(const char* program) {
  const char* command[] = {program, nullptr};
  const auto start = std::chrono::steady_clock::now();
  run(command);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void startup(benchmark::State& state, const char* program) try {
  // Each run is paired with one of the floor, so a drift in the machine's speed cancels out.
  std::vector<double> ratios;
  for (auto _ : state) {
    const double floor = wall_seconds(FLOOR_PATH);
    const double own = wall_seconds(program);
    state.SetIterationTime(own);
    ratios.push_back(own / floor);
  }
  // Address randomisation moves the peak from run to run.
  std::vector<double> peaks(kMemoryRuns);
  for (double& peak : peaks) peak = peak_resident_bytes(program);

  state.counters["instructions"] = instructions(program);
  state.counters["peak_bytes"] = median(peaks);
  state.counters["time_vs_floor"] = median(ratios);
} catch (const std::runtime_error& error) {
  std::cerr << "start-up benchmark: " << error.what() << '\n';
  std::exit(1);
}

void in_pairs(benchmark::internal::Benchmark* benchmark) {
  benchmark->Iterations(kTimedPairs)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(startup, floor, FLOOR_PATH)->Apply(in_pairs);
BENCHMARK_CAPTURE(startup, iostream_hello, IOSTREAM_HELLO_PATH)->Apply(in_pairs);
BENCHMARK_CAPTURE(startup, greeter, GREETER_PATH)->Apply(in_pairs);

}  // namespace

BENCHMARK_MAIN();
