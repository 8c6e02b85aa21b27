// The module Basic of the library Wrenfold: the subject of the greeting.
#pragma once

#include <cstdint>

#include "runtime/runtime.h"

extern "C" {

// The persistent text "world"; null until the module has been initialised.
extern runtime::Text* hello;

// Initialises the core library and builds `hello`, once per process.
[[nodiscard]] runtime::IoResult* initialize_Wrenfold_Basic(std::uint8_t builtin);
}
