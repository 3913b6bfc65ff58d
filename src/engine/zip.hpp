// Reads a zip archive held in memory: its entry names in archive order and any entry's data. Archives come
// from the network, so a damaged one is an error to report, not a crash. One reader is used by one
// thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ZipReader {
 public:
  // Nothing when the bytes are no readable archive; `error` (when given) then says why.
  static std::optional<ZipReader> open(std::vector<std::uint8_t> bytes, std::string* error = nullptr);

  ZipReader(ZipReader&&) noexcept;
  ZipReader& operator=(ZipReader&&) noexcept;
  ~ZipReader();

  // Every entry name as stored, directory entries (ending in "/") included, in archive order.
  const std::vector<std::string>& names() const;

  // An entry's whole data; nothing when it is missing, damaged (bad data or checksum), encrypted or
  // larger than kMaxEntrySize. By name, the first entry of that name.
  std::optional<std::vector<std::uint8_t>> read(std::string_view name, std::string* error = nullptr);
  std::optional<std::vector<std::uint8_t>> read(std::size_t index, std::string* error = nullptr);

  static constexpr std::uint64_t kMaxEntrySize = std::uint64_t{1} << 30;

 private:
  struct State;
  explicit ZipReader(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
