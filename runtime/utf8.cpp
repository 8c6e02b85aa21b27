// Turns untrusted bytes into a valid text: one U+FFFD for each maximal invalid sequence.
#include "runtime/text.h"

namespace runtime {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Sequence {
  std::size_t size;
  bool valid;
};

Sequence first_sequence(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {1, true};
  if (lead < 0xC2 || lead > 0xF4) return {1, false};

  const std::size_t size = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // The second byte's range rules out overlong forms, surrogates and anything above U+10FFFF.
  int low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  int high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  for (std::size_t i = 1; i < size; ++i) {
    if (i == bytes.size()) return {i, false};
    const auto next = static_cast<unsigned char>(bytes[i]);
    if (next < low || next > high) return {i, false};
    low = 0x80;
    high = 0xBF;
  }
  return {size, true};
}

}  // namespace

Text* decode_utf8(std::string_view bytes) {
  Text* text = make_ascii_text("");
  while (!bytes.empty()) {
    const auto [size, valid] = first_sequence(bytes);
    const std::string_view character = valid ? bytes.substr(0, size) : kReplacement;
    text = append(text, character.data(), character.size(), 1);
    bytes.remove_prefix(size);
  }
  return text;
}

}  // namespace runtime
