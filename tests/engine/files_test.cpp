/*
 * Exercises the shared Files object on a temporary folder: how names are resolved, how files are
 * written and how directories are made, listed and removed. The fixture saves the search paths and
 * resource root before each test and restores them after it, since they would otherwise carry over
 * into other tests. The last test needs no files and checks which relative paths are accepted as
 * staying inside a folder.
 */
#include "engine/files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_support.hpp"

namespace fs = std::filesystem;
using engine::Files;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Files::instance().searchPaths();
    savedRoot_ = Files::instance().resourceRoot();
  }
  void TearDown() override {
    Files::instance().setSearchPaths(saved_);
    Files::instance().setResourceRoot(savedRoot_);
  }
  test::TempDir dir_;
  std::vector<std::string> saved_;
  std::string savedRoot_;
};

TEST_F(FilesTest, SearchPathsComeBeforeTheResourceRoot) {
  auto& files = Files::instance();
  test::writeFile(dir_.path / "root/plists/a.plist", "root");
  test::writeFile(dir_.path / "root/only_root.txt", "r");
  test::writeFile(dir_.path / "extra/plists/a.plist", "extra");
  files.setResourceRoot((dir_.path / "root").string());
  files.setSearchPaths({});
  // With no search paths the root alone answers. Once "extra" is added its copy of the same name
  // wins, and names it lacks still fall through to the root.
  EXPECT_EQ(files.readText("plists/a.plist").value(), "root");
  files.addSearchPath((dir_.path / "extra").string());
  EXPECT_EQ(files.readText("plists/a.plist").value(), "extra");
  EXPECT_EQ(files.readText("only_root.txt").value(), "r");

  std::string absolute = (dir_.path / "root/only_root.txt").string();
  // An absolute path that exists comes back unchanged, while one that does not gives an empty
  // string, just like an unknown relative name.
  EXPECT_EQ(files.fullPathFor(absolute), absolute);
  EXPECT_EQ(files.fullPathFor("nowhere.txt"), "");
  EXPECT_EQ(files.fullPathFor((dir_.path / "nowhere.txt").string()), "");
  EXPECT_FALSE(files.readBytes("nowhere.txt").has_value());
  EXPECT_TRUE(files.isDirectory("plists"));
  EXPECT_FALSE(files.isDirectory("only_root.txt"));
  EXPECT_EQ(files.fileSize("only_root.txt"), 1);
  // -1 keeps a missing file apart from an empty one, whose size is 0.
  EXPECT_EQ(files.fileSize("nowhere.txt"), -1);
}

TEST_F(FilesTest, WritesReplaceWholeFilesAndLeaveNothingBehind) {
  auto& files = Files::instance();
  std::string path = (dir_.path / "save.xml").string();
  ASSERT_TRUE(files.writeText(path, "first"));
  ASSERT_TRUE(files.writeText(path, "second, longer"));
  EXPECT_EQ(files.readText(path).value(), "second, longer");
  // Listing the whole folder also catches any helper file left beside the target.
  EXPECT_EQ(files.listFiles(dir_.path.string()), std::vector<std::string>{"save.xml"});

  // A write that cannot happen reports it and leaves no file.
  EXPECT_FALSE(files.writeText((dir_.path / "missing/dir/x.txt").string(), "x"));
  // writeText does not create parent directories; a caller has to use makeDirectories first.
  EXPECT_FALSE(fs::exists(dir_.path / "missing"));

  // Binary data with NULs survives.
  const unsigned char bytes[] = {0, 1, 2, 0, 255};
  ASSERT_TRUE(files.writeBytes(path, bytes, sizeof bytes));
  EXPECT_EQ(files.readBytes(path).value(), std::vector<std::uint8_t>(bytes, bytes + sizeof bytes));
}

TEST_F(FilesTest, DirectoriesAreMadeListedAndRemovedWhole) {
  auto& files = Files::instance();
  std::string deep = (dir_.path / "a/b/c").string();
  ASSERT_TRUE(files.makeDirectories(deep));
  EXPECT_TRUE(files.makeDirectories(deep));  // already there
  test::writeFile(dir_.path / "a/b/c/f.txt", "x");
  test::writeFile(dir_.path / "a/z.txt", "x");
  // Only direct children are listed, files and directories alike, by bare name: c and f.txt lie
  // deeper and do not appear.
  EXPECT_EQ(files.listFiles((dir_.path / "a").string()), (std::vector<std::string>{"b", "z.txt"}));
  EXPECT_TRUE(files.listFiles((dir_.path / "none").string()).empty());
  EXPECT_TRUE(files.remove((dir_.path / "a").string()));
  EXPECT_FALSE(fs::exists(dir_.path / "a"));
  EXPECT_TRUE(files.remove((dir_.path / "a").string()));  // nothing there is success
  // A file in the way of a directory.
  test::writeFile(dir_.path / "plain", "x");
  // An existing directory counts as success, as shown above, but an existing file of that name
  // does not.
  EXPECT_FALSE(files.makeDirectories((dir_.path / "plain").string()));
}

TEST(SafeRelativePath, RejectsWhatCouldLeaveTheFolder) {
  struct Case {
    const char* path;
    bool safe;
  };
  // ".." is refused only as a whole path component, so "a..b" passes, yet "img/.." fails even
  // though it would end inside the folder. A backslash separates components too, whatever the
  // platform.
  const Case cases[] = {
      {"img/a.png", true}, {"a..b/c.png", true},   {"./a.png", true},   {"dir/", true},
      {"", false},         {"/etc/passwd", false}, {"../a.png", false}, {"img/../../a", false},
      {"img/..", false},   {"a\\..\\b", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::isSafeRelativePath(c.path), c.safe) << c.path;
  // The explicit length of 3 keeps the NUL and the "b" in the view; built from the bare literal it
  // would stop after "a".
  EXPECT_FALSE(engine::isSafeRelativePath(std::string_view("a\0b", 3)));
}
