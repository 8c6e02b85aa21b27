// Line printing.
#include "core/core.h"

namespace core {

runtime::IoResult* print_line(runtime::Text* text) {
  // The extra hold keeps the append from extending the caller's text in place.
  runtime::Text* line = append(retain(text), "\n", 1, 1);
  runtime::IoResult* result = runtime::current_output()->put_string(line);
  release(line);
  return result;
}

}  // namespace core
