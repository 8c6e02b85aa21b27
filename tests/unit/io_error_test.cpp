/*
 * Checks the way from a system error number to an error value and on to its text. The decoding
 * test compares kind, number, message and file name with a table, the text tests compare whole
 * messages for errors built by hand or decoded from a number, and the last test covers the
 * lowering of a first letter. Expected numbers and messages are those of Linux in the default
 * locale. Runtime values sit in Owned handles or go through consume, so that each test gives back
 * its holds.
 */
#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "tests/support/values.h"

// No real message is invalid in the default locale, so the linker routes strerror through here.
constexpr int kNumberWithInvalidMessage = 9999;
// Needs the linker's wrap option for strerror: references to strerror then resolve to
// __wrap_strerror, and __real_strerror to the C library's function. Without the option
// __real_strerror stays undefined and the link fails.
extern "C" const char* __real_strerror(int number);
extern "C" const char* __wrap_strerror(int number) {
  return number == kNumberWithInvalidMessage ? "Bad \xFF byte" : __real_strerror(number);
}

namespace runtime {
namespace {

using enum ErrorKind;

// Each entry of the list contributes its first argument as a string, so the names stand in the
// order of the list and can be looked up by position.
constexpr const char* kKindNames[] = {
#define X(name, fields, description, message) #name,
    RUNTIME_ERROR_KINDS(X)
#undef X
};

TEST(Decoding, EveryNumberGetsItsKindAndKeepsOrDropsTheFileName) {
  struct Row {
    ErrorKind kind;
    bool keeps_file_name;
    std::vector<int> numbers;
  };
  // Stands in for numbers that no row lists, such as 0, 14 or 200: they become otherError and drop
  // the file name.
  const Row unlisted{otherError, false, {}};
  const Row rows[] = {
      {permissionDenied, true, {1, 13, 27, 30, 103}},
      {noFileOrDirectory, true, {2}},
      {noSuchThing, true, {3, 6, 10, 42, 61, 101, 111, 113}},
      {interrupted, true, {4}},
      {hardwareFault, false, {5}},
      {resourceExhausted, true, {7, 11, 12, 23, 24, 28, 31, 37, 63, 90, 105}},
      {invalidArgument, true, {8, 9, 22, 33, 36, 40, 60, 84, 88, 89, 107}},
      {resourceBusy, false, {16, 26, 35, 98}},
      {alreadyExists, true, {17, 106, 115}},
      {unsupportedOperation, false, {18, 19, 29, 34, 38, 92, 95, 97, 99}},
      {inappropriateType, true, {20, 21, 74}},
      {illegalOperation, false, {25}},
      {resourceVanished, false, {32, 43, 67, 100, 102, 104}},
      {unsatisfiedConstraints, false, {39}},
      {timeExpired, false, {62, 110}},
      {protocolError, false, {71, 91, 93}},
  };
  // Covers 0 to 134 without a gap, so a number missing from the table is tested as unlisted, and
  // then three values outside that range.
  std::vector<int> numbers(135);
  std::iota(numbers.begin(), numbers.end(), 0);
  numbers.insert(numbers.end(), {-1, 200, 4095});

  const auto file_name = text_of("file");
  for (const int number : numbers) {
    SCOPED_TRACE(number);
    const Row* row = &unlisted;
    for (const Row& listed : rows) {
      // The search runs on after a match, so a number entered in two rows would take the later
      // one. Keep each number in a single row.
      if (std::ranges::count(listed.numbers, number) != 0) row = &listed;
    }

    const auto named = own(decode_io_error(number, file_name.get()));
    EXPECT_EQ(named->kind(), row->kind);
    // The number is kept unsigned: -1 is expected back as 4294967295.
    EXPECT_EQ(named->number, static_cast<std::uint32_t>(number));
    EXPECT_EQ(named->message->view(), std::strerror(number));
    // Compares addresses, so the error has to refer to the very text passed in and not to an equal
    // copy.
    EXPECT_EQ(named->file_name, row->keeps_file_name ? file_name.get() : nullptr);

    const auto unnamed = own(decode_io_error(number));
    // Numbers 2 and 4 have a kind of their own only together with a file name; without one they
    // are expected as otherError. The other numbers keep their kind either way.
    EXPECT_EQ(unnamed->kind(), number == 2 || number == 4 ? otherError : row->kind);
    EXPECT_EQ(unnamed->file_name, nullptr);
  }
  // The errors of the loop are gone by now, so a count above 1 would mean that one of them kept
  // its hold on the name.
  EXPECT_EQ(file_name->holders, 1U);
}

TEST(ErrorText, OfEveryKindWithAndWithoutAFileName) {
  // Each row gives the text without and with a file name. The message "Oh No" appears with its
  // first letter lowered, except for userError, which shows it as it is. Some kinds print a fixed
  // phrase and leave the message out, such as hardwareFault, and interrupted and noFileOrDirectory
  // use their phrase only when there is a file name.
  const struct {
    ErrorKind kind;
    std::string unnamed;
    std::string named;  // empty where the name is dropped
  } cases[] = {
      {alreadyExists, "already exists (error code: 7, oh No)",
       "already exists (error code: 7, oh No)\n  file: Name"},
      {otherError, "oh No (error code: 7)", ""},
      {resourceBusy, "resource busy (error code: 7, oh No)", ""},
      {resourceVanished, "resource vanished (error code: 7, oh No)", ""},
      {unsupportedOperation, "unsupported operation (error code: 7, oh No)", ""},
      {hardwareFault, "hardware fault (error code: 7)", ""},
      {unsatisfiedConstraints, "directory not empty (error code: 7)", ""},
      {illegalOperation, "illegal operation (error code: 7, oh No)", ""},
      {protocolError, "protocol error (error code: 7, oh No)", ""},
      {timeExpired, "time expired (error code: 7, oh No)", ""},
      {interrupted, "oh No (error code: 7)",
       "interrupted system call (error code: 7, oh No)\n  file: Name"},
      {noFileOrDirectory, "oh No (error code: 7)",
       "no such file or directory (error code: 7)\n  file: Name"},
      {invalidArgument, "invalid argument (error code: 7, oh No)",
       "invalid argument (error code: 7, oh No)\n  file: Name"},
      {permissionDenied, "oh No (error code: 7)", "oh No (error code: 7)\n  file: Name"},
      {resourceExhausted, "resource exhausted (error code: 7, oh No)",
       "resource exhausted (error code: 7, oh No)\n  file: Name"},
      {inappropriateType, "inappropriate type (error code: 7, oh No)",
       "inappropriate type (error code: 7, oh No)\n  file: Name"},
      {noSuchThing, "no such thing (error code: 7, oh No)",
       "no such thing (error code: 7, oh No)\n  file: Name"},
      {eof, "end of file", ""},
      {userError, "Oh No", ""},
  };
  static_assert(std::size(cases) == std::size(kKindNames), "every kind needs its row");

  const auto file_name = text_of("Name");
  const auto message = text_of("Oh No");
  for (std::size_t place = 0; place < std::size(cases); ++place) {
    SCOPED_TRACE(kKindNames[place]);
    const auto& row = cases[place];
    // The position in the table doubles as the value of the kind, so rows must follow the order of
    // the enumeration. This also makes the trace above name the right kind.
    EXPECT_EQ(static_cast<std::size_t>(row.kind), place);
    const auto text_with = [&](const Text* name) {
      const auto error =
          own(make_io_error(row.kind, {.file_name = name, .number = 7, .message = message.get()}));
      return consume(core::toString(error.get()));
    };
    EXPECT_EQ(text_with(nullptr), row.unnamed);
    // An empty `named` expects the same text as without a file name, which proves that the name
    // left no trace.
    EXPECT_EQ(text_with(file_name.get()), row.named.empty() ? row.unnamed : row.named);
  }
}

TEST(ErrorText, OfDecodedNumbers) {
  // For 2 without a file name the phrase comes from the system's message, while with one it comes
  // from the kind. For 4 with a name both appear, hence the repetition. -1 reads as -1 in the
  // message but as 4294967295 in the code, and the invalid byte turns into U+FFFD.
  const struct {
    int number;
    const char* file_name;
    std::string_view text;
  } cases[] = {
      {32, nullptr, "resource vanished (error code: 32, broken pipe)"},
      {32, "f", "resource vanished (error code: 32, broken pipe)"},
      {2, "f", "no such file or directory (error code: 2)\n  file: f"},
      {2, nullptr, "no such file or directory (error code: 2)"},
      {4, "f", "interrupted system call (error code: 4, interrupted system call)\n  file: f"},
      {4, nullptr, "interrupted system call (error code: 4)"},
      {13, "File", "permission denied (error code: 13)\n  file: File"},
      {1, nullptr, "operation not permitted (error code: 1)"},
      {24, "f", "resource exhausted (error code: 24, too many open files)\n  file: f"},
      {19, "f", "unsupported operation (error code: 19, no such device)"},
      {5, nullptr, "hardware fault (error code: 5)"},
      {0, nullptr, "success (error code: 0)"},
      {200, nullptr, "unknown error 200 (error code: 200)"},
      {-1, nullptr, "unknown error -1 (error code: 4294967295)"},
      {kNumberWithInvalidMessage, nullptr, "bad \uFFFD byte (error code: 9999)"},
  };
  for (const auto& [number, name, text] : cases) {
    const auto file_name = name != nullptr ? text_of(name) : nullptr;
    EXPECT_EQ(consume(failure(decode_io_error(number, file_name.get()))), text);
  }
}

TEST(ErrorText, WithAnEmptyOrNonAsciiMessage) {
  // The last argument counts characters, not bytes. This text has 17 of either; the one below has
  // 42 characters in 45 bytes, since each of its three É takes two.
  expect_text(own(core::otherErrorToString(text_of("").get(), 14, nullptr)).get(),
              " (error code: 14)", 17);
  const auto word = text_of("Échec");
  expect_text(own(core::fopenErrorToString(word.get(), word.get(), 1, word.get())).get(),
              "Échec (error code: 1, Échec)\n  file: Échec", 42);
}

TEST(DownCaseFirst, ChangesOnlyALeadingAsciiCapital) {
  // '@' and '[' are the ASCII neighbours of 'A' and 'Z', so they catch a range that is off by one.
  // É is a capital outside ASCII and stays.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"ABC", "aBC"}, {"Z", "z"},   {"aB", "aB"}, {"1A", "1A"},
      {"@A", "@A"},   {"[A", "[A"}, {"ÉA", "ÉA"}, {"", ""},
  };
  for (const auto& [before, after] : cases) {
    const auto text = text_of(before);
    expect_text(own(core::downCaseFirst(text.get())).get(), after, text->length);
    // The argument has a single holder, yet it must keep its old bytes: the result may not be made
    // by changing it in place.
    EXPECT_EQ(text->view(), before);
  }
}

}  // namespace
}  // namespace runtime
