// Failure reports, panics and fatal errors.
#include "runtime/report.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <cerrno>
#include <cstdlib>
// Keep <iostream> to this one file: each inclusion adds a static initialiser and an exit handler.
#include <iostream>
#include <span>

namespace runtime {
namespace {

constexpr char kAbortSetting[] = "GREETER_PANIC_ABORTS";
constexpr char kBacktraceSetting[] = "GREETER_PANIC_TRACE";
constexpr int kMostFrames = 64;

bool panic_messages = true;

void abort_if_asked() {
  if (std::getenv(kAbortSetting) != nullptr) std::abort();
}

bool backtrace_wanted() {
  const char* setting = std::getenv(kBacktraceSetting);
  return setting == nullptr || std::string_view(setting) != "0";
}

// Each frame is a file and an offset, ready for addr2line: a randomised address would tell nothing.
void write_backtrace() {
  void* frames[kMostFrames];
  const auto depth = static_cast<std::size_t>(backtrace(frames, kMostFrames));
  std::cerr << "backtrace:\n";
  for (void* frame : std::span(frames, depth)) {
    dl_find_object object;
    if (_dl_find_object(frame, &object) != 0) continue;
    const link_map& file = *object.dlfo_link_map;
    const void* offset = static_cast<char*>(frame) - file.l_addr;
    std::cerr << "  " << (file.l_name[0] != '\0' ? file.l_name : program_invocation_name) << '+'
              << offset << '\n';
  }
}

}  // namespace

void display_error(const IoResult* failed, ErrorTextForm text_form) {
  Text* text = text_form(error_of(failed));
  // The tie of std::cerr to std::cout flushes standard output ahead of the first byte.
  std::cerr << "uncaught exception: " << text->view() << '\n' << std::flush;
  release(text);
}

void set_panic_messages(bool on) { panic_messages = on; }

void panic(std::string_view message) {
  if (panic_messages) {
    std::cerr << message << '\n';
    if (backtrace_wanted()) write_backtrace();
  }
  abort_if_asked();
}

void fatal_error(std::string_view message) {
  std::cerr << "INTERNAL PANIC: " << message << '\n';
  abort_if_asked();
  std::exit(1);
}

}  // namespace runtime
