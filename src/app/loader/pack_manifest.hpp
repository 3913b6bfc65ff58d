// What a content pack holds, file by file: every file it lists with its size and checksum. The builder
// puts one manifest into each pack ("<code>.manifest.txt" at the archive's top); the download checks a
// pack against it before recording the pack, writes it beside the versions file once the pack is
// unpacked, and reads it back at the next start to find files that went missing since.
//
//     # EEK3 pack manifest: crc32 size name
//     6b4f2a1c 10240 EEK3/images/cat.png
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app::manifest {

struct File {
  std::string name;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
  friend bool operator==(const File&, const File&) = default;
};

// The manifest's entry name in the pack of `code`, and its file name beside the versions file.
std::string fileName(const std::string& code);

std::string text(const std::string& code, const std::vector<File>& files);
// Nothing when a line is not "crc size name" (comments and blank lines are skipped).
std::optional<std::vector<File>> parse(const std::string& text);

struct ArchiveCheck {
  enum Outcome {
    kIntact,      // every listed file is there with its size and checksum
    kDamaged,     // no readable archive, or an entry's data fails its own checksum
    kIncomplete,  // a file the manifest lists is missing or differs
  };
  Outcome outcome = kDamaged;
  // The files that unpacking writes (those the extraction accepts), as they must end up on disk.
  std::vector<File> files;
  std::string error;
};
// Reads the whole archive, checks each entry against its checksum and the pack's manifest against the
// entries. A pack without a manifest is checked against its own directory alone.
ArchiveCheck checkArchive(const std::string& zipPath, const std::string& code);

// How closely the files on disk are compared with the list: their sizes alone (right after unpacking
// the archive's checked data), or their whole contents against the checksums (a file garbled in place
// keeps its size).
enum class Compare { kSizes, kContents };
// The first listed file under `directory` that is missing, unreadable or not the listed one, or nothing
// when all are in place.
std::optional<std::string> firstDamaged(const std::string& directory, const std::vector<File>& files,
                                        Compare compare = Compare::kSizes);
// The CRC-32 of a whole file, read in pieces; nothing when it cannot be read.
std::optional<std::uint32_t> fileCrc(const std::string& path);

}  // namespace app::manifest
