/*
 * Unpacks zip archives through minizip in two stages. Every entry is first listed and checked and
 * the accepted data is read into memory; only then are directories made and files written. The
 * blocking path does both stages on the calling thread, while the asynchronous one reads on the
 * "other" queue and writes on "IO". VZipLoader wraps both and reports to one of its two listeners.
 */
#include "app/loader/zip_loader.hpp"

#include <sys/stat.h>
#include <unzip.h>

#include <algorithm>
#include <memory>

#include "app/util/common_util.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/tasks.hpp"

namespace app::zip {

// Extensions are listed in lower case and without the dot, because extensionOf lowers a name's
// extension before isAccepted compares it.
const std::vector<std::string>& allowList() {
  static const std::vector<std::string> list = {
      "png",  "jpg",  "jpeg",  "bmp", "gif",  "htm",  "html", "xml",  "txt", "plist", "csv", "tsv",
      "wav",  "wave", "mp3",   "ogg", "caf",  "aac",  "m4v",  "mp4",  "mov", "avi",   "ts",  "tmx",
      "ccbi", "dat",  "pvrtc", "db",  "ssae", "ssce", "sspj", "ssbp", "mtl", "obj",   "zip", "hogehoge"};
  return list;
}

// "img/A.PNG" gives "png". The split ignores "/", so "v1.2/readme" gives "2/readme", which matches
// nothing on the list.
std::string extensionOf(const std::string& name) {
  std::vector<std::string> pieces;
  VCommonUtil::vec_split(name, ".", &pieces);
  return pieces.size() >= 2 ? VCommonUtil::str2lower(pieces.back()) : std::string();
}

std::string initialOf(const std::string& name) {
  std::vector<std::string> pieces;
  VCommonUtil::vec_split(name, "/", &pieces);
  if (pieces.size() < 2 || pieces.back().empty()) return {};
  return pieces.back().substr(0, 1);
}

bool isAccepted(const std::string& name, const std::vector<std::string>& list) {
  // An empty list means no filter at all: the return comes before the dot-name test, so that test
  // is skipped too.
  if (list.empty()) return true;
  std::string ext = extensionOf(name);
  bool listed = !ext.empty() && std::find(list.begin(), list.end(), ext) != list.end();
  return listed && initialOf(name) != ".";
}

std::string unsafeReason(const Entry& entry) {
  if (entry.link) return "a link";
  std::string path = entry.name;
  // Directory entries end in "/", which is taken off so that the path check sees a plain path.
  if (entry.directory && !path.empty() && path.back() == '/') path.pop_back();
  if (!engine::isSafeRelativePath(path)) return "a path outside the destination";
  return {};
}

// "packs/a.zip" gives "packs". writeFile also uses this to find the parent directory of a file it
// is about to write.
std::string archiveDirectory(const std::string& zipPath) {
  std::vector<std::string> pieces;
  VCommonUtil::vec_split(zipPath, "/", &pieces);
  if (pieces.size() < 2) return {};
  pieces.pop_back();
  std::string dir;
  VCommonUtil::vec_join(&pieces, "/", &dir);
  return dir;
}

std::string besideArchive(const std::string& zipPath) {
  // A path without "/" names an archive of the working directory (or of the search paths, which the
  // reader looks through too): never the file system's root, which an empty directory would give.
  std::string resolved = engine::Files::instance().fullPathFor(zipPath);
  const std::string& path = resolved.empty() ? zipPath : resolved;
  if (path.find('/') == std::string::npos) return ".";
  return archiveDirectory(path);
}

namespace {

constexpr std::size_t kNameBuffer = 2048;
constexpr std::size_t kChunk = 4096;
constexpr int kUnixHost = 3;

// One archive opened with minizip, closed on every way out.
class Archive {
 public:
  // unzOpen64 gives null when it cannot open the archive, so callers must test get() before using
  // it.
  explicit Archive(const std::string& path) : file_(unzOpen64(path.c_str())) {}
  ~Archive() {
    if (file_) unzClose(file_);
  }
  // A copy would close the same minizip handle twice.
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  unzFile get() const { return file_; }

 private:
  unzFile file_;
};

bool currentEntry(unzFile file, Entry& entry, std::string* error) {
  unz_file_info64 info{};
  // minizip adds no terminator to a name that fills the buffer; the extra zeroed byte ends the
  // string in that case.
  char name[kNameBuffer + 1] = {};
  if (unzGetCurrentFileInfo64(file, &info, name, kNameBuffer, nullptr, 0, nullptr, 0) != UNZ_OK) {
    *error = "an entry's header cannot be read";
    return false;
  }
  entry.name = name;
  entry.directory = !entry.name.empty() && entry.name.back() == '/';
  // Archives made on Unix keep the file mode in the upper 16 bits of the external attributes:
  // 0xA1FF0000 gives 0xA1FF, whose type bits 0xA000 mark a symbolic link.
  unsigned mode = static_cast<unsigned>(info.external_fa >> 16);
  // The high byte of the version field names the system that made the entry, so 0x031E gives 3.
  // For other systems the upper bits are no Unix mode and are not read as one.
  entry.link = (info.version >> 8) == kUnixHost && (mode & S_IFMT) == S_IFLNK;
  return true;
}

// Every entry, with the archive refused whole when one of them is unsafe.
bool listEntries(unzFile file, std::vector<Entry>& entries, std::string* error) {
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(file, &global) != UNZ_OK) {
    *error = "the archive's directory cannot be read";
    return false;
  }
  if (global.number_entry == 0) return true;
  if (unzGoToFirstFile(file) != UNZ_OK) {
    *error = "the archive's first entry cannot be found";
    return false;
  }
  for (std::uint64_t i = 0; i < global.number_entry; ++i) {
    Entry entry;
    if (!currentEntry(file, entry, error)) return false;
    if (auto why = unsafeReason(entry); !why.empty()) {
      *error = "entry \"" + entry.name + "\" is " + why;
      return false;
    }
    // The order must stay that of the archive, since readAll walks minizip's cursor and this list
    // side by side.
    entries.push_back(std::move(entry));
    // The cursor moves only while another entry is left: minizip returns an error code past the
    // last one, which would look like a broken archive here.
    if (i + 1 < global.number_entry && unzGoToNextFile(file) != UNZ_OK) {
      *error = "the archive's entries cannot be walked";
      return false;
    }
  }
  return true;
}

// The current entry's data, checked against its checksum.
bool readCurrent(unzFile file, std::vector<std::uint8_t>& data, std::string* error) {
  // Bytes are appended, so data must be empty on entry.
  if (unzOpenCurrentFile(file) != UNZ_OK) {
    *error = "an entry cannot be opened";
    return false;
  }
  std::uint8_t chunk[kChunk];
  int n;
  while ((n = unzReadCurrentFile(file, chunk, kChunk)) > 0) data.insert(data.end(), chunk, chunk + n);
  // minizip compares the checksum when a fully read entry is closed, so this result matters as
  // much as the last read's: zero from the read means only that the data ended.
  int closed = unzCloseCurrentFile(file);
  if (n < 0 || closed != UNZ_OK) {
    *error = "an entry's data is damaged";
    return false;
  }
  return true;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& data) {
  auto& files = engine::Files::instance();
  // The parent directory is made here because an archive may hold "a/b.png" without an entry for
  // "a/".
  std::string dir = archiveDirectory(path);
  if (!dir.empty() && !files.makeDirectories(dir)) return false;
  return files.writeBytes(path, data.data(), data.size());
}

// Reads every entry that will be written: nothing reaches the disk from a damaged archive.
struct Unpacked {
  std::vector<std::string> directories;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
};

// An archive of no entries is only its end record (22 bytes and the archive's comment, if any); minizip
// declines to open one. The record is looked for where it must stand: its comment runs to the file's end.
bool isEmptyArchive(const std::string& zipPath) {
  // The comment's length is a 16-bit field, so the record can start at most 0xFFFF bytes before
  // the last place where it would fit.
  constexpr std::size_t kEndRecord = 22, kLongestComment = 0xFFFF;
  auto bytes = engine::Files::instance().readBytes(zipPath);
  if (!bytes || bytes->size() < kEndRecord) return false;
  const auto& b = *bytes;
  std::size_t last = b.size() - kEndRecord;
  std::size_t first = last > kLongestComment ? last - kLongestComment : 0;
  // The index drops inside the condition, so the body sees last down to first, and an unsigned
  // index can stop at 0 without wrapping. A 22-byte file is tested at position 0 only.
  for (std::size_t at = last + 1; at-- > first;) {
    const std::uint8_t* r = b.data() + at;
    bool signature = r[0] == 'P' && r[1] == 'K' && r[2] == 5 && r[3] == 6;
    // Little-endian: bytes 5 and 1 give 261.
    std::size_t comment = r[20] | (r[21] << 8);
    // The comment must end exactly where the file does. In a 30-byte file, a record at 0 with an
    // 8-byte comment fits, as 0 + 22 + 8 = 30.
    if (!signature || at + kEndRecord + comment != b.size()) continue;
    bool noEntries = r[8] == 0 && r[9] == 0 && r[10] == 0 && r[11] == 0;
    bool noDirectory = r[12] == 0 && r[13] == 0 && r[14] == 0 && r[15] == 0;
    // The first record that fits decides. One that lists entries gives false, so an archive
    // minizip could not open is still reported as unreadable.
    return noEntries && noDirectory;
  }
  return false;
}

bool readAll(const std::string& zipPath, const std::string& destination, bool useAllowList, Unpacked& out,
             const std::function<void(float)>& progress, std::string* error) {
  Archive archive(zipPath);
  // Success with nothing collected: no file or directory is created for an empty archive.
  if (!archive.get() && isEmptyArchive(zipPath)) return true;
  if (!archive.get()) {
    *error = "\"" + zipPath + "\" is no readable archive";
    return false;
  }
  std::vector<Entry> entries;
  if (!listEntries(archive.get(), entries, error)) return false;
  if (entries.empty()) return true;
  static const std::vector<std::string> kNoList;
  const auto& list = useAllowList ? allowList() : kNoList;
  // listEntries left the cursor on the last entry, so it is rewound before the data is read.
  if (unzGoToFirstFile(archive.get()) != UNZ_OK) {
    *error = "the archive's first entry cannot be found";
    return false;
  }
  int reported = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Counts the entries finished before this one: three entries give 0, 33 and 66. The 0 is not
    // reported, because reported starts there.
    int percent = static_cast<int>(static_cast<float>(i) * 100.0f / static_cast<float>(entries.size()));
    if (percent != reported) {
      reported = percent;
      if (progress) progress(static_cast<float>(percent));
    }
    const Entry& entry = entries[i];
    // Joining is sound only because listEntries has already refused the archive if a name leads
    // outside the destination.
    std::string full = destination + "/" + entry.name;
    if (entry.directory) {
      out.directories.push_back(full);
    } else if (isAccepted(entry.name, list)) {
      std::vector<std::uint8_t> data;
      if (!readCurrent(archive.get(), data, error)) return false;
      out.files.emplace_back(full, std::move(data));
    }
    if (i + 1 < entries.size() && unzGoToNextFile(archive.get()) != UNZ_OK) {
      *error = "the archive's entries cannot be walked";
      return false;
    }
  }
  return true;
}

}  // namespace

// Stops at the first failure. A failed read leaves the disk untouched, but a failed write leaves
// what was written before it in place.
bool unpack(const std::string& zipPath, const std::string& destination, bool useAllowList,
            const std::function<void(float)>& progress, std::string* error) {
  std::string ignored;
  // The helpers write through error without testing it, so a null one is pointed at a local
  // string.
  if (!error) error = &ignored;
  Unpacked unpacked;
  if (!readAll(zipPath, destination, useAllowList, unpacked, progress, error)) return false;
  // Directory entries are made on their own, so that empty directories exist as well.
  for (const auto& dir : unpacked.directories)
    if (!engine::Files::instance().makeDirectories(dir)) {
      *error = "directory \"" + dir + "\" cannot be made";
      return false;
    }
  for (const auto& [path, data] : unpacked.files)
    if (!writeFile(path, data)) {
      *error = "\"" + path + "\" cannot be written";
      return false;
    }
  return true;
}

}  // namespace app::zip

void VCommonUtil::pushToWriteFile(std::function<void(bool)> done, std::string path,
                                  std::vector<std::uint8_t> bytes) {
  // Shared by the two steps of the task: the first stores the outcome, the second passes it to
  // done.
  auto ok = std::make_shared<bool>(true);
  engine::TaskPool::instance().enqueue(
      "IO",
      [ok, path = std::move(path), bytes = std::move(bytes)] {
        // An empty path writes nothing and counts as success, which asyncUnzip uses for its
        // closing task.
        if (!path.empty()) *ok = app::zip::writeFile(path, bytes);
      },
      [ok, done = std::move(done)] {
        if (done) done(*ok);
      });
}

// Reads the archive in one background task, then queues one write for each file. done is called
// without a test, so it must hold a function.
void VCommonUtil::asyncUnzip(std::string zipPath, std::string destination, std::function<void(bool)> done,
                             bool useAllowList) {
  engine::TaskPool::instance().enqueue(
      "other", [zipPath = std::move(zipPath), destination = std::move(destination), done = std::move(done),
                useAllowList] {
        std::string error;
        app::zip::Unpacked unpacked;
        // Each write's outcome lands here on the main thread before the closing write's, which reads it.
        auto allWritten = std::make_shared<bool>(true);
        auto noteWrite = [allWritten](bool ok) { *allWritten = *allWritten && ok; };
        std::string resolved = engine::Files::instance().fullPathFor(zipPath);
        bool read = app::zip::readAll(resolved.empty() ? zipPath : resolved, destination, useAllowList,
                                      unpacked, {}, &error);
        if (!read) {
          engine::log("unzip: {}", error);
        } else {
          // Unlike unpack, this goes on after a directory fails; the failure only turns the final
          // result false.
          for (const auto& dir : unpacked.directories)
            if (!engine::Files::instance().makeDirectories(dir))
              *allWritten = false;  // read on the main thread later
          for (auto& [path, data] : unpacked.files) pushToWriteFile(noteWrite, path, std::move(data));
        }
        // Queued after all the file writes and also when reading failed, so done is called either
        // way. The order matters: the result is complete only once the earlier writes have
        // reported.
        pushToWriteFile([read, allWritten, done](bool) { done(read && *allWritten); }, "", {});
      });
}

void VZipLoader::ziploadAsync(const std::string& zipPath, const std::string& destination) {
  zipPath_ = zipPath;
  // Settled before the task starts, because asyncUnzip uses the destination exactly as given.
  destinationPath_ = destination.empty() ? app::zip::besideArchive(zipPath) : destination;
  engine::Ptr<VZipLoader> self(this);  // held until the listener has run
  VCommonUtil::asyncUnzip(
      zipPath_, destinationPath_,
      [self](bool ok) {
        self->loadResult_ = ok;
        // Only a general sentence reaches getError() here; asyncUnzip logs the detailed reason for
        // a failed read.
        if (!ok) self->error_ = "the archive could not be unpacked whole";
        self->innerziploaded();
      },
      true);
}

bool VZipLoader::zipload(const std::string& zipPath, const std::string& destination) {
  zipPath_ = zipPath;
  destinationPath_ = destination;
  loadResult_ = innerzipload();
  innerziploaded();
  return loadResult_;
}

bool VZipLoader::innerzipload() {
  // The chosen directory is stored back, so getDestinationPath() returns the place actually used.
  if (destinationPath_.empty()) destinationPath_ = app::zip::besideArchive(zipPath_);
  error_.clear();
  // Called on the thread that called zipload while entries are being read, before any file is
  // written. The asynchronous path passes no progress function.
  auto progress = [this](float percent) {
    if (callbackTarget_ && progressListener_) progressListener_(callbackTarget_, percent);
  };
  bool ok = app::zip::unpack(zipPath_, destinationPath_, true, progress, &error_);
  if (!ok) engine::log("unzip: {}", error_);
  return ok;
}

// Without a target no listener runs, but the outcome can still be read from getLoadResult().
void VZipLoader::innerziploaded() {
  if (!callbackTarget_) return;
  auto& listener = loadResult_ ? completeListener_ : errorListener_;
  if (listener) listener(callbackTarget_, this);
}

// "a/b/" makes a/b, and "a/b/c.png" also makes a/b, since the last part counts as a file name.
// "c.png" needs no directory and gives true.
bool VZipLoader::mkdirs(const std::string& path) {
  std::string dir = path;
  if (!dir.empty() && dir.back() == '/')
    dir.pop_back();
  else
    dir = app::zip::archiveDirectory(path);
  return dir.empty() || engine::Files::instance().makeDirectories(dir);
}
