// Making and joining texts.
#include "runtime/text.h"

#include <cstring>

namespace runtime {
namespace {

Text* make_empty_text(std::size_t room) {
  auto* text = make_value<Text>(0, 0, sizeof(Text) + room + 1);
  text->size = 0;
  text->length = 0;
  text->room = room;
  return text;
}

Text* extend(Text* text, const char* bytes, std::size_t size, std::size_t length) {
  if (size != 0) std::memcpy(text->bytes() + text->size, bytes, size);
  text->size += size;
  text->length += length;
  text->bytes()[text->size] = '\0';
  return text;
}

}  // namespace

Text* make_text(const char* bytes, std::size_t size, std::size_t length) {
  return extend(make_empty_text(size), bytes, size, length);
}

Text* append(Text* left, const char* bytes, std::size_t size, std::size_t length) {
  const std::size_t joined_size = left->size + size;
  if (left->holders == 1 && joined_size <= left->room) return extend(left, bytes, size, length);

  // Doubling keeps a run of appends linear in the bytes appended.
  Text* joined = make_empty_text(2 * joined_size);
  extend(joined, left->bytes(), left->size, left->length);
  extend(joined, bytes, size, length);
  // Only now, because `bytes` may point into `left`.
  release(left);
  return joined;
}

}  // namespace runtime
