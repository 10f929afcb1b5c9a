// Game numbers used as table indexes round to the nearest whole number, a half to
// the even neighbour.
#include <gtest/gtest.h>

#include <limits>

#include "game/world.h"

namespace {

TEST(game_numbers, an_index_rounds_half_to_even) {
  const struct {
    number value;
    std::size_t index;
  } cases[] = {
      {0, 0},     {1, 1},      {20, 20},   {2.5f, 2},   {3.5f, 4},  {0.5f, 0}, {1.5f, 2},
      {1.49f, 1}, {1.51f, 2},  {300, 300}, {20.4f, 20}, {-0.5f, 0}, {-3, 0},   {16777216.0f, 16777216},
  };
  for (const auto& c : cases) EXPECT_EQ(index_of(c.value), c.index) << c.value;
}

TEST(game_numbers, a_value_no_table_could_hold_gives_0) {
  EXPECT_EQ(index_of(std::numeric_limits<number>::quiet_NaN()), 0u);
  EXPECT_EQ(index_of(std::numeric_limits<number>::infinity()), 0u);
  EXPECT_EQ(index_of(3e38f), 0u);
}

}  // namespace
