/*
 * Writes and reads a pack's file list and holds archives and unpacked files against it. text() and
 * parse() are the two directions of one line format, so a change to either must be made in both.
 * checkArchive() works on the zip in memory and collects the accepted files; firstDamaged() takes
 * such a list and compares it with a directory. Both use CRC-32 from zlib, over a whole buffer in
 * one case and piece by piece in the other.
 */
#include "app/loader/pack_manifest.hpp"

#include <fmt/format.h>
#include <zlib.h>

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "app/loader/zip_loader.hpp"
#include "engine/files.hpp"
#include "engine/zip.hpp"

namespace app::manifest {

namespace {

constexpr std::size_t kCrcDigits = 8;

std::uint32_t crcOf(const std::vector<std::uint8_t>& data) {
  // zlib takes the length as a 32-bit count; entries are far smaller than that.
  return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), data.data(), static_cast<uInt>(data.size())));
}

bool isDirectoryEntry(const std::string& name) {
  return !name.empty() && name.back() == '/';
}

// Splits at the first two spaces only, so a name may itself contain spaces. In "6b4f2a1c 10240
// EEK3/images/cat.png" the spaces are at 8 and 14: characters 0 to 7 are the checksum, 9 to 13 the
// size, and the name starts at 15. An empty size or name is refused.
std::optional<File> parseLine(std::string_view line) {
  std::size_t first = line.find(' ');
  if (first != kCrcDigits) return std::nullopt;
  std::size_t second = line.find(' ', first + 1);
  if (second == std::string_view::npos || second == first + 1 || second + 1 >= line.size())
    return std::nullopt;
  File file;
  auto hex = line.substr(0, first);
  auto [crcEnd, crcError] = std::from_chars(hex.data(), hex.data() + hex.size(), file.crc, 16);
  auto digits = line.substr(first + 1, second - first - 1);
  auto [sizeEnd, sizeError] = std::from_chars(digits.data(), digits.data() + digits.size(), file.size);
  // from_chars stops quietly at the first character it cannot use, so the end pointers are
  // compared too: a size of "12x" would otherwise pass as 12.
  if (crcError != std::errc{} || crcEnd != hex.data() + hex.size() || sizeError != std::errc{} ||
      sizeEnd != digits.data() + digits.size())
    return std::nullopt;
  file.name = std::string(line.substr(second + 1));
  return file;
}

}  // namespace

std::string fileName(const std::string& code) {
  return code + ".manifest.txt";
}

std::string text(const std::string& code, const std::vector<File>& files) {
  std::string out = fmt::format("# {} pack manifest: crc32 size name\n", code);
  // Padded to eight digits because parseLine() insists on that width: 0x1a2b is written as
  // 00001a2b.
  for (const File& f : files) out += fmt::format("{:08x} {} {}\n", f.crc, f.size, f.name);
  return out;
}

// One bad line rejects the whole list, while a text with no entries gives an empty list, which is
// not the same as nothing.
std::optional<std::vector<File>> parse(const std::string& text) {
  std::vector<File> files;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // A list saved with CRLF line ends would otherwise carry the '\r' into each file name, and no
    // entry would match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    auto file = parseLine(line);
    if (!file) return std::nullopt;
    files.push_back(std::move(*file));
  }
  return files;
}

// The outcome starts as kDamaged, so the early returns only fill in the error. The file list is
// complete only with kIntact; when a comparison fails it holds just the files accepted before that
// point.
ArchiveCheck checkArchive(const std::string& zipPath, const std::string& code) {
  ArchiveCheck check;
  auto bytes = engine::Files::instance().readBytes(zipPath);
  if (!bytes || bytes->empty()) {
    check.error = "the archive is empty or cannot be read";
    return check;
  }
  auto zip = engine::ZipReader::open(std::move(*bytes), &check.error);
  if (!zip) return check;
  if (zip->names().empty()) {
    check.error = "the archive holds nothing";
    return check;
  }
  // Every entry is read whole: its data must match its own checksum before it is compared with the list.
  std::map<std::string, File> entries;
  std::string listed;
  // Kept apart from the text, since a manifest may be present and empty.
  bool hasList = false;
  const std::string listName = fileName(code);
  for (std::size_t i = 0; i < zip->names().size(); ++i) {
    const std::string& name = zip->names()[i];
    if (isDirectoryEntry(name)) continue;
    std::string why;
    auto data = zip->read(i, &why);
    if (!data) {
      check.error = "entry \"" + name + "\": " + why;
      return check;
    }
    if (name == listName) {
      listed.assign(data->begin(), data->end());
      hasList = true;
      // The manifest is not entered among the files, as it cannot list its own checksum.
      continue;
    }
    entries.emplace(name, File{name, data->size(), crcOf(*data)});
  }

  const auto& allow = zip::allowList();
  if (!hasList) {
    for (auto& [name, file] : entries)
      if (zip::isAccepted(name, allow)) check.files.push_back(file);
    check.outcome = ArchiveCheck::kIntact;
    return check;
  }
  auto wanted = parse(listed);
  if (!wanted) {
    check.error = "the pack's manifest cannot be read";
    return check;
  }
  for (const File& want : *wanted) {
    // What the extraction leaves out never reaches the disk, so it is not looked for there either.
    if (!zip::isAccepted(want.name, allow)) continue;
    auto it = entries.find(want.name);
    if (it == entries.end()) {
      check.outcome = ArchiveCheck::kIncomplete;
      check.error = "\"" + want.name + "\" is missing from the pack";
      return check;
    }
    // Compares name, size and checksum together through File's defaulted operator==.
    if (it->second != want) {
      check.outcome = ArchiveCheck::kIncomplete;
      check.error = "\"" + want.name + "\" is not the file the manifest lists";
      return check;
    }
    check.files.push_back(want);
  }
  check.outcome = ArchiveCheck::kIntact;
  return check;
}

std::optional<std::uint32_t> fileCrc(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  constexpr std::size_t kPiece = 1 << 16;
  std::vector<char> piece(kPiece);
  uLong crc = crc32(0L, Z_NULL, 0);
  while (in) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    auto got = in.gcount();
    // The last read usually comes up short and sets the fail bit, yet its bytes still count:
    // 100000 bytes arrive as 65536 and then 34464. An empty file keeps the starting value.
    if (got > 0) crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(got));
  }
  // Reaching the end also sets the fail bit, so only bad() tells a real read error.
  if (in.bad()) return std::nullopt;
  return static_cast<std::uint32_t>(crc);
}

std::optional<std::string> firstDamaged(const std::string& directory, const std::vector<File>& files,
                                        Compare compare) {
  auto& disk = engine::Files::instance();
  // Sizes first, all of them: a missing file is found without reading the others.
  for (const File& f : files)
    if (disk.fileSize(directory + "/" + f.name) != static_cast<std::int64_t>(f.size)) return f.name;
  if (compare == Compare::kSizes) return std::nullopt;
  // An empty result from fileCrc() never equals a checksum, so a file that cannot be read is
  // reported as damaged.
  for (const File& f : files)
    if (fileCrc(directory + "/" + f.name) != f.crc) return f.name;
  return std::nullopt;
}

}  // namespace app::manifest
