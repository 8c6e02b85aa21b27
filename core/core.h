// The core library's public header: its initialiser, the text form of I/O errors, line printing.
#pragma once

#include <cstdint>

#include "runtime/runtime.h"

// Every module initialiser calls this first. The first call builds the library's constants and
// seeds its random-number generator from /dev/urandom, the one step that can fail. Later calls
// succeed at once, even if the first did not.
extern "C" [[nodiscard]] runtime::IoResult* initialize_Init(std::uint8_t builtin);

namespace core {

// The error's one text form, as a new text. Usable after initialize_Init, even a failed one.
runtime::Text* toString(const runtime::IoError* error);

// The two halves of toString: "head (error code: number, message)", and for the first a second line
// that names the file. `message` may be null.
runtime::Text* fopenErrorToString(const runtime::Text* head, const runtime::Text* file_name,
                                  std::uint32_t number, const runtime::Text* message);
runtime::Text* otherErrorToString(const runtime::Text* head, std::uint32_t number,
                                  const runtime::Text* message);

// A new text whose first character is lower-cased if it is an ASCII capital.
runtime::Text* downCaseFirst(const runtime::Text* text);

// Puts the text and a newline on the current standard output stream in one call, without a flush.
[[nodiscard]] runtime::IoResult* print_line(runtime::Text* text);

}  // namespace core
