// Runs code or a command in a child process and collects all that a user would see of it.
#pragma once

#include <sys/resource.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

struct Outcome {
  int status = 0;  // the exit status, or killed_by() a signal
  std::string out{};
  std::string err{};

  bool operator==(const Outcome&) const = default;
  friend std::ostream& operator<<(std::ostream& stream, const Outcome& outcome);
};

constexpr int killed_by(int signal) { return -signal; }

inline const Outcome kGreeted{0, "Hello, world!\n", ""};

inline Outcome failed_with(const std::string& error_text) {
  return {1, "", "uncaught exception: " + error_text + "\n"};
}

using Command = std::vector<std::string>;

// The child has a pipe on each output, SIGPIPE at its default and none of the runtime's settings,
// and passes what `body` returns to exit().
Outcome run_forked(const std::function<int()>& body);

// `prepare` runs in the child just before the exec, to set up a fault.
Outcome run(const Command& command, const std::function<void()>& prepare = {});

struct Traced {
  Outcome outcome;
  std::vector<std::string> calls;  // strace's lines

  // How many of the lines match the regular expression somewhere.
  long count(const std::string& pattern) const;
};

Traced run_traced(const Command& strace_options, const Command& command,
                  const std::function<void()>& prepare = {});

// For expectations on state that lives once per process.
void in_fresh_process(const std::function<void()>& expectations);

// Sets the soft limit and returns the one before.
rlim_t set_limit(int resource, rlim_t limit);

void redirect(int descriptor, const std::string& path);

// Reads up to the end of the input, or its first error.
std::string read_all(int descriptor);

// A regular file that leaves nothing behind, with a path that child processes can open.
class ScratchFile {
 public:
  ScratchFile();
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& path() const { return path_; }
  std::string contents() const;

 private:
  int descriptor_;
  std::string path_;
};
