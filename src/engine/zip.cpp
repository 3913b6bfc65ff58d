/*
 * Feeds an in-memory archive to minizip through a set of callbacks that treat a byte buffer as a
 * file. Opening walks the directory once and keeps each entry's name and position side by side;
 * reading jumps to a kept position, unpacks the entry and checks its size and checksum before
 * handing anything back. The library handle has one current entry and one stream position, shared
 * by all reads, so reads must not overlap.
 */
#include "engine/zip.hpp"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// The archive's bytes seen through minizip's file interface.
struct MemoryStream {
  const std::uint8_t* data = nullptr;
  std::uint64_t size = 0;
  std::uint64_t pos = 0;
};

// The file name is ignored: the opaque pointer is the stream itself, handed back as the handle the
// other callbacks receive.
voidpf ZCALLBACK memOpen(voidpf opaque, const void*, int mode) {
  if (mode & ZLIB_FILEFUNC_MODE_WRITE) return nullptr;
  auto* s = static_cast<MemoryStream*>(opaque);
  s->pos = 0;
  return s;
}

uLong ZCALLBACK memRead(voidpf, voidpf stream, void* buf, uLong size) {
  auto* s = static_cast<MemoryStream*>(stream);
  // Past the end this comes out as 0 rather than wrapping: with 100 bytes and pos 90, a request
  // for 20 gives 10, and the next gives 0.
  std::uint64_t n = std::min<std::uint64_t>(size, s->size - std::min(s->pos, s->size));
  if (n) std::memcpy(buf, s->data + s->pos, n);
  s->pos += n;
  return static_cast<uLong>(n);
}

uLong ZCALLBACK memWrite(voidpf, voidpf, const void*, uLong) {
  return 0;
}

ZPOS64_T ZCALLBACK memTell(voidpf, voidpf stream) {
  return static_cast<MemoryStream*>(stream)->pos;
}

long ZCALLBACK memSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* s = static_cast<MemoryStream*>(stream);
  std::uint64_t base;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
      base = 0;
      break;
    case ZLIB_FILEFUNC_SEEK_CUR:
      base = s->pos;
      break;
    case ZLIB_FILEFUNC_SEEK_END:
      base = s->size;
      break;
    default:
      return -1;
  }
  // Compared by subtraction so that base + offset cannot overflow. Of 100 bytes, with pos 90, a
  // step of 20 fails as 90 > 80 and pos stays put.
  if (offset > s->size || base > s->size - offset) return -1;
  s->pos = base + offset;
  return 0;
}

int ZCALLBACK memClose(voidpf, voidpf) {
  return 0;
}
int ZCALLBACK memError(voidpf, voidpf) {
  return 0;
}

// The library refuses an archive with no entries at all, which is still a valid archive: just the end
// record, with a zero count and an empty directory.
bool isEmptyArchive(const std::vector<std::uint8_t>& b) {
  constexpr std::size_t kEndRecord = 22;
  if (b.size() < kEndRecord) return false;
  // The end record may be followed by a comment of up to 65535 bytes, so only that much of the
  // tail is searched, from the back.
  std::size_t lowest = b.size() > kEndRecord + 65535 ? b.size() - kEndRecord - 65535 : 0;
  for (std::size_t p = b.size() - kEndRecord + 1; p-- > lowest;) {
    if (b[p] != 'P' || b[p + 1] != 'K' || b[p + 2] != 5 || b[p + 3] != 6) continue;
    auto u16 = [&](std::size_t at) { return b[at] | (b[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return std::uint32_t(u16(at)) | (std::uint32_t(u16(at + 2)) << 16); };
    // The comment length at offset 20 must reach exactly the last byte; both entry counts and the
    // directory size must be zero.
    return p + kEndRecord + u16(p + 20) == b.size() && u16(p + 8) == 0 && u16(p + 10) == 0 &&
           u32(p + 12) == 0;
  }
  return false;
}

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

// Lives on the heap because minizip keeps the address of stream: moving a ZipReader moves only the
// pointer, and that address holds.
struct ZipReader::State {
  std::vector<std::uint8_t> bytes;
  MemoryStream stream;
  unzFile file = nullptr;
  std::vector<std::string> names;
  std::vector<unz64_file_pos> positions;

  ~State() {
    // Runs before the members are destroyed, so the stream is still there for the closing
    // callback.
    if (file) unzClose(file);
  }
};

ZipReader::ZipReader(std::unique_ptr<State> state) : state_(std::move(state)) {}
ZipReader::ZipReader(ZipReader&&) noexcept = default;
ZipReader& ZipReader::operator=(ZipReader&&) noexcept = default;
ZipReader::~ZipReader() = default;

std::optional<ZipReader> ZipReader::open(std::vector<std::uint8_t> bytes, std::string* error) {
  auto state = std::make_unique<State>();
  state->bytes = std::move(bytes);
  state->stream.data = state->bytes.data();
  state->stream.size = state->bytes.size();

  zlib_filefunc64_def io{};
  io.zopen64_file = memOpen;
  io.zread_file = memRead;
  io.zwrite_file = memWrite;
  io.ztell64_file = memTell;
  io.zseek64_file = memSeek;
  io.zclose_file = memClose;
  io.zerror_file = memError;
  io.opaque = &state->stream;
  state->file = unzOpen2_64("memory", &io);
  if (!state->file && isEmptyArchive(state->bytes)) return ZipReader(std::move(state));
  if (!state->file) {
    setError(error, "not a zip archive");
    return std::nullopt;
  }

  unz_global_info64 global{};
  if (unzGetGlobalInfo64(state->file, &global) != UNZ_OK) {
    setError(error, "unreadable archive directory");
    return std::nullopt;
  }
  if (global.number_entry == 0) return ZipReader(std::move(state));

  int rc = unzGoToFirstFile(state->file);
  while (rc == UNZ_OK) {
    unz_file_info64 info{};
    // Called once for the name's length, then again to fill a string of that size.
    if (unzGetCurrentFileInfo64(state->file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    std::string name(info.size_filename, '\0');
    if (unzGetCurrentFileInfo64(state->file, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0,
                                nullptr, 0) != UNZ_OK)
      break;
    unz64_file_pos pos{};
    if (unzGetFilePos64(state->file, &pos) != UNZ_OK) break;
    state->names.push_back(std::move(name));
    state->positions.push_back(pos);
    rc = unzGoToNextFile(state->file);
  }
  // A break above leaves rc at UNZ_OK, so a walk cut short is refused here as well as a failed
  // step.
  if (rc != UNZ_END_OF_LIST_OF_FILE) {
    setError(error, "damaged archive directory");
    return std::nullopt;
  }
  return ZipReader(std::move(state));
}

const std::vector<std::string>& ZipReader::names() const {
  return state_->names;
}

std::optional<std::vector<std::uint8_t>> ZipReader::read(std::string_view name, std::string* error) {
  auto it = std::find(state_->names.begin(), state_->names.end(), name);
  if (it == state_->names.end()) {
    setError(error, "no entry " + std::string(name));
    return std::nullopt;
  }
  return read(static_cast<std::size_t>(it - state_->names.begin()), error);
}

std::optional<std::vector<std::uint8_t>> ZipReader::read(std::size_t index, std::string* error) {
  if (index >= state_->positions.size() || !state_->file) {
    setError(error, "no entry at " + std::to_string(index));
    return std::nullopt;
  }
  unzFile f = state_->file;
  auto pos = state_->positions[index];
  unz_file_info64 info{};
  if (unzGoToFilePos64(f, &pos) != UNZ_OK ||
      unzGetCurrentFileInfo64(f, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    setError(error, "damaged entry");
    return std::nullopt;
  }
  if (info.flag & 1) {
    setError(error, "encrypted entry");
    return std::nullopt;
  }
  if (info.uncompressed_size > kMaxEntrySize) {
    setError(error, "entry too large");
    return std::nullopt;
  }
  if (unzOpenCurrentFile(f) != UNZ_OK) {
    setError(error, "unsupported or damaged entry");
    return std::nullopt;
  }
  std::vector<std::uint8_t> data;
  // The declared size is only a hint: it may lie, so growth follows what really arrives.
  data.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(info.uncompressed_size, 1 << 24)));
  std::uint8_t buf[65536];
  int n;
  while ((n = unzReadCurrentFile(f, buf, sizeof buf)) > 0) {
    data.insert(data.end(), buf, buf + n);
    // Stops a stream longer than declared within one buffer of the limit; the size check below
    // then refuses it.
    if (data.size() > info.uncompressed_size) break;
  }
  // Closed before any verdict, since closing is what reports a checksum mismatch and the handle
  // must be free for the next read. An entry of zero bytes passes and gives an empty vector, not
  // nothing.
  int closed = unzCloseCurrentFile(f);
  if (n < 0 || closed != UNZ_OK || data.size() != info.uncompressed_size) {
    setError(error, closed == UNZ_CRCERROR ? "checksum mismatch" : "damaged entry data");
    return std::nullopt;
  }
  return data;
}

}  // namespace engine
