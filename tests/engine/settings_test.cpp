#include "engine/settings.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "test_support.hpp"

using engine::Settings;

namespace {

// Counts log lines while alive.
struct LogCount {
  int lines = 0;
  LogCount() {
    engine::setLogSink([this](std::string_view) { ++lines; });
  }
  ~LogCount() { engine::setLogSink({}); }
};

}  // namespace

TEST(Settings, ValuesSurviveAFlushAndAReopen) {
  test::TempDir dir;
  std::string path = (dir.path / "settings.xml").string();
  auto& s = Settings::instance();
  ASSERT_TRUE(s.open(path));  // no file yet: an empty store
  EXPECT_EQ(s.getInt("jux_ver3_eula", 7), 7);
  s.setInt("jux_ver3_eula", 1);
  s.setBool("vnewsdialog_hide__3", true);
  s.setFloat("volume", 0.25f);
  s.setDouble("ratio", 1.0 / 3);
  s.setString("name", "ゆうき <&\"> ");
  s.setString("empty", "");
  ASSERT_TRUE(s.flush());

  s.clear();
  ASSERT_TRUE(s.open(path));
  EXPECT_EQ(s.getInt("jux_ver3_eula"), 1);
  EXPECT_TRUE(s.getBool("vnewsdialog_hide__3"));
  EXPECT_FLOAT_EQ(s.getFloat("volume"), 0.25f);
  EXPECT_DOUBLE_EQ(s.getDouble("ratio"), 1.0 / 3);
  EXPECT_EQ(s.getString("name"), "ゆうき <&\"> ");
  EXPECT_TRUE(s.has("empty"));
  EXPECT_EQ(s.getString("empty", "x"), "");
  // Kinds are read leniently, and an absent key gives the caller's default.
  EXPECT_EQ(s.getString("jux_ver3_eula"), "1");
  EXPECT_EQ(s.getInt("missing", -4), -4);
  s.remove("name");
  EXPECT_FALSE(s.has("name"));
  EXPECT_EQ(test::readFile(dir.path / "settings.xml").find(".part-"), std::string::npos);
}

TEST(Settings, ADamagedFileReadsAsDefaultsWithOneLoggedError) {
  test::TempDir dir;
  std::string path = (dir.path / "settings.xml").string();
  auto& s = Settings::instance();
  s.open(path);
  s.setInt("ecm_kidou_kaisu", 12);
  ASSERT_TRUE(s.flush());
  std::string good = test::readFile(path);

  const std::string damaged[] = {
      good.substr(0, good.size() / 2),  // cut off half way
      std::string("\x00\x01\x02garbage\xff\xfe", 12),
      "",  // the file is there but holds nothing
      "<other><entry key=\"ecm_kidou_kaisu\">3</entry></other>",
      "<settings><entry key=\"a\">1</entry>",
  };
  for (const auto& bytes : damaged) {
    test::writeFile(path, bytes);
    LogCount logged;
    EXPECT_FALSE(s.open(path));
    EXPECT_EQ(logged.lines, 1);
    EXPECT_EQ(s.getInt("ecm_kidou_kaisu", 5), 5);
    // The store stays usable, and the next flush replaces the damaged file.
    s.setInt("ecm_kidou_kaisu", 2);
    ASSERT_TRUE(s.flush());
    ASSERT_TRUE(s.open(path));
    EXPECT_EQ(s.getInt("ecm_kidou_kaisu"), 2);
  }
}
