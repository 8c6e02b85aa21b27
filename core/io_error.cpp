// The text form of I/O errors, and the constant texts it is made of.
#include <charconv>
#include <iterator>
#include <limits>
#include <string_view>

#include "core/core.h"
#include "core/modules.h"

using runtime::ErrorKind;
using runtime::Text;

namespace {

// What the text form does with an error's message: `repeated` puts it after the number, `left_out`
// drops it, and `in_place` makes it the head, where a description would stand.
enum class MessageUse : std::uint8_t { repeated, left_out, in_place };

struct Wording {
  std::string_view description;
  MessageUse message;
};

// Indexed by an error's tag. The list that makes ErrorKind makes this table too, so the two orders
// cannot drift apart.
constexpr Wording kWordingOfKind[] = {
#define X(name, fields, description, message) {description, MessageUse::message},
    RUNTIME_ERROR_KINDS(X)
#undef X
};

// Stays null for the kinds with an empty description; toString takes the message for those and
// never reads the entry.
const Text* descriptions[std::size(kWordingOfKind)];
const Text* before_number;
const Text* before_message;
const Text* closing;
const Text* closing_before_file;

const Text* make_constant(std::string_view ascii) {
  const Text* text = runtime::make_ascii_text(ascii);
  mark_persistent(text);
  return text;
}

Text* append_decimal(Text* text, std::uint32_t number) {
  // digits10 is 9, yet 4294967295 has ten digits, hence the extra one. With room for every value,
  // to_chars cannot fail.
  char digits[std::numeric_limits<std::uint32_t>::digits10 + 1];
  const char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  const auto count = static_cast<std::size_t>(end - digits);
  return append(text, digits, count, count);
}

// Leaves the parenthesis open for the caller to close: "already exists", 17 and "File exists" give
// "already exists (error code: 17, file exists".
Text* text_before_closing(const Text* head, std::uint32_t number, const Text* message) {
  Text* text = append_decimal(append(core::downCaseFirst(head), before_number), number);
  if (message == nullptr) return text;
  Text* lowered = core::downCaseFirst(message);
  text = append(append(text, before_message), lowered);
  // append takes over its first text but only borrows the second, so this hold is still ours to
  // give up.
  release(lowered);
  return text;
}

}  // namespace

runtime::IoResult* initialize_Init_IoError(std::uint8_t) {
  for (std::size_t kind = 0; kind < std::size(kWordingOfKind); ++kind) {
    const Wording& wording = kWordingOfKind[kind];
    if (!wording.description.empty()) descriptions[kind] = make_constant(wording.description);
  }
  before_number = make_constant(" (error code: ");
  before_message = make_constant(", ");
  closing = make_constant(")");
  closing_before_file = make_constant(")\n  file: ");
  return runtime::success();
}

namespace core {

Text* downCaseFirst(const Text* text) {
  // The argument may be a shared constant or an error's own message, so the change is made in a
  // copy.
  Text* lowered = copy_text(text);
  // The first byte of a longer character, or an empty text's zero byte, is never a capital.
  char& first = lowered->bytes()[0];
  if (first >= 'A' && first <= 'Z') first += 'a' - 'A';
  return lowered;
}

Text* otherErrorToString(const Text* head, std::uint32_t number, const Text* message) {
  return append(text_before_closing(head, number, message), closing);
}

Text* fopenErrorToString(const Text* head, const Text* file_name, std::uint32_t number,
                         const Text* message) {
  return append(append(text_before_closing(head, number, message), closing_before_file), file_name);
}

Text* toString(const runtime::IoError* error) {
  const MessageUse use = kWordingOfKind[error->tag].message;
  const Text* head = use == MessageUse::in_place ? error->message : descriptions[error->tag];
  // These two kinds carry no number, so their head is the whole text.
  if (error->kind() == ErrorKind::eof || error->kind() == ErrorKind::userError) {
    return copy_text(head);
  }
  // With `in_place` the message is already the head; passing it again would print it twice.
  const Text* message = use == MessageUse::repeated ? error->message : nullptr;
  return error->file_name != nullptr
             ? fopenErrorToString(head, error->file_name, error->number, message)
             : otherErrorToString(head, error->number, message);
}

}  // namespace core
