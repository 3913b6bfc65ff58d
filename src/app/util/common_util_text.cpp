// Conversions, split/join/replace, the map string, the UTF-8 walk, case, URL coding and whole-file text.
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

#include "app/util/common_util.hpp"
#include "engine/files.hpp"

// Null becomes an empty string, since building a std::string from a null pointer is undefined. The
// text must end in a zero byte.
std::string VCommonUtil::const_u_char2string(const unsigned char* text) {
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}
std::string VCommonUtil::char2string(const char* text) {
  return text ? std::string(text) : std::string();
}
std::string VCommonUtil::int2string(int v) {
  return std::to_string(v);
}
std::string VCommonUtil::long2string(std::int64_t v) {
  return std::to_string(v);
}
namespace {
// printf-style "%f" text of any magnitude.
std::string fixedText(double v) {
  char buffer[512];  // the longest "%f" text of a double is under 320 bytes
  // snprintf returns the length without the terminator, and the buffer outsizes the longest text,
  // so n is the exact length to copy. "%f" gives six decimals: 1.5 becomes "1.500000".
  int n = std::snprintf(buffer, sizeof buffer, "%f", v);
  return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
}
}  // namespace

std::string VCommonUtil::float2string(float v) {
  return fixedText(static_cast<double>(v));
}
std::string VCommonUtil::double2string(double v) {
  return fixedText(v);
}
// The caller owns the copy and must release it with std::free, not delete, because it comes from
// malloc. The result is null when the allocation fails.
char* VCommonUtil::string2char(const std::string& s) {
  auto* copy = static_cast<char*>(std::malloc(s.size() + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, s.data(), s.size());
  copy[s.size()] = '\0';
  return copy;
}
// A non-null pointer must point at a live int, such as one from int2void; the value is read
// through it, not taken from the address.
int VCommonUtil::void2int(const void* p) {
  return p ? *static_cast<const int*>(p) : 0;
}
void* VCommonUtil::int2void(int v) {
  // A small store that lives as long as the process: the pair has no caller that could free it.
  static thread_local std::vector<std::unique_ptr<int>> store;
  // Each int has its own allocation, so growth of the vector moves just the owning pointers and
  // addresses handed out earlier stay valid. The store is per thread and is destroyed when that
  // thread ends.
  store.push_back(std::make_unique<int>(v));
  return store.back().get();
}
std::string VCommonUtil::getClassName(const engine::Ref* object) {
  if (!object) return {};
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string();
}

void VCommonUtil::vec_split(std::string text, std::string delimiter, std::vector<std::string>* out) {
  if (!out) return;
  out->clear();
  // An empty delimiter would match at each position without moving start forward, so the loop
  // would never end; the whole text becomes the single field instead.
  if (delimiter.empty()) {
    out->push_back(std::move(text));
    return;
  }
  std::size_t start = 0;
  // Empty fields are kept: "a,,b" split at "," gives "a", "" and "b", and an empty text gives one
  // empty field. The piece after the last delimiter is added below the loop.
  for (std::size_t p; (p = text.find(delimiter, start)) != std::string::npos; start = p + delimiter.size())
    out->push_back(text.substr(start, p - start));
  out->push_back(text.substr(start));
}

// An empty list leaves *out as it was instead of clearing it, so callers should start with the
// value they want in that case.
void VCommonUtil::vec_join(const std::vector<std::string>* fields, std::string delimiter, std::string* out) {
  if (!fields || !out || fields->empty()) return;
  std::string joined = fields->front();
  for (std::size_t i = 1; i < fields->size(); ++i) joined += delimiter + (*fields)[i];
  *out = std::move(joined);
}

// Splits at the searched text and joins with the replacement: "a-b-" with "-" to "+" goes through
// "a", "b", "" to "a+b+". An empty search text gives one field, so the text comes out unchanged.
void VCommonUtil::vec_replace(std::string text, std::string find, std::string with, std::string* out) {
  std::vector<std::string> fields;
  vec_split(std::move(text), std::move(find), &fields);
  vec_join(&fields, std::move(with), out);
}

// Searches the original text only and never the inserted pieces, so a replacement that contains
// the search text cannot loop: "aa" with "a" to "aa" gives "aaaa".
std::string VCommonUtil::replaceAll(std::string text, std::string find, std::string with) {
  if (find.empty()) return text;
  std::string result;
  std::size_t start = 0;
  for (std::size_t p; (p = text.find(find, start)) != std::string::npos; start = p + find.size()) {
    result.append(text, start, p - start);
    result += with;
  }
  result.append(text, start, std::string::npos);
  return result;
}

// Entries come out in key order, as std::map iterates. Nothing is escaped, so keys and values must
// not contain either separator if string2map is to restore them.
std::string VCommonUtil::map2string(std::map<std::string, std::string> map) {
  std::vector<std::string> entries;
  for (const auto& [key, value] : map) entries.push_back(key + kMapKeySeparator + value);
  std::string text;
  vec_join(&entries, kMapEntrySeparator, &text);
  return text;
}

std::map<std::string, std::string> VCommonUtil::string2map(std::string text) {
  std::map<std::string, std::string> map;
  std::vector<std::string> entries, pieces;
  vec_split(std::move(text), kMapEntrySeparator, &entries);
  for (auto& entry : entries) {
    vec_split(entry, kMapKeySeparator, &pieces);
    if (pieces.size() < 2) continue;  // no key separator: not an entry
    // A repeated key keeps its last value, and pieces after a second key separator are dropped. An
    // empty text yields one entry without a separator, so the map stays empty.
    map[pieces[0]] = pieces[1];
  }
  return map;
}

// Gives the sequence length from the lead byte alone. 0 marks a byte that cannot start a character
// here: the continuation bytes 0x80 to 0xBF, 0xC0, 0xC1, and 0xF8 upwards.
int VCommonUtil::lenByte(unsigned char c) {
  if (c <= 0x7F) return 1;
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF7) return 4;
  return 0;
}

std::vector<std::string> VCommonUtil::multitext2strlist(const std::string& text) {
  std::vector<std::string> characters;
  std::size_t end = text.find('\0');
  if (end == std::string::npos) end = text.size();
  for (std::size_t i = 0; i < end;) {
    std::size_t length = static_cast<std::size_t>(lenByte(static_cast<unsigned char>(text[i])));
    // A byte that starts no character, or a sequence cut off by the end, is taken as one byte, so
    // the loop always advances. Bytes E3 81 82 61 give two entries of 3 and 1 bytes; E3 81 alone
    // gives two of 1.
    if (length == 0 || i + length > end) length = 1;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through intact.
// Zero bytes are dropped, which can make the result shorter.
std::string VCommonUtil::str2upper(std::string text) {
  std::string result;
  for (char c : text)
    if (c != '\0') result += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return result;
}
std::string VCommonUtil::str2lower(std::string text) {
  std::string result;
  for (char c : text)
    if (c != '\0') result += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return result;
}

std::string VCommonUtil::charToHex(unsigned char c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {'%', kDigits[c >> 4], kDigits[c & 0xF]};
}

std::string VCommonUtil::urlencode(const std::string& text) {
  std::string out;
  // The unsigned type keeps bytes from 0x80 up positive, so charToHex indexes its digits
  // correctly. A space becomes "%20" and a period "%2E".
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '_' || c == '~';
    if (plain)
      out += static_cast<char>(c);
    else
      out += charToHex(c);
  }
  return out;
}

// Expects the digits without the percent sign: "2F" gives 47. The value is read into a short
// because extracting into a char type would take one character instead of a number.
unsigned char VCommonUtil::hexToChar(const std::string& text) {
  if (text.empty()) return 0;
  std::istringstream in(text);
  short value = 0;
  in >> std::hex >> value;
  if (in.fail()) throw std::runtime_error("stream decode failure");
  return static_cast<unsigned char>(value & 0xFF);
}

std::string VCommonUtil::urldecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    std::string hex = text.substr(i + 1, 2);
    out += static_cast<char>(hexToChar(hex));
    // Skips the digits just used, while the loop's own step passes the percent sign. Plus signs
    // stay as they are, matching urlencode, and a failure in hexToChar reaches the caller.
    i += hex.size();
  }
  return out;
}

std::string VCommonUtil::fullPath2Text(std::string path) {
  auto& files = engine::Files::instance();
  if (!files.exists(path)) return {};
  // A file that cannot be read gives the same empty text as one that does not exist, so callers
  // cannot tell the two apart.
  return files.readText(path).value_or("");
}

bool VCommonUtil::text2FullPath(std::string path, std::string text) {
  return engine::Files::instance().writeText(path, text + "\n");
}

// A null value still writes the file, with just the newline in it.
bool VCommonUtil::fullPath2Value(std::string path, const engine::Value* value) {
  return engine::Files::instance().writeText(path, (value ? value->asString() : std::string()) + "\n");
}
