// The initialisers of the core library's own modules. Only initialize_Init calls them, once each,
// so its flag serves them all.
#pragma once

#include <cstdint>

#include "runtime/runtime.h"

extern "C" {
[[nodiscard]] runtime::IoResult* initialize_Init_IoError(std::uint8_t builtin);
[[nodiscard]] runtime::IoResult* initialize_Init_Random(std::uint8_t builtin);
}
