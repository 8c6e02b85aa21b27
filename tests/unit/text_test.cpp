/*
 * Checks how text values are built, appended to and decoded, comparing both bytes and a separately
 * kept length. Append takes over its left operand's reference and only borrows the right one, so a
 * result goes on to another append or to own, unless it is made persistent.
 */
#include "tests/support/values.h"

namespace runtime {
namespace {

// Two bytes cannot hold seven characters, and 0xFF never occurs in UTF-8, yet nothing is recounted
// or rejected.
TEST(Text, TakesItsCountsOnTrust) {
  expect_text(own(make_text("\xFFxyz", 2, 7)).get(), "\xFFx", 7);
}

TEST(Text, ASingleHolderMovesWhenFullAndThenGrowsInPlace) {
  const auto right = text_of("é");
  Text* moved = append(make_ascii_text("abc"), right.get());
  expect_text(moved, "abcé", 4);

  // Filling the spare room exactly tests the boundary: one byte more would not fit. An empty
  // filler would prove nothing about growth.
  const std::string filler(moved->room - moved->size, 'x');
  ASSERT_FALSE(filler.empty());
  const auto extended = own(append(moved, text_of(filler).get()));
  EXPECT_EQ(extended.get(), moved);
  expect_text(extended.get(), "abcé" + filler, 4 + filler.size());
  EXPECT_EQ(right->holders, 1U);
}

TEST(Text, ASharedOrPersistentLeftOperandIsLeftAsItWas) {
  // Both come from an append, so that they have room and only their holders forbid its use.
  const auto shared = own(append(make_ascii_text("ab"), "c", 1, 1));
  static Text* const persistent = append(make_ascii_text("ab"), "c", 1, 1);
  mark_persistent(persistent);

  for (Text* left : {shared.get(), persistent}) {
    const std::uint32_t holders = left->holders;
    // The extra retain gives append a reference to use up, so the count of left must end where it
    // began.
    const auto joined = own(append(retain(left), text_of("é").get()));
    expect_text(joined.get(), "abcé", 4);
    EXPECT_EQ(joined->holders, 1U);
    expect_text(left, "abc", 3);
    EXPECT_EQ(left->holders, holders);
  }
}

TEST(Text, CanBeAppendedToItselfWellPastTheSmallValueLimit) {
  // Doubling from 1 lands exactly on the expected size only while kSmallValueLimit is a power of
  // two.
  Text* text = make_ascii_text("x");
  while (text->size < 4 * kSmallValueLimit) text = append(text, text);
  expect_text(own(text).get(), std::string(4 * kSmallValueLimit, 'x'), 4 * kSmallValueLimit);
}

TEST(Text, DecodingReplacesEachInvalidSequence) {
  // Lengths count code points, not bytes. A cut-short but so far valid prefix becomes one U+FFFD,
  // as E2 82 does; in E0 9F BF the second byte cannot follow E0, so each byte is replaced
  // separately.
  const struct {
    std::string_view bytes;
    std::string_view text;
    std::size_t length;
  } cases[] = {
      {"", "", 0},
      {"aé€😀", "aé€😀", 4},
      {"\u0080\u0800\uD7FF\uE000\U00010000\U0010FFFF",
       "\u0080\u0800\uD7FF\uE000\U00010000\U0010FFFF", 6},
      {"x\x80y", "x\uFFFDy", 3},                            // no lead byte
      {"\xE2\x82x", "\uFFFDx", 2},                          // cut short
      {"x\xF0\x9F\x98", "x\uFFFD", 2},                      // cut short by the end
      {"\xC3\xC3\xA9", "\uFFFDé", 2},                       // cut short by a valid one
      {"\xC1\xBF", "\uFFFD\uFFFD", 2},                      // overlong
      {"\xE0\x9F\xBF", "\uFFFD\uFFFD\uFFFD", 3},            // overlong
      {"\xF0\x8F\xBF\xBF", "\uFFFD\uFFFD\uFFFD\uFFFD", 4},  // overlong
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD", 3},            // a surrogate
      {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD", 4},  // above U+10FFFF
      {"\xF5\x80", "\uFFFD\uFFFD", 2},                      // above U+10FFFF
  };
  for (const auto& [bytes, text, length] : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    expect_text(text_of(bytes).get(), text, length);
  }
}

}  // namespace
}  // namespace runtime
