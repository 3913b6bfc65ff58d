#pragma once
// Parameter maps cross to the Java side as one string, the map text: for each entry in key order the
// key, a column separator, the kind number, a column separator, the value text and an entry terminator.
// The Java side writes and reads the same format, so its separators and number forms are fixed.

#include <map>
#include <string>
#include <vector>

#include "engine/value.hpp"

class VFIRUtil {
 public:
  static constexpr const char* kColumn = "__1Xs:m3O:JxC__";
  static constexpr const char* kEntryEnd = "__1Xs:m3O:JxR__";

  static std::string convertParamsToString(std::map<std::string, int> params);
  static std::string convertParamsToString(std::map<std::string, float> params);
  static std::string convertParamsToString(std::map<std::string, std::string> params);
  // Entries whose engine text is empty (none, byte, containers, an empty string) are left out.
  static std::string convertParamsToString(engine::ValueMap params);
  // Reads what it can; malformed entries are skipped one by one.
  static engine::ValueMap convertStringToParams(std::string text);
  static void dumpMap(engine::ValueMap params);
};

namespace bridge {
// Splits at every occurrence of a non-empty delimiter, keeping empty fields (n delimiters give n + 1).
// An empty delimiter gives the whole text as the one field.
std::vector<std::string> splitAll(const std::string& text, const std::string& delimiter);
// The leading decimal integer after white space, with one optional sign; 0 without digits. Saturates.
long long leadingInteger(const std::string& text);
// The leading decimal floating number (with or without exponent); 0 without one.
double leadingDouble(const std::string& text);
}  // namespace bridge
