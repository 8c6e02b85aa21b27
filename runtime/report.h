// What the runtime writes on the error stream object: failure reports, panics and fatal errors.
#pragma once

#include <string_view>

#include "runtime/io_result.h"

namespace runtime {

// The words of an error belong to the core library, the layer above, so they are passed in.
using ErrorTextForm = Text* (*)(const IoError*);

// Writes out what standard output still buffers, then the failure report. The caller keeps
// `failed`. A failed write goes unnoticed: there is nowhere left to report it.
void display_error(const IoResult* failed, ErrorTextForm text_form);

// On at load. Decides only whether a panic writes anything.
void set_panic_messages(bool on);

// Reports a broken assumption and returns, so that the caller can go on with a default value;
// aborts instead where GREETER_PANIC_ABORTS is set.
void panic(std::string_view message);

// Writes "INTERNAL PANIC: " and the message whatever the panic messages switch says, then exits
// with status 1, or aborts where GREETER_PANIC_ABORTS is set. Allocates nothing.
[[noreturn]] void fatal_error(std::string_view message);

}  // namespace runtime
