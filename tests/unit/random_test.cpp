#include "core/random.h"

#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "tests/support/values.h"

namespace core {
namespace {

// A pipe in packet mode hands out one piece a read, which makes real short reads repeatable.
std::string seed_from(const std::vector<std::string>& pieces) {
  int ends[2];
  EXPECT_EQ(pipe2(ends, O_DIRECT), 0);
  for (const std::string& piece : pieces) EXPECT_GT(write(ends[1], piece.data(), piece.size()), 0);
  close(ends[1]);
  std::string outcome = consume(seed_generator(("/dev/fd/" + std::to_string(ends[0])).c_str()));
  close(ends[0]);
  return outcome;
}

TEST(Seeding, TakesEightBytesLowestFirstHoweverTheyArrive) {
  // Kept, so that the leak checker can still reach the persistent cells that get replaced.
  static auto& replaced = *new std::vector<const runtime::Cell*>;
  const std::vector<std::string> cases[] = {
      {"\1\2\3\4\5\6\7\xF8"},
      {"\1\2\3", "\4\5\6\7\xF8 and more"},
      {"\1", "\2", "\3", "\4", "\5", "\6", "\7", "\xF8"},
  };
  for (const auto& pieces : cases) {
    replaced.push_back(generator_cell());
    ASSERT_EQ(seed_from(pieces), "success");
    const auto* generator = static_cast<const Generator*>(generator_cell()->content);
    EXPECT_EQ(generator->engine, RandomEngine(0xF807060504030201));
    EXPECT_EQ(generator_cell()->holders, runtime::kPersistent);
    EXPECT_EQ(generator->holders, runtime::kPersistent);
  }
}

TEST(Seeding, ASourceThatEndsEarlyIsAnErrorAndSeedsNothing) {
  const runtime::Cell* before = generator_cell();
  EXPECT_EQ(seed_from({"\1\2\3\4\5\6\7"}), "end of file");
  EXPECT_EQ(generator_cell(), before);
}

}  // namespace
}  // namespace core
