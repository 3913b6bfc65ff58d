/*
 * Pins down how engine::Value numbers its kinds, converts between them, copies and compares.
 * Conversions never fail: unreadable content gives zero or an empty result, and numbers out of
 * range stop at the nearest limit. Containers copy by value, and equality demands the same kind as
 * well as the same contents.
 */
#include "engine/value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// The literal picks the kind: 7 gives 2, 7u gives 3, 7.0f gives 4 and 7.0 gives 5. Reordering the
// enumerators or inserting one between them fails here.
TEST(Value, KindNumbersAreTheExchangeFormat) {
  EXPECT_EQ(static_cast<int>(Value().type()), 0);
  EXPECT_EQ(static_cast<int>(Value(std::uint8_t{7}).type()), 1);
  EXPECT_EQ(static_cast<int>(Value(7).type()), 2);
  EXPECT_EQ(static_cast<int>(Value(7u).type()), 3);
  EXPECT_EQ(static_cast<int>(Value(7.0f).type()), 4);
  EXPECT_EQ(static_cast<int>(Value(7.0).type()), 5);
  EXPECT_EQ(static_cast<int>(Value(true).type()), 6);
  EXPECT_EQ(static_cast<int>(Value("7").type()), 7);
  EXPECT_EQ(static_cast<int>(Value(ValueVector{}).type()), 8);
  EXPECT_EQ(static_cast<int>(Value(ValueMap{}).type()), 9);
  EXPECT_EQ(static_cast<int>(Value(engine::ValueMapIntKey{}).type()), 10);
}

TEST(Value, LenientConversions) {
  struct Case {
    Value v;
    int i;
    double d;
    bool b;
    const char* s;
  };
  // A string gives its leading number, so "12abc" reads as 12, but its truth is judged apart from
  // that: "abc" reads as 0 and is still true, while "", "0" and "false" are false. Fractions are
  // cut toward zero, -2.9f to -2, yet 0.1 counts as true although its integer is 0.
  const Case cases[] = {
      {Value("12"), 12, 12.0, true, "12"},
      {Value("12abc"), 12, 12.0, true, "12abc"},
      {Value("abc"), 0, 0.0, true, "abc"},
      {Value("0"), 0, 0.0, false, "0"},
      {Value("false"), 0, 0.0, false, "false"},
      {Value(""), 0, 0.0, false, ""},
      {Value("2.5"), 2, 2.5, true, "2.5"},
      {Value(true), 1, 1.0, true, "true"},
      {Value(false), 0, 0.0, false, "false"},
      {Value(-7), -7, -7.0, true, "-7"},
      {Value(2.9), 2, 2.9, true, "2.9"},
      {Value(-2.9f), -2, -2.9f, true, "-2.9"},
      {Value(0.1), 0, 0.1, true, "0.1"},
      {Value(1e10), std::numeric_limits<int>::max(), 1e10, true, "1e+10"},
      {Value(std::uint8_t{200}), 200, 200.0, true, "200"},
      {Value(4000000000u), std::numeric_limits<int>::max(), 4e9, true, "4000000000"},
      {Value(), 0, 0.0, false, ""},
      {Value(ValueVector{Value(1)}), 0, 0.0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(c.v.asInt(), c.i);
    EXPECT_DOUBLE_EQ(c.v.asDouble(), c.d);
    EXPECT_EQ(c.v.asBool(), c.b);
    EXPECT_EQ(c.v.asString(), c.s);
  }
  EXPECT_EQ(Value(std::nan("")).asInt(), 0);
  // Unsigned and byte reads clamp instead of wrapping: -1 gives 0, and 300 gives 255 rather than
  // 44.
  EXPECT_EQ(Value("-1").asUnsignedInt(), 0u);
  EXPECT_EQ(Value(-1).asUnsignedInt(), 0u);
  EXPECT_EQ(Value(300).asByte(), 255);
  EXPECT_EQ(Value("99999999999").asInt(), std::numeric_limits<int>::max());
  EXPECT_EQ(Value(1.0 / 3).asString(), "0.3333333333333333");
}

TEST(Value, CopiesAreDeepAndEqualityLooksInside) {
  ValueMap inner{{"a", Value(1)}, {"list", Value(ValueVector{Value("x"), Value(2.5)})}};
  Value original(inner);
  Value copy = original;
  EXPECT_EQ(copy, original);
  (*copy.map())["a"] = Value(2);
  // Changes a vector nested inside the map. If the copy shared it, the original's list would grow
  // from 2 to 3.
  copy.map()->at("list").vector()->push_back(Value(true));
  EXPECT_EQ(original.asValueMap().at("a").asInt(), 1);
  EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 2u);
  EXPECT_FALSE(copy == original);

  // Same contents in another kind are not equal.
  EXPECT_FALSE(Value(1) == Value(1u));
  EXPECT_FALSE(Value("1") == Value(1));
  // Asking another kind for a container gives an empty one and changes nothing.
  Value number(5);
  EXPECT_TRUE(number.asValueMap().empty());
  // Unlike asValueMap, the pointer accessor reports a wrong kind with null, so callers must check
  // it before dereferencing.
  EXPECT_EQ(number.map(), nullptr);
  EXPECT_EQ(number.type(), Value::Type::Integer);

  Value reassigned(ValueVector{Value(1)});
  reassigned = Value(3);
  EXPECT_TRUE(reassigned.asValueVector().empty());
}
