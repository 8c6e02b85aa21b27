// Brings both platform layers up before the tests of them run.
#include <gtest/gtest.h>

#include "core/core.h"

int main(int argc, char** argv) {
  runtime::start();
  if (keep_if_failed(initialize_Init(1)) != nullptr) return 1;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
