/*
 * Checks reference counting through a chain of values: a failed result holds an error, which holds
 * two texts. Counts are read directly, first as ordinary holders and then after marking.
 */
#include "tests/support/values.h"

namespace runtime {
namespace {

IoResult* failure_naming(const Text* file_name, const Text* message) {
  return failure(make_io_error(ErrorKind::alreadyExists,
                               {.file_name = file_name, .number = 17, .message = message}));
}

TEST(Value, OnlyTheLastReleaseLetsGoOfWhatItHolds) {
  const auto file_name = text_of("name");
  const auto message = text_of("message");
  IoResult* result = failure_naming(file_name.get(), message.get());
  EXPECT_EQ(result->holders, 1U);
  EXPECT_EQ(result->tag, 1);

  // The count goes 1, 2, 1, so the texts keep two holders each: the local handle and the error.
  release(retain(result));
  EXPECT_EQ(result->holders, 1U);
  EXPECT_EQ(file_name->holders, 2U);
  EXPECT_EQ(message->holders, 2U);

  release(result);
  EXPECT_EQ(file_name->holders, 1U);
  EXPECT_EQ(message->holders, 1U);
}

TEST(Value, MarkingReachesAllThatIsHeldAndFreezesTheCounts) {
  // Static, so that the leak checker can still reach it.
  static const IoResult* const result = failure_naming(text_of("a").get(), text_of("b").get());
  const IoError* error = error_of(result);
  // The second pass shows that marking an already persistent chain changes nothing.
  for (int marking = 0; marking < 2; ++marking) {
    mark_persistent(result);
    for (const Value* value :
         std::initializer_list<const Value*>{result, error, error->file_name, error->message}) {
      EXPECT_EQ(retain(value)->holders, kPersistent);
      release(value);
      // One release more than the retains would bring an ordinary count of one to zero.
      release(value);
      EXPECT_EQ(value->holders, kPersistent);
    }
    expect_text(error->message, "b", 1);
  }
}

}  // namespace
}  // namespace runtime
