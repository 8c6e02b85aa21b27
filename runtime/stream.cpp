// The stream operations, the three standard streams and the current standard output stream.
#include "runtime/stream.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

#include "runtime/internal.h"

namespace runtime {
namespace {

// Each buffered-file operation reports its outcome as an IoResult, decoding errno on failure.
// start_streams() has to run before the standard streams are asked for, because the three pointers
// are null until then. They are marked persistent, so threads can share them without touching a
// count. Current output is looked up per thread: the thread's replacement if it has one, otherwise
// the shared standard output.
const Stream* input_stream;
const Stream* output_stream;
const Stream* error_stream;

thread_local const Stream* replaced_output;

const Stream* make_standard_stream(std::FILE* file) {
  const Stream* stream = make_stream(file);
  mark_persistent(stream);
  return stream;
}

IoResult* success_or_errno(bool worked) {
  return worked ? success() : failure(decode_io_error(errno));
}

void drop_replaced_output() { release(std::exchange(replaced_output, nullptr)); }

}  // namespace

IoResult* Stream::put_string(const Text* text) const {
  return success_or_errno(std::fputs(text->bytes(), file) != EOF);
}

IoResult* Stream::write(std::string_view bytes) const {
  // fwrite returns 0 for an empty item, which would pass for a failure and decode a stale errno,
  // so empty input succeeds without a call.
  return success_or_errno(bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file) == 1);
}

IoResult* Stream::flush() const { return success_or_errno(std::fflush(file) == 0); }

IoResult* Stream::read(std::span<char> buffer, std::size_t& filled) const {
  // The indicators are sticky, and only this call's outcome counts.
  std::clearerr(file);
  filled = buffer.empty() ? 0 : std::fread(buffer.data(), 1, buffer.size(), file);
  // A short count alone does not tell the end of the input from an error; the error indicator
  // does.
  return success_or_errno(std::ferror(file) == 0);
}

IoResult* Stream::get_line() const {
  std::clearerr(file);
  char* line = nullptr;
  std::size_t room = 0;
  const ssize_t size = getline(&line, &room, file);
  IoResult* result = nullptr;
  if (size >= 0) {
    result = success(decode_utf8({line, static_cast<std::size_t>(size)}));
  } else if (std::feof(file) != 0) {
    result = success(make_ascii_text(""));
  } else {
    result = failure(decode_io_error(errno));
  }
  // getline may allocate even when it fails. By now errno has been read and decode_utf8 has copied
  // the bytes.
  std::free(line);
  return result;
}

bool Stream::is_terminal() const { return isatty(fileno(file)) == 1; }

Stream* make_stream(std::FILE* file) {
  auto* stream = make_value<Stream>(0, 0);
  stream->file = file;
  return stream;
}

void start_streams() {
  output_stream = make_standard_stream(stdout);
  error_stream = make_standard_stream(stderr);
  input_stream = make_standard_stream(stdin);
  // A reader that has gone must show as EPIPE from the write, not end the process.
  std::signal(SIGPIPE, SIG_IGN);
}

const Stream* standard_input() { return input_stream; }
const Stream* standard_output() { return output_stream; }
const Stream* standard_error() { return error_stream; }

const Stream* current_output() {
  return replaced_output != nullptr ? replaced_output : output_stream;
}

void replace_current_output(const Stream* stream) {
  if (const Stream* previous = std::exchange(replaced_output, stream)) {
    release(previous);
  } else {
    // With no earlier replacement to release, this arranges for the new one to be released when
    // the thread ends.
    at_thread_end(drop_replaced_output);
  }
}

}  // namespace runtime
