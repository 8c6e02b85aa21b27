/*
 * Runs work in a forked child, gathers what it writes through one pipe for each output, and
 * reduces its end to a single status number. run_forked does this for a callable; run puts an exec
 * on top of it, run_traced puts strace in front of run, and in_fresh_process demands a clean,
 * silent outcome. A setup step checked by require aborts the process when it fails, so callers
 * have no error code to look at.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <regex.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace {

// A fault that could not be set up must not pass for one that was survived.
void require(bool worked, const char* what) {
  if (worked) return;
  std::perror(what);
  std::abort();
}

// False stands for the end of the input and for an error alike, and `into` is then unchanged.
bool read_some(int descriptor, std::string& into) {
  char buffer[4096];
  const ssize_t count = read(descriptor, buffer, sizeof buffer);
  if (count > 0) into.append(buffer, static_cast<std::size_t>(count));
  return count > 0;
}

// Both at once, since the child would block on a full pipe that nobody reads.
void drain(int out, int err, Outcome& outcome) {
  pollfd pipes[] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  while (pipes[0].fd >= 0 || pipes[1].fd >= 0) {
    // poll skips entries with a negative descriptor, so a finished pipe can stay in the array as
    // -1 while the other is still read.
    require(poll(pipes, 2, -1) > 0, "poll");
    for (pollfd& pipe : pipes) {
      // Any event leads to a read, not only POLLIN: an empty pipe whose writers are gone may
      // report just POLLHUP, and the read of 0 bytes then closes it.
      if (pipe.revents != 0 && !read_some(pipe.fd, pipe.fd == out ? outcome.out : outcome.err)) {
        close(std::exchange(pipe.fd, -1));
      }
    }
  }
}

// Exceptions stop here: GoogleTest would catch one and carry on with the other tests in the child.
[[noreturn]] void become_child(int out, int err, const std::function<int()>& body) noexcept {
  redirect(STDIN_FILENO, "/dev/null");
  // The copies made by dup2 lack the close-on-exec flag, so they outlive an exec while the pipes'
  // own descriptors do not.
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  std::signal(SIGPIPE, SIG_DFL);
  set_limit(RLIMIT_CORE, 0);
  for (const char* name : {"GREETER_WORKER_LIMIT", "GREETER_PANIC_ABORTS", "GREETER_PANIC_TRACE"}) {
    unsetenv(name);
  }
  // exit() rather than _exit(), so that buffered output is flushed into the pipes and atexit
  // handlers run.
  std::exit(body());
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, const Outcome& outcome) {
  return stream << "status " << outcome.status << ", stdout " << testing::PrintToString(outcome.out)
                << ", stderr " << testing::PrintToString(outcome.err);
}

Outcome run_forked(const std::function<int()>& body) {
  int out[2];
  int err[2];
  require(pipe2(out, O_CLOEXEC) == 0 && pipe2(err, O_CLOEXEC) == 0, "pipe2");
  // Output still buffered here would be duplicated by the fork and turn up in the child's pipe as
  // well.
  std::fflush(nullptr);
  const pid_t child = fork();
  require(child >= 0, "fork");
  if (child == 0) become_child(out[1], err[1], body);

  // While the parent held a write end, drain would never see the end of the input.
  close(out[1]);
  close(err[1]);
  Outcome outcome;
  // Drained before the wait, as a child stuck on a full pipe would never exit.
  drain(out[0], err[0], outcome);
  int status = 0;
  require(waitpid(child, &status, 0) == child, "waitpid");
  // An exit with 3 gives 3 and a death by signal 6 gives -6, so the two cannot be confused.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : killed_by(WTERMSIG(status));
  return outcome;
}

Outcome run(const Command& command, const std::function<void()>& prepare) {
  return run_forked([&] {
    std::vector<char*> arguments;
    for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    if (prepare) prepare();
    // execvp returns only on failure; the message then goes to the child's stderr.
    execvp(arguments[0], arguments.data());
    std::perror(arguments[0]);
    return 127;
  });
}

long Traced::count(const std::string& pattern) const {
  regex_t expression;
  require(regcomp(&expression, pattern.c_str(), REG_EXTENDED | REG_NOSUB) == 0, pattern.c_str());
  const long matches = std::ranges::count_if(calls, [&](const std::string& call) {
    return regexec(&expression, call.c_str(), 0, nullptr, 0) == 0;
  });
  regfree(&expression);
  return matches;
}

Traced run_traced(const Command& strace_options, const Command& command,
                  const std::function<void()>& prepare) {
  const ScratchFile log;
  // With -o the trace stays out of stderr, which is left to the command.
  Command strace{"strace", "-f", "-o", log.path()};
  strace.insert(strace.end(), strace_options.begin(), strace_options.end());
  strace.insert(strace.end(), command.begin(), command.end());

  Traced traced{run(strace, prepare), {}};
  std::istringstream lines(log.contents());
  for (std::string line; std::getline(lines, line);) traced.calls.push_back(line);
  return traced;
}

void in_fresh_process(const std::function<void()>& expectations) {
  // A failed expectation prints itself, so a silent child is one that passed.
  const Outcome outcome = run_forked([&] {
    expectations();
    return 0;
  });
  EXPECT_TRUE(outcome == Outcome{}) << "status " << outcome.status << '\n'
                                    << outcome.out << outcome.err;
}

rlim_t set_limit(int resource, rlim_t limit) {
  rlimit limits{};
  require(getrlimit(resource, &limits) == 0, "getrlimit");
  const rlim_t before = std::exchange(limits.rlim_cur, limit);
  require(setrlimit(resource, &limits) == 0, "setrlimit");
  return before;
}

void redirect(int descriptor, const std::string& path) {
  const int file = open(path.c_str(), O_RDWR | O_NOCTTY);
  require(file >= 0 && dup2(file, descriptor) == descriptor, path.c_str());
  // open may have returned `descriptor` itself if that was free; closing it would undo the
  // redirection.
  if (file != descriptor) close(file);
}

std::string read_all(int descriptor) {
  std::string bytes;
  while (read_some(descriptor, bytes)) {
  }
  return bytes;
}

// The path names this process by its number, not /proc/self, so that a child opens the parent's
// descriptor. It relies on descriptor_ being declared, and so initialised, before path_.
ScratchFile::ScratchFile()
    : descriptor_(memfd_create("scratch", MFD_CLOEXEC)),
      path_("/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(descriptor_)) {
  require(descriptor_ >= 0, "memfd_create");
}

ScratchFile::~ScratchFile() { close(descriptor_); }

std::string ScratchFile::contents() const {
  lseek(descriptor_, 0, SEEK_SET);
  return read_all(descriptor_);
}
