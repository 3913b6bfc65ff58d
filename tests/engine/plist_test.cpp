/*
 * Checks the plist reader and writer from three sides. Maps and vectors are written and read back,
 * through files and through bytes in memory; hand-written XML covers elements and oddities that
 * other programs produce; and broken input must return false and leave the result empty, even if
 * it held something before.
 */
#include "engine/plist.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/files.hpp"
#include "test_support.hpp"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
namespace plist = engine::plist;

TEST(Plist, MapsAndVectorsComeBackAsWritten) {
  test::TempDir dir;
  // The values are picked to be awkward: markup characters, a line break and outer spaces that
  // must survive, 4000000000, which is beyond a signed 32-bit integer, an empty string, and an
  // empty map inside a vector inside a map.
  ValueMap map{
      {"j_title", Value("えいごで あそぼう「ABC」")},
      {"detail", Value("<tags> & \"quotes\"\n  two lines ")},
      {"policy", Value(3)},
      {"big", Value(4000000000u)},
      {"ratio", Value(0.1)},
      {"half", Value(0.5f)},
      {"and_available", Value(true)},
      {"off", Value(false)},
      {"empty", Value("")},
      {"nested", Value(ValueMap{{"list", Value(ValueVector{Value("いぬ"), Value(2), Value(ValueMap{})})}})},
  };
  std::string path = (dir.path / "out.plist").string();
  ASSERT_TRUE(plist::writeMap(map, path));
  ValueMap back;
  ASSERT_TRUE(plist::readMap(path, back));
  // Floats come back as doubles; everything else as it went.
  map["half"] = Value(0.5);
  // Comparing 0.5 is exact, as a float and a double both hold it without rounding.
  EXPECT_EQ(back, map);
  EXPECT_EQ(back.at("j_title").asString(), "えいごで あそぼう「ABC」");

  ValueVector list{Value(ValueMap{{"u_game_name", Value("EEK3")}}), Value("x"), Value(-1)};
  ASSERT_TRUE(plist::writeVector(list, path));
  ValueVector listBack;
  ASSERT_TRUE(plist::readVector(path, listBack));
  EXPECT_EQ(listBack, list);
  // The same data gives the same bytes.
  EXPECT_EQ(plist::toXml(list), test::readFile(path));
  // Entries without a value are left out, not written as a key with nothing after it.
  ValueMap withNone{{"a", Value()}, {"b", Value(1)}};
  ValueMap noneBack;
  ASSERT_TRUE(plist::readMapFromBytes(plist::toXml(withNone), noneBack));
  EXPECT_EQ(noneBack, (ValueMap{{"b", Value(1)}}));
}

TEST(Plist, ReadsWhatOtherWritersProduce) {
  const char* text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist SYSTEM "plist.dtd">
<plist version="1.0">
<dict>
  <key>when</key><date>2024-03-07T09:05:03Z</date>
  <key>blob</key><data>AAEC</data>
  <key>count</key><integer>12abc</integer>
  <key>kilo</key><real>1e3</real>
  <key>entity</key><string>a&amp;b&#x3042;</string>
  <key>nothing</key><string/>
  <key>dup</key><integer>1</integer>
  <key>dup</key><integer>2</integer>
</dict>
</plist>)";
  ValueMap map;
  ASSERT_TRUE(plist::readMapFromBytes(text, map));
  // Dates and data blocks come back as their text; "AAEC" is not decoded from base64.
  EXPECT_EQ(map.at("when").asString(), "2024-03-07T09:05:03Z");
  EXPECT_EQ(map.at("blob").asString(), "AAEC");
  // Digits are read up to the first other character, so "12abc" gives 12.
  EXPECT_EQ(map.at("count"), Value(12));
  EXPECT_EQ(map.at("kilo"), Value(1000.0));
  EXPECT_EQ(map.at("entity").asString(), "a&bあ");
  EXPECT_EQ(map.at("nothing").asString(), "");
  // When a key is repeated, the last value wins.
  EXPECT_EQ(map.at("dup"), Value(2));
}

TEST(Plist, BadInputIsAnErrorWithAnEmptyResult) {
  std::string good = plist::toXml(ValueMap{{"a", Value(ValueVector{Value(1), Value("two")})}});
  std::string deep;
  for (int i = 0; i < 400; ++i) deep += "<array>";
  const std::string cases[] = {
      "",
      "garbage \xff\xfe\x00 not xml",
      good.substr(0, good.size() - 20),                        // truncated
      "<plist><array><string>x</string></array></plist>",      // wrong root for a map
      "<plist><dict><key>a</key></dict></plist>",              // key without value
      "<plist><dict><string>x</string></dict></plist>",        // value without key
      "<plist><dict><key>a</key><widget/></dict></plist>",     // unknown element
      "<plist><dict/><dict/></plist>",                         // two roots
      "<plist><dict><key>a</key>" + deep + "</dict></plist>",  // too deep and unclosed
  };
  for (const auto& bytes : cases) {
    // Starts with an entry, so the check for emptiness proves that a failed read clears the map.
    ValueMap map{{"stale", Value(1)}};
    EXPECT_FALSE(plist::readMapFromBytes(bytes, map)) << bytes.substr(0, 60);
    EXPECT_TRUE(map.empty());
  }
  std::string nested;
  // Every array is closed this time, so the XML is well formed and only its depth of 300 can be
  // the reason for refusal.
  for (int i = 0; i < 300; ++i) nested += "<array>";
  for (int i = 0; i < 300; ++i) nested += "</array>";
  ValueVector vector{Value(1)};
  EXPECT_FALSE(plist::readVectorFromBytes("<plist>" + nested + "</plist>", vector));
  EXPECT_TRUE(vector.empty());
  EXPECT_FALSE(plist::readVectorFromBytes(good, vector));  // a map is not a vector

  test::TempDir dir;
  ValueMap absent;
  EXPECT_FALSE(plist::readMap((dir.path / "absent.plist").string(), absent));
  // This form has no success flag; a missing file simply looks like an empty map.
  EXPECT_TRUE(plist::mapFromFile((dir.path / "absent.plist").string()).empty());
  // Writing into a folder that does not exist fails and says so.
  EXPECT_FALSE(plist::writeMap(ValueMap{}, (dir.path / "no/such/dir.plist").string()));
}
