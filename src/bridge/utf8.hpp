#pragma once
// UTF-8 and UTF-16 conversions for texts that cross to Java, and code-point counting. Broken UTF-8
// becomes U+FFFD rather than bytes the other side cannot read.

#include <string>
#include <string_view>
#include <vector>

namespace bridge {
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);
// The text's code points; each malformed byte counts as one U+FFFD.
std::vector<char32_t> codePoints(std::string_view text);
std::string fromCodePoints(const std::vector<char32_t>& points);
}  // namespace bridge
