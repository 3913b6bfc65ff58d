#include "engine/value.hpp"

#include <gtest/gtest.h>

TEST(Value, Placeholder) {
  EXPECT_EQ(engine::Value(3).asInt(), 3);
}
