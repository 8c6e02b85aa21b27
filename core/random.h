// The core library's standard random-number generator and its seeding.
#pragma once

#include <cstdint>
#include <random>

#include "runtime/runtime.h"

namespace core {

// Knuth's 64-bit linear congruential generator: its whole state is the seed, so seeding costs
// start-up nothing. Not for secrets.
using RandomEngine =
    std::linear_congruential_engine<std::uint64_t, 6364136223846793005U, 1442695040888963407U, 0>;

struct Generator : runtime::Value {
  RandomEngine engine;
};

// The persistent cell that holds the process's Generator; null until it has been seeded.
const runtime::Cell* generator_cell();

// Seeds the generator with the first 8 bytes of the file, the first byte least significant. A file
// that ends sooner gives the end-of-file error.
[[nodiscard]] runtime::IoResult* seed_generator(const char* path);

}  // namespace core
