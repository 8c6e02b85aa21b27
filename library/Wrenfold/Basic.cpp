// Builds the constant `hello`.
#include "library/Wrenfold/Basic.h"

#include "core/core.h"

using runtime::IoResult;

namespace {

bool basic_initialized;
runtime::Text* subject;

}  // namespace

runtime::Text* hello;

IoResult* initialize_Wrenfold_Basic(std::uint8_t builtin) {
  if (basic_initialized) return runtime::success();
  // Set before the work, so a later call succeeds at once even if the first failed and left
  // `hello` null.
  basic_initialized = true;

  if (IoResult* failed = keep_if_failed(initialize_Init(builtin))) return failed;

  subject = runtime::make_text("world", 5, 5);
  mark_persistent(subject);
  // The same text under its public name, not a copy.
  hello = subject;
  mark_persistent(hello);
  return runtime::success();
}
