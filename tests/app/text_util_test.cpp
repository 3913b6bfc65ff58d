// The common helpers' text and file operations, as tables of cases; broken input stays in bounds and
// failed writes leave the destination alone.
#include <filesystem>
#include <fstream>

#include "app/util/common_util.hpp"
#include "app/util/vutil.hpp"
#include "app_fixture.hpp"
#include "engine/files.hpp"

namespace fs = std::filesystem;
using Fields = std::vector<std::string>;

// Splitting keeps empty fields, so the result has one field more than there are delimiters: "a,,b"
// gives three, and empty text gives a single empty one.
TEST(TextUtil, SplitJoinAndReplace) {
  const std::tuple<std::string, std::string, Fields> splits[] = {
      {"a,,b", ",", {"a", "", "b"}}, {"", ",", {""}},       {"a,", ",", {"a", ""}},
      {",a", ",", {"", "a"}},        {"abc", ",", {"abc"}}, {"a::b", "::", {"a", "b"}},
      {"abc", "", {"abc"}},  // an empty delimiter splits nothing
  };
  for (const auto& [text, delimiter, expected] : splits) {
    // Starts with old content to show that the output is replaced, not appended to.
    Fields out = {"old"};
    VCommonUtil::vec_split(text, delimiter, &out);
    EXPECT_EQ(out, expected) << text << " at " << delimiter;
  }
  // Joining nothing leaves the output as it was, unlike splitting, so a caller that reuses a
  // string has to clear it first.
  std::string joined = "kept";
  VCommonUtil::join({}, ",", &joined);
  EXPECT_EQ(joined, "kept");
  VCommonUtil::join({"one"}, ",", &joined);
  EXPECT_EQ(joined, "one");
  // Empty parts still get their separators, which is why two of them stand side by side here.
  VCommonUtil::join({"a", "", "b"}, "--", &joined);
  EXPECT_EQ(joined, "a----b");
  // Matches are taken from the left without overlap and the result is not scanned again: "aa"
  // becomes "b" and the last "a" stays. An empty search text changes nothing.
  EXPECT_EQ(VCommonUtil::replaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(VCommonUtil::replaceAll("aaa", "", "b"), "aaa");
  std::string replaced;
  VCommonUtil::replace("x\\ny\\n", "\\n", "\n", replaced);
  EXPECT_EQ(replaced, "x\ny\n");
}

// The text follows the map's sorted order, so the entry with the empty key comes first and adds
// nothing but its key separator. Such an entry survives the round trip, while a piece without a
// key separator is skipped.
TEST(TextUtil, MapStringRoundTripsAndSkipsEntriesWithoutSeparator) {
  std::map<std::string, std::string> map{{"b", "2"}, {"a", "1"}, {"", ""}};
  std::string text = VCommonUtil::map2string(map);
  EXPECT_EQ(text, std::string("") + VCommonUtil::kMapKeySeparator + VCommonUtil::kMapEntrySeparator + "a" +
                      VCommonUtil::kMapKeySeparator + "1" + VCommonUtil::kMapEntrySeparator + "b" +
                      VCommonUtil::kMapKeySeparator + "2");
  EXPECT_EQ(VCommonUtil::string2map(text), map);
  EXPECT_EQ(VCommonUtil::map2string({}), "");
  EXPECT_TRUE(VCommonUtil::string2map("").empty());
  EXPECT_TRUE(VCommonUtil::string2map("no separator at all").empty());
  // A second key separator inside an entry ends the value: "v" is kept and "rest" is dropped.
  auto cut = VCommonUtil::string2map(std::string("k") + VCommonUtil::kMapKeySeparator + "v" +
                                     VCommonUtil::kMapKeySeparator + "rest");
  EXPECT_EQ(cut.at("k"), "v");
}

// A whole character becomes one element. A byte that cannot start one, or whose character is cut
// short by the end of the text, becomes an element of its own, so the walk always moves on and
// never reads past the end.
TEST(TextUtil, Utf8WalkStaysInBoundsOnBrokenText) {
  EXPECT_EQ(VCommonUtil::multitext2strlist("あいうa"), (Fields{"あ", "い", "う", "a"}));
  // The explicit length puts the null byte inside the string; the walk stops there, so "cd" is not
  // returned.
  EXPECT_EQ(VCommonUtil::multitext2strlist(std::string("ab\0cd", 5)), (Fields{"a", "b"}));
  // A lone continuation byte, a character cut short at the end, a four-byte lead with one byte after it.
  EXPECT_EQ(VCommonUtil::multitext2strlist("\x80x\xe3\x81"), (Fields{"\x80", "x", "\xe3", "\x81"}));
  EXPECT_EQ(VCommonUtil::multitext2strlist("\xf0\x9f"), (Fields{"\xf0", "\x9f"}));
  // Zero means that the byte cannot start a character, so code stepping by this length must move
  // on by itself. 0xC0 and 0xC1 are refused, while at the upper end 0xF7 still counts as a
  // four-byte lead.
  const std::pair<unsigned char, int> leads[] = {{0x41, 1}, {0x80, 0}, {0xBF, 0}, {0xC0, 0},
                                                 {0xC1, 0}, {0xC2, 2}, {0xE0, 3}, {0xEF, 3},
                                                 {0xF4, 4}, {0xF7, 4}, {0xF8, 0}, {0xFF, 0}};
  for (auto [lead, length] : leads) EXPECT_EQ(VCommonUtil::lenByte(lead), length) << int(lead);
  // Only ASCII letters change. The null byte is dropped from the result but does not end it, as
  // the byte after it is still there.
  EXPECT_EQ(VCommonUtil::str2upper(std::string("abc-xyz\0\xe3", 9)), "ABC-XYZ\xe3");
}

TEST(TextUtil, UrlCoding) {
  // The dot is escaped although "-", "_" and "~" are not, and a space becomes %20. Decoding
  // matches this by leaving "+" as it is.
  EXPECT_EQ(VCommonUtil::urlencode("aZ09-_~. /\xe3"), "aZ09-_~%2E%20%2F%E3");
  EXPECT_EQ(VCommonUtil::urldecode("%41%e3+%4G"), "A\xe3+\x04");  // the G goes with the %
  // With no digits after the percent sign the value is zero, so a null byte is added. Digits that
  // are present but start with no hex digit throw instead.
  EXPECT_EQ(VCommonUtil::urldecode("%"), std::string(1, '\0'));
  EXPECT_EQ(VCommonUtil::hexToChar(""), 0);
  EXPECT_EQ(VCommonUtil::hexToChar("ff"), 0xFF);
  EXPECT_THROW(VCommonUtil::hexToChar("zz"), std::runtime_error);
  EXPECT_THROW(VCommonUtil::urldecode("%zz"), std::runtime_error);
}

// Only versions with one to three dots' worth of fields matter here: two or three fields are
// padded to three numbers of three digits, while one field or four pass through unchanged. Each
// field is read as a leading number, so "0b" and an empty field give 000. Three digits is a
// minimum that includes the sign: 1000 stays whole and -1 becomes -01.
TEST(TextUtil, VersionPaddingAndPaths) {
  const std::pair<const char*, const char*> versions[] = {{"3.1.0", "003.001.000"},
                                                          {"3.10", "003.010.000"},
                                                          {"1.2.3.4", "1.2.3.4"},
                                                          {"7", "7"},
                                                          {"1..3", "001.000.003"},
                                                          {"3.1.0b", "003.001.000"},
                                                          {"1000.0.0", "1000.000.000"},
                                                          {"-1.0.0", "-01.000.000"},
                                                          {"", ""},
                                                          {"2.0.", "002.000.000"}};
  for (auto [in, out] : versions) EXPECT_EQ(VUtil::suppressVersionZero(in), out) << in;
  // One slash at most is removed, and the root stays as it is.
  const std::pair<const char*, const char*> slashes[] = {
      {"/", "/"}, {"/a/", "/a"}, {"/a//", "/a/"}, {"", ""}};
  for (auto [in, out] : slashes) EXPECT_EQ(VUtil::removeLastSlashByPathString(in), out);
  EXPECT_EQ(VCommonUtil::getFileExt("archive.tar.gz"), "gz");
  // A name without a dot comes back whole, so the result alone does not prove that there is an
  // extension.
  EXPECT_EQ(VCommonUtil::getFileExt("README"), "README");
  EXPECT_EQ(VCommonUtil::getFileExt("name."), "");
  // The directory keeps its final slash and the extension its dot, unlike the plain extension
  // lookup above. The names "." and ".." count as base names, but ".profile" is all extension.
  auto info = VCommonUtil::getPathInfo("/data/img/pic.png");
  EXPECT_EQ(info.dirName, "/data/img/");
  EXPECT_EQ(info.baseName, "pic");
  EXPECT_EQ(info.extension, ".png");
  EXPECT_EQ(VCommonUtil::getPathInfo("/data/..").baseName, "..");
  EXPECT_EQ(VCommonUtil::getPathInfo("/data/.").baseName, ".");
  EXPECT_EQ(VCommonUtil::getPathInfo("/data/.profile").extension, ".profile");
  auto dhms = VCommonUtil::getTimestampDHMSWithSecond(86400 + 3600 + 60 + 1);
  EXPECT_EQ(std::tuple(dhms.days, dhms.hours, dhms.minutes, dhms.seconds), std::tuple(1, 1, 1, 1));
  // Negative input is not clamped: the sign carries through to the seconds.
  EXPECT_EQ(VCommonUtil::getTimestampDHMSWithSecond(-1).seconds, -1);
}

// Each failing call is followed by a look at the destination, which must still hold what the last
// successful write put there. Text comes back with a line end that the caller did not pass.
TEST_F(AppTest, FileWritesReportFailureAndLeaveTheDestinationAlone) {
  fs::path dir = root / "files";
  fs::create_directories(dir);
  std::string target = (dir / "t.txt").string();
  EXPECT_TRUE(VCommonUtil::text2FullPath(target, "hello"));
  EXPECT_EQ(VCommonUtil::fullPath2Text(target), "hello\n");
  EXPECT_FALSE(VCommonUtil::text2FullPath((dir / "missing" / "t.txt").string(), "x"));
  engine::Value number(42);
  // Here the value goes into the file: the next read finds 42 in place of the earlier text.
  EXPECT_TRUE(VCommonUtil::fullPath2Value(target, &number));
  EXPECT_EQ(VCommonUtil::fullPath2Text(target), "42\n");

  EXPECT_FALSE(VCommonUtil::fileCopy((dir / "nope").string(), target));
  EXPECT_EQ(VCommonUtil::fullPath2Text(target), "42\n");
  EXPECT_TRUE(VCommonUtil::fileCopy(target, (dir / "copy.txt").string()));
  EXPECT_EQ(VCommonUtil::fullPath2Text((dir / "copy.txt").string()), "42\n");

  // The temporary streams close at the end of their statements, so the data is on disk before the
  // files are joined.
  std::ofstream((dir / "big").string(), std::ios::binary) << std::string(1500, 'a');
  std::ofstream((dir / "small").string(), std::ios::binary) << std::string(10, 'b');
  std::string bonded = (dir / "bonded").string();
  EXPECT_TRUE(VCommonUtil::fileBond({(dir / "big").string(), (dir / "small").string()}, bonded));
  EXPECT_EQ(fs::file_size(bonded), 1510u);
  // The first source can be read and the second is missing. The size staying at 1510 instead of 10
  // shows that a partly joined result does not reach the destination.
  EXPECT_FALSE(VCommonUtil::fileBond({(dir / "small").string(), (dir / "nope").string()}, bonded));
  EXPECT_EQ(fs::file_size(bonded), 1510u);

  auto listed = VCommonUtil::getFileList(dir.string());
  // The listing includes the directory's own "." entry, so callers that want only files have to
  // filter. A directory that does not exist gives an empty list.
  EXPECT_NE(std::find(listed.begin(), listed.end(), "."), listed.end());
  EXPECT_TRUE(VCommonUtil::getFileList((dir / "none").string()).empty());
}
