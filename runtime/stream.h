// Streams over the system's buffered files, and each thread's current standard output stream.
#pragma once

#include <cstddef>
#include <cstdio>
#include <span>
#include <string_view>

#include "runtime/io_result.h"
#include "runtime/text.h"

namespace runtime {

// No operation retries, and none but flush() flushes. A failure is decoded without a file name.
struct Stream : Value {
  std::FILE* file;

  // One fputs, so it stops at a zero byte within the text.
  [[nodiscard]] IoResult* put_string(const Text* text) const;
  [[nodiscard]] IoResult* write(std::string_view bytes) const;
  [[nodiscard]] IoResult* flush() const;

  // Sets `filled` to the number of bytes read; a success fills less only at the end of the input.
  [[nodiscard]] IoResult* read(std::span<char> buffer, std::size_t& filled) const;

  // A success carries the line, newline included, as a Text: an empty one at the end of the input.
  [[nodiscard]] IoResult* get_line() const;

  bool is_terminal() const;
};

// The stream borrows `file` and never closes it.
Stream* make_stream(std::FILE* file);

// Persistent; they exist once the runtime has started.
const Stream* standard_input();
const Stream* standard_output();
const Stream* standard_error();

// The calling thread's own, lent: standard_output() until that thread replaces it.
const Stream* current_output();

// Takes over the caller's hold on `stream`, until it is replaced in turn or the thread ends.
void replace_current_output(const Stream* stream);

}  // namespace runtime
