// Initialises the core library's modules, once per process and in a fixed order.
#include "core/core.h"
#include "core/modules.h"

using runtime::IoResult;
using runtime::keep_if_failed;

namespace {

bool core_initialized;

}  // namespace

IoResult* initialize_Init(std::uint8_t builtin) {
  if (core_initialized) return runtime::success();
  core_initialized = true;

  // The words of errors come first, so that they exist before anything can fail.
  if (IoResult* failed = keep_if_failed(initialize_Init_IoError(builtin))) return failed;
  if (IoResult* failed = keep_if_failed(initialize_Init_Random(builtin))) return failed;
  return runtime::success();
}
