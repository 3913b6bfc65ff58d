/*
 * Packs entries with minizip's writer and reads them back from memory through ZipReader. One test
 * checks names, order and contents, the other damages the bytes and expects failures. Both open
 * and read report failure as an empty optional, with the reason in the string the caller passes.
 * Opening needs only an intact directory, so damage to an entry's data shows up when that entry is
 * read.
 */
#include "engine/zip.hpp"

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include "engine/files.hpp"
#include "test_support.hpp"

using engine::ZipReader;

namespace {

struct Entry {
  std::string name;
  std::string data;
  int method;  // Z_DEFLATED or 0 (stored)
};

// Builds an archive with the library's writer, as a packer would, and returns its bytes.
std::vector<std::uint8_t> makeArchive(const std::vector<Entry>& entries) {
  test::TempDir dir;
  std::string path = (dir.path / "pack.zip").string();
  zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  EXPECT_NE(zf, nullptr);
  for (const auto& e : entries) {
    zip_fileinfo info{};
    EXPECT_EQ(zipOpenNewFileInZip64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, e.method,
                                    Z_DEFAULT_COMPRESSION, 0),
              ZIP_OK);
    // An empty entry, such as a folder, is just opened and closed, which leaves it in the archive
    // with size 0.
    if (!e.data.empty()) {
      EXPECT_EQ(zipWriteInFileInZip(zf, e.data.data(), static_cast<unsigned>(e.data.size())), ZIP_OK);
    }
    zipCloseFileInZip(zf);
  }
  // The central directory is written on closing, so the file is no complete archive before this.
  // It must also be read before dir goes out of scope and deletes it.
  zipClose(zf, nullptr);
  return engine::Files::instance().readBytes(path).value();
}

std::string text(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Bytes that barely compress, so that the compressed data is as long as the entry.
std::string noise(std::size_t n) {
  std::string s(n, '\0');
  std::uint32_t x = 12345;
  // Takes the top byte of a generator whose unsigned state wraps modulo 2^32. The fixed seed
  // yields the same bytes on every run.
  for (auto& c : s) c = static_cast<char>((x = x * 1103515245 + 12345) >> 24);
  return s;
}

}  // namespace

TEST(Zip, NamesInArchiveOrderAndEntriesByNameOrIndex) {
  const std::vector<Entry> entries = {
      {"img/", "", 0},
      {"img/a.png", noise(100000), Z_DEFLATED},
      {"img/readme", "stored text", 0},
      {"__junk/img/._a.png", "junk", Z_DEFLATED},
      {"empty.txt", "", Z_DEFLATED},
      {"どうぶつ/いぬ.mp3", "wan", Z_DEFLATED},
  };
  std::string error;
  auto zip = ZipReader::open(makeArchive(entries), &error);
  ASSERT_TRUE(zip.has_value()) << error;
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  EXPECT_EQ(zip->names(), names);
  // Indexes follow archive order, folder and empty entries included, so i means the same entry on
  // both sides.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto data = zip->read(i, &error);
    ASSERT_TRUE(data.has_value()) << entries[i].name << ": " << error;
    EXPECT_EQ(text(*data), entries[i].data);
  }
  EXPECT_EQ(text(zip->read("img/readme").value()), "stored text");
  EXPECT_FALSE(zip->read("img/missing.png", &error).has_value());
  // The entry count is the first index past the end.
  EXPECT_FALSE(zip->read(entries.size()).has_value());

  // An archive without entries is valid, unlike the zero-length input in the next test.
  auto none = ZipReader::open(makeArchive({}));
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->names().empty());
}

TEST(Zip, HostileArchivesAreErrorsNotCrashes) {
  std::vector<std::uint8_t> good = makeArchive({{"a.png", noise(50000), Z_DEFLATED}, {"b.txt", "bee", 0}});
  std::string error;

  // Nothing that is no archive opens.
  std::vector<std::vector<std::uint8_t>> garbage = {{}, {'P', 'K'}, std::vector<std::uint8_t>(4096, 0xAB)};
  // Each cut loses the end record, which fills the last 22 bytes of an archive without a comment.
  // Dropping 10 bytes already breaks it.
  for (std::size_t cut : {good.size() / 2, good.size() - 10, std::size_t{30}})
    garbage.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
  for (auto& bytes : garbage) {
    // Cleared each time so that every input has to produce its own message.
    error.clear();
    EXPECT_FALSE(ZipReader::open(bytes, &error).has_value()) << bytes.size();
    EXPECT_FALSE(error.empty());
  }

  // Damaged compressed data: the directory reads, the entry does not.
  auto flipped = good;
  // The first entry's header and name take far fewer than 200 bytes and its data runs to about
  // 50000, so these 60 bytes lie inside the compressed stream. The directory and b.txt stay
  // intact.
  for (std::size_t i = 200; i < 260; ++i) flipped[i] ^= 0x5A;
  auto zip = ZipReader::open(flipped, &error);
  ASSERT_TRUE(zip.has_value()) << error;
  EXPECT_FALSE(zip->read("a.png", &error).has_value());
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(text(zip->read("b.txt").value()), "bee");

  // A stored entry whose bytes changed fails its checksum.
  std::vector<std::uint8_t> stored = makeArchive({{"s.txt", "checksummed", 0}});
  auto at = std::search(stored.begin(), stored.end(), std::begin("checksummed"), std::end("checksummed") - 1);
  ASSERT_NE(at, stored.end());
  *at = 'C';
  auto storedZip = ZipReader::open(stored);
  ASSERT_TRUE(storedZip.has_value());
  // Stored data has no compressed stream that could fail to decode, so only the checksum can
  // reveal the changed letter.
  EXPECT_FALSE(storedZip->read("s.txt", &error).has_value());
  EXPECT_EQ(error, "checksum mismatch");

  // An entry that claims to be larger than it is.
  std::vector<std::uint8_t> lying = makeArchive({{"l.txt", "short", 0}});
  // Patch the uncompressed size (offset 22 of the local header, 24 of the central one) to 1000.
  for (std::size_t i = 0; i + 4 < lying.size(); ++i) {
    // Sizes are little-endian: 0xE8 + 3 * 256 = 1000. The two upper bytes are already 0, because
    // the real size is 5. Both headers get the same claim, so they still agree with each other.
    if (lying[i] == 'P' && lying[i + 1] == 'K' && lying[i + 2] == 1 && lying[i + 3] == 2)
      lying[i + 24] = 0xE8, lying[i + 25] = 3;
    if (lying[i] == 'P' && lying[i + 1] == 'K' && lying[i + 2] == 3 && lying[i + 3] == 4)
      lying[i + 22] = 0xE8, lying[i + 23] = 3;
  }
  auto lyingZip = ZipReader::open(lying);
  ASSERT_TRUE(lyingZip.has_value());
  EXPECT_FALSE(lyingZip->read("l.txt").has_value());
}
