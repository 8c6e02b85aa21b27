// The library Wrenfold's public header: its initialiser and, from its module Basic, `hello`.
#pragma once

#include <cstdint>

#include "library/Wrenfold/Basic.h"
#include "runtime/runtime.h"

// Initialises the core library and Basic, once per process; hands up the first error unchanged.
extern "C" [[nodiscard]] runtime::IoResult* initialize_Wrenfold(std::uint8_t builtin);
