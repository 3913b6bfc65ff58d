#include <gtest/gtest.h>

#include "bridge/map_text.hpp"

using engine::Value;

namespace {
const std::string C = VFIRUtil::kColumn;
const std::string R = VFIRUtil::kEntryEnd;
std::string entry(const std::string& key, const std::string& kind, const std::string& value) {
  return key + C + kind + C + value + R;
}
}  // namespace

TEST(MapText, WritersFollowKeyOrderAndTheirNumberForms) {
  EXPECT_EQ(VFIRUtil::convertParamsToString(std::map<std::string, int>{{"b", -3}, {"a", 10}}),
            entry("a", "2", "10") + entry("b", "2", "-3"));
  EXPECT_EQ(VFIRUtil::convertParamsToString(std::map<std::string, float>{{"f", 1.5f}}),
            entry("f", "4", "1.500000"));
  EXPECT_EQ(VFIRUtil::convertParamsToString(std::map<std::string, std::string>{{"e", ""}, {"s", "あ"}}),
            entry("e", "7", "") + entry("s", "7", "あ"));
  engine::ValueMap values{{"b", Value(true)},
                          {"f", Value(0.5f)},
                          {"d", Value(0.25)},
                          {"u", Value(7u)},
                          {"empty", Value("")},
                          {"v", Value(engine::ValueVector{Value(1)})},
                          {"y", Value(std::uint8_t(5))},
                          {"n", Value()}};
  EXPECT_EQ(VFIRUtil::convertParamsToString(values), entry("b", "6", "true") +
                                                         entry("d", "5", "0.2500000000000000") +
                                                         entry("f", "4", "0.5000000") + entry("u", "3", "7"));
  EXPECT_EQ(VFIRUtil::convertParamsToString(std::map<std::string, int>{}), "");
  EXPECT_TRUE(VFIRUtil::convertStringToParams("").empty());
}

TEST(MapText, RoundTripKeepsWhatTheFormatCarries) {
  engine::ValueMap values{{"i", Value(-42)},  {"u", Value(4000000000u)}, {"s", Value("ひらがな😀")},
                          {"b", Value(true)}, {"nb", Value(false)},      {"f", Value(0.5f)},
                          {"d", Value(0.25)}};
  auto back = VFIRUtil::convertStringToParams(VFIRUtil::convertParamsToString(values));
  EXPECT_EQ(back.at("i"), Value(-42));
  EXPECT_EQ(back.at("u"), Value(4000000000u));
  EXPECT_EQ(back.at("s"), Value("ひらがな😀"));
  EXPECT_EQ(back.at("b"), Value(1));  // a stored true comes back as 1, not 0
  EXPECT_EQ(back.at("nb"), Value(0));
  EXPECT_EQ(back.at("f"), Value(0.5));
  EXPECT_EQ(back.at("d"), Value(0.25));
}

TEST(MapText, ReaderSkipsGarbageAndReadsTheRest) {
  struct Case {
    std::string text;
    engine::ValueMap expected;
  };
  const Case cases[] = {
      {"a" + C + "2" + C + "5", {{"a", Value(5)}}},  // no final terminator
      {entry("a", "2", "1") + "x" + C + "7" + C + "y" + C + "z" + R + entry("c", "7", "ok"),
       {{"a", Value(1)}, {"c", Value("ok")}}},  // four parts are skipped
      {entry("k", "7x", "v"), {{"k", Value("v")}}},
      {entry("k", "", "v"), {}},
      {entry("k", "11", "v") + entry("m", "-1", "v"), {{"k", Value()}, {"m", Value()}}},
      {entry("k", "2", "1") + entry("k", "2", "2"), {{"k", Value(2)}}},
      {entry("u", "3", "-1"), {{"u", Value(0xFFFFFFFFu)}}},
      {entry("big", "2", "99999999999999999999999"), {{"big", Value(2147483647)}}},
      {entry("d", "5", "1e3xyz") + entry("h", "5", "0x10") + entry("n", "4", "nan"),
       {{"d", Value(1000.0)}, {"h", Value(0.0)}, {"n", Value(0.0)}}},
      {entry("v", "8", "[1]") + entry("m", "9", "{}") + entry("z", "10", "x") + entry("o", "0", "x"),
       {{"v", Value("[1]")}, {"m", Value("{}")}}},
      {R + R + C + C + "\xff\xfe" + C, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(VFIRUtil::convertStringToParams(c.text), c.expected) << c.text;
}
