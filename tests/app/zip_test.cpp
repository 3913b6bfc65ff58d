// Unpacking archives built here with minizip: which entries are written, that hostile entries write
// nothing (inside or outside the destination), and that damaged archives are failures on both paths.
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "app/loader/pack_manifest.hpp"
#include "app/loader/zip_loader.hpp"
#include "app/util/common_util.hpp"
#include "app_fixture.hpp"
#include "engine/files.hpp"
#include "engine/tasks.hpp"

namespace fs = std::filesystem;

namespace {

// A name ending in a slash with no data stands for a directory. For a link the data holds the
// target path, as symbolic links are stored in zip archives.
struct ZipEntry {
  std::string name, data;
  bool link = false;
};

// The ASSERT macros leave this helper alone, not the test that called it, so after a failure here
// the test runs on with a missing or half-written archive.
void buildZip(const fs::path& path, const std::vector<ZipEntry>& entries, const char* comment = nullptr) {
  zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zf, nullptr);
  for (const auto& e : entries) {
    zip_fileinfo info{};
    uLong madeBy = 0;
    if (e.link) {
      // The Unix file mode sits in the upper 16 bits of the external attributes: S_IFLNK | 0777 is
      // 0xA1FF, stored as 0xA1FF0000.
      info.external_fa = static_cast<uLong>(S_IFLNK | 0777) << 16;
      // The high byte 3 names Unix as the creating system and the low byte 20 means zip version
      // 2.0. Without the Unix mark a reader has no reason to take the attribute bits above for a
      // file mode.
      madeBy = (3u << 8) | 20u;
    }
    ASSERT_EQ(zipOpenNewFileInZip4(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                   nullptr, 0, madeBy, 0),
              ZIP_OK);
    if (!e.data.empty()) zipWriteInFileInZip(zf, e.data.data(), static_cast<unsigned>(e.data.size()));
    zipCloseFileInZip(zf);
  }
  zipClose(zf, comment);
}

// Directories get a trailing slash so that an empty one still shows and can't be mistaken for a
// file. The sort is needed because directory iteration has no fixed order; it goes by byte value,
// so "SOUND.MP3" comes before "deep/". A missing directory gives an empty list.
std::vector<std::string> filesUnder(const fs::path& dir) {
  std::vector<std::string> found;
  if (!fs::exists(dir)) return found;
  for (auto& e : fs::recursive_directory_iterator(dir))
    found.push_back(fs::relative(e.path(), dir).string() + (e.is_directory() ? "/" : ""));
  std::sort(found.begin(), found.end());
  return found;
}

struct Listener : engine::Ref {
  std::vector<std::string> heard;
  std::vector<float> progress;
  void done(engine::Ref*) { heard.push_back("complete"); }
  void failed(engine::Ref*) { heard.push_back("error"); }
  void step(float p) { progress.push_back(p); }
};

}  // namespace

class ZipTest : public AppTest {
 protected:
  fs::path work() const { return root / "work"; }
  fs::path dest() const { return work() / "dest"; }
  fs::path archive(const std::string& name) const { return work() / (name + ".zip"); }

  // Both ways of unpacking: the loader's own thread, and the background queues with the main thread's
  // listener.
  std::string unpackBothWays(const fs::path& zip, std::vector<std::string>& syncFiles,
                             std::vector<std::string>& asyncFiles) {
    // One listener hears both runs, so heard[0] belongs to the synchronous run and heard[1] to the
    // asynchronous one.
    auto listener = engine::make<Listener>();
    auto loader = VZipLoader::create(listener.get());
    loader->setCompleteEventListener(&Listener::done);
    loader->setErrorEventListener(&Listener::failed);
    bool syncOk = loader->zipload(zip.string(), dest().string());
    // The listing starts at work(), one level above the destination, so an entry that climbs out
    // of dest() shows up too. Removing dest() afterwards keeps the first run's files from passing
    // for the second's.
    syncFiles = filesUnder(work());
    fs::remove_all(dest());
    loader->ziploadAsync(zip.string(), dest().string());
    // The result must have reached the listener by the time waitIdle returns, since the files and
    // the count are read straight after it.
    engine::TaskPool::instance().waitIdle();
    asyncFiles = filesUnder(work());
    fs::remove_all(dest());
    EXPECT_EQ(listener->heard.size(), 2u);
    // The part before the slash is the return value of zipload, the part after it the event of the
    // asynchronous run, as in "ok/complete". EXPECT_EQ above doesn't stop the function, so the
    // size is tested again before heard[1] is read.
    return std::string(syncOk ? "ok" : "failed") + "/" +
           (listener->heard.size() == 2 ? listener->heard[1] : "?");
  }
};

TEST_F(ZipTest, AcceptedEntriesAreWrittenWithTheirDirectoriesEvenWithoutDirectoryEntries) {
  fs::create_directories(work());
  buildZip(archive("pack"), {{"img/", ""},
                             {"img/a.png", "A"},
                             {"img/readme", "no extension"},
                             {"__MACOSX/img/._a.png", "dot file"},
                             {"SOUND.MP3", "S"},
                             {"x.tar.gz", "gz"},
                             {"._top.png", "top-level dot file"},
                             {"deep/er/still/b.plist", "no directory entry before it"}});
  std::vector<std::string> sync, async;
  EXPECT_EQ(unpackBothWays(archive("pack"), sync, async), "ok/complete");
  // Three entries are left out: img/readme has no extension, __MACOSX/img/._a.png has a dot file's
  // name inside a directory, and x.tar.gz is not accepted. The top-level ._top.png is written,
  // because the dot rule looks at the character after a slash. SOUND.MP3 passes since extensions
  // are compared in lower case.
  const std::vector<std::string> expected = {"dest/",
                                             "dest/._top.png",
                                             "dest/SOUND.MP3",
                                             "dest/deep/",
                                             "dest/deep/er/",
                                             "dest/deep/er/still/",
                                             "dest/deep/er/still/b.plist",
                                             "dest/img/",
                                             "dest/img/a.png",
                                             "pack.zip"};
  EXPECT_EQ(sync, expected);
  EXPECT_EQ(async, expected);
  std::ifstream in(dest().parent_path() / "pack.zip");
  EXPECT_TRUE(in.good());
}

TEST_F(ZipTest, HostileEntriesRefuseTheWholeArchiveAndWriteNothing) {
  // Seen from dest(), both "../x.png" and "img/../../x.png" would land in work(), and the absolute
  // path points there as well, so the listing of work() would catch them. The backslash entry is
  // an ordinary file name on POSIX systems but must be refused all the same.
  const std::vector<std::pair<const char*, ZipEntry>> hostile = {
      {"parent", {"../x.png", "escaped"}},
      {"deeper-parent", {"img/../../x.png", "escaped"}},
      {"absolute", {(root / "work" / "abs.png").string(), "absolute"}},
      {"link", {"img/link.png", "/etc", true}},
      {"backslash", {"..\\x.png", "escaped"}},
  };
  for (const auto& [label, bad] : hostile) {
    fs::remove_all(work());
    fs::create_directories(work());
    // The bad entry sits between two good ones. As img/a.png comes before it, an unpacker that
    // wrote entries while still checking the rest would leave that file behind.
    buildZip(archive(label), {{"img/a.png", "fine"}, bad, {"img/b.png", "fine"}});
    std::vector<std::string> sync, async;
    EXPECT_EQ(unpackBothWays(archive(label), sync, async), "failed/error") << label;
    const std::vector<std::string> onlyTheArchive = {std::string(label) + ".zip"};
    EXPECT_EQ(sync, onlyTheArchive) << label;
    EXPECT_EQ(async, onlyTheArchive) << label;
    // This looks one level above work(), which the listings don't cover.
    EXPECT_FALSE(fs::exists(root / "x.png")) << label;
  }
}

TEST_F(ZipTest, DamagedArchivesAreFailuresThatWriteNothing) {
  fs::create_directories(work());
  std::string big(200000, 'z');
  // 7919 leaves 15 when divided by 26, so the text runs a, p, e, t and so on and repeats after 26
  // letters. The data is the same on each run, with no random source.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + (i * 7919) % 26);
  buildZip(archive("whole"), {{"img/a.png", big}, {"img/b.png", big}});
  auto bytes = *engine::Files::instance().readBytes(archive("whole").string());

  // Cut short, and with a flipped byte in the first entry's data (the directory at the end intact).
  std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + bytes.size() / 2);
  auto flipped = bytes;
  // The local header takes 30 bytes plus 9 for "img/a.png", so offset 200 lies beyond it. XOR with
  // a value other than zero is certain to change the byte.
  flipped[200] ^= 0x5A;
  const std::pair<const char*, std::vector<std::uint8_t>> damaged[] = {{"truncated", cut},
                                                                       {"corrupt", flipped}};
  for (const auto& [label, data] : damaged) {
    fs::remove_all(dest());
    ASSERT_TRUE(engine::Files::instance().writeBytes(archive(label).string(), data.data(), data.size()));
    std::vector<std::string> sync, async;
    EXPECT_EQ(unpackBothWays(archive(label), sync, async), "failed/error") << label;
    // The archives of earlier rounds stay in work(), so the listing can't be compared as a whole.
    // rfind with position 0 tests for a prefix, and no archive here has a name that starts with
    // "dest".
    EXPECT_TRUE(std::none_of(sync.begin(), sync.end(), [](auto& f) { return f.rfind("dest", 0) == 0; }))
        << label;
    EXPECT_TRUE(std::none_of(async.begin(), async.end(), [](auto& f) { return f.rfind("dest", 0) == 0; }))
        << label;
  }
  // A file that is no archive at all, and one that is missing.
  ASSERT_TRUE(engine::Files::instance().writeText(archive("text").string(), "not a zip"));
  std::vector<std::string> sync, async;
  EXPECT_EQ(unpackBothWays(archive("text"), sync, async), "failed/error");
  EXPECT_EQ(unpackBothWays(archive("missing"), sync, async), "failed/error");
}

TEST_F(ZipTest, ProgressRisesInWholeStepsAndAnEmptyDestinationMeansBesideTheArchive) {
  fs::create_directories(work());
  std::vector<ZipEntry> eight;
  for (int i = 0; i < 8; ++i) eight.push_back({"f" + std::to_string(i) + ".txt", "x"});
  buildZip(archive("eight"), eight);
  auto listener = engine::make<Listener>();
  auto loader = VZipLoader::create(listener.get());
  loader->setProgressEventListener(&Listener::step);
  EXPECT_TRUE(loader->zipload(archive("eight").string(), ""));
  // Progress is the finished share in percent, cut to a whole number: 1 of 8 is 12.5 and reported
  // as 12, 7 of 8 is 87.5 and reported as 87. Neither 0 nor 100 is reported; the end is left to
  // the complete event.
  EXPECT_EQ(listener->progress, (std::vector<float>{12, 25, 37, 50, 62, 75, 87}));
  EXPECT_TRUE(fs::exists(work() / "f7.txt"));

  // An archive of no entries unpacks with true, with or without a comment.
  for (const char* comment : {static_cast<const char*>(nullptr), "packed for nobody"}) {
    // An archive without entries is just the 22-byte end record. A comment follows that record and
    // moves it away from the end of the file, so a reader has to search backwards for it. The
    // second round overwrites the first archive.
    buildZip(archive("empty"), {}, comment);
    EXPECT_TRUE(loader->zipload(archive("empty").string(), dest().string())) << comment;
    // Two flags tell a callback that never ran from one that ran with false.
    bool called = false, result = false;
    VCommonUtil::asyncUnzip(
        archive("empty").string(), dest().string(), [&](bool ok) { called = true, result = ok; }, true);
    engine::TaskPool::instance().waitIdle();
    EXPECT_TRUE(called);
    EXPECT_TRUE(result) << comment;
  }
}

TEST_F(ZipTest, AnArchiveNamedWithoutADirectoryUnpacksBesideItself) {
  fs::create_directories(work());
  buildZip(archive("bare"), {{"bare_sync.txt", "s"}});
  buildZip(archive("bare_async"), {{"bare_async.txt", "a"}});
  fs::path before = fs::current_path();
  // The working directory belongs to the whole process, background threads included. It may be put
  // back only after waitIdle, or the asynchronous run could resolve "bare_async.zip" against the
  // wrong directory.
  fs::current_path(work());
  auto listener = engine::make<Listener>();
  auto loader = VZipLoader::create(listener.get());
  loader->setCompleteEventListener(&Listener::done);
  loader->setErrorEventListener(&Listener::failed);
  bool ok = loader->zipload("bare.zip", "");
  loader->ziploadAsync("bare_async.zip", "");
  engine::TaskPool::instance().waitIdle();
  fs::current_path(before);
  EXPECT_TRUE(ok);
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"complete", "complete"}));
  EXPECT_TRUE(fs::exists(work() / "bare_sync.txt"));
  EXPECT_TRUE(fs::exists(work() / "bare_async.txt"));
  // The directory of "bare.zip" is the empty string. Joining it to an entry name with a slash
  // would give "/bare_sync.txt", a file in the root directory.
  EXPECT_FALSE(fs::exists("/bare_sync.txt"));
  EXPECT_FALSE(fs::exists("/bare_async.txt"));
}

TEST_F(ZipTest, WithoutTheAllowListEveryFileIsWrittenAndAFailedWriteIsReported) {
  fs::create_directories(work());
  // The allow-list would drop both names, Makefile for its missing extension and img/.hidden for
  // the dot after the slash. The last argument, false, turns the list off.
  buildZip(archive("all"), {{"Makefile", "m"}, {"img/.hidden", "h"}});
  bool result = false;
  VCommonUtil::asyncUnzip(
      archive("all").string(), dest().string(), [&](bool ok) { result = ok; }, false);
  engine::TaskPool::instance().waitIdle();
  EXPECT_TRUE(result);
  EXPECT_TRUE(fs::exists(dest() / "Makefile"));
  EXPECT_TRUE(fs::exists(dest() / "img/.hidden"));

  // A destination that is a file: nothing can be written under it.
  fs::remove_all(dest());
  // The temporary stream closes at the end of this statement, so the file is in place before the
  // unpacking starts.
  std::ofstream(dest()) << "in the way";
  // Starting from true means the final check holds only if the callback ran and reported false.
  result = true;
  VCommonUtil::asyncUnzip(
      archive("all").string(), dest().string(), [&](bool ok) { result = ok; }, false);
  engine::TaskPool::instance().waitIdle();
  EXPECT_FALSE(result);
}

// A manifest lists what unpacking writes: a listed file that the extraction leaves out (not on the
// allow-list) is not looked for, and the files to be found on disk are the others.
TEST_F(ZipTest, APackIsCheckedOnlyForTheListedFilesThatUnpackingWrites) {
  using namespace app::manifest;
  auto crcOf = [](const std::string& s) {
    return static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(s.data()), uInt(s.size())));
  };
  fs::create_directories(work());
  // EEK/notes.json is not in the archive, and its size and checksum are made up. The check still
  // finds the pack intact, because unpacking would not write that file anyway.
  std::vector<File> listed = {{"EEK/images/a.png", 2, crcOf("aa")}, {"EEK/notes.json", 5, 1}};
  buildZip(archive("EEK"), {{"EEK/images/a.png", "aa"}, {"EEK.manifest.txt", text("EEK", listed)}});
  auto check = checkArchive(archive("EEK").string(), "EEK");
  EXPECT_EQ(check.outcome, ArchiveCheck::kIntact) << check.error;
  EXPECT_EQ(check.files, std::vector<File>{listed[0]});
  // Nothing has been unpacked yet, and a missing file counts as damaged, so the first file on the
  // list is named. After unpacking the same call finds nothing.
  EXPECT_EQ(firstDamaged(dest().string(), check.files), "EEK/images/a.png");
  ASSERT_TRUE(app::zip::unpack(archive("EEK").string(), dest().string(), true, {}, nullptr));
  EXPECT_EQ(firstDamaged(dest().string(), check.files), std::nullopt);
}

TEST(PackManifest, ReadsBackWhatItWritesAndRefusesMalformedLines) {
  using namespace app::manifest;
  // The second entry has a space in its name, so the name must run to the end of the line, and its
  // zero size and checksum must be read as valid values.
  std::vector<File> files = {{"EEK/images/a.png", 10, 0xdeadbeef}, {"EEK/sounds/b c.mp3", 0, 0}};
  EXPECT_EQ(parse(text("EEK", files)), files);
  // Comments and blank lines give an empty list, which is not the same as the nullopt of a
  // malformed line.
  EXPECT_EQ(parse("# a comment\n\n"), std::vector<File>{});
  // In order: no size separator and name, an empty name, an empty size, a size that is no number,
  // checksums of 4 and 10 digits instead of 8, one that is not hexadecimal, and a negative size.
  for (const char* bad : {"deadbeef 10", "deadbeef 10 ", "deadbeef  a.png", "deadbeef x a.png",
                          "dead 10 a.png", "deadbeefff 10 a.png", "zzzzzzzz 10 a.png", "deadbeef -1 a.png"})
    EXPECT_EQ(parse(bad), std::nullopt) << bad;
}

TEST(ZipRules, ExtensionsAndInitials) {
  using namespace app::zip;
  EXPECT_EQ(allowList().size(), 36u);
  EXPECT_EQ(extensionOf("a/b.PNG"), "png");
  // The extension is whatever follows the last dot of the whole path, even when that dot belongs
  // to a directory.
  EXPECT_EQ(extensionOf("dir.d/file"), "d/file");
  EXPECT_EQ(extensionOf("Makefile"), "");
  // The initial is the first character after the last slash. Without a slash it is empty, which is
  // why "._a.png" is accepted at the top level and refused inside img/.
  EXPECT_EQ(initialOf("img/._a.png"), ".");
  EXPECT_EQ(initialOf("._a.png"), "");
  EXPECT_TRUE(isAccepted("._a.png", allowList()));
  EXPECT_FALSE(isAccepted("img/._a.png", allowList()));
  EXPECT_FALSE(isAccepted("x.tar.gz", allowList()));
  EXPECT_EQ(archiveDirectory("/data/x/apps_resource/EEK.zip"), "/data/x/apps_resource");
  EXPECT_EQ(archiveDirectory("EEK.zip"), "");
}
