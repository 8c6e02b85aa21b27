// The library's root module. It ships alone as Wrenfold.o, which may refer to nothing but the two
// initialisers below and the runtime's allocate_small and release_last.
#include "library/Wrenfold.h"

#include "core/core.h"

using runtime::IoResult;
using runtime::keep_if_failed;

namespace {

bool wrenfold_initialized;

}  // namespace

IoResult* initialize_Wrenfold(std::uint8_t builtin) {
  if (wrenfold_initialized) return runtime::success();
  wrenfold_initialized = true;

  if (IoResult* failed = keep_if_failed(initialize_Init(builtin))) return failed;
  if (IoResult* failed = keep_if_failed(initialize_Wrenfold_Basic(builtin))) return failed;
  return runtime::success();
}
