/*
 * Turns parameter maps into one string and back, with the tolerant number readers that the way
 * back needs. Writing passes each entry through one formatter; reading cuts the text at the
 * terminators, then each piece at the column separators, and lets the kind number choose the
 * reader. Nothing is escaped, so keys and values must not contain either separator. A round trip
 * does not keep every type: floats come back as doubles and booleans as the integers 1 and 0.
 */
#include "bridge/map_text.hpp"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace bridge {

std::vector<std::string> splitAll(const std::string& text, const std::string& delimiter) {
  std::vector<std::string> fields;
  // An empty delimiter would match at every position without moving forward, so the loop below
  // would never end.
  if (delimiter.empty()) return {text};
  std::size_t from = 0;
  for (;;) {
    std::size_t at = text.find(delimiter, from);
    if (at == std::string::npos) {
      fields.push_back(text.substr(from));
      return fields;
    }
    fields.push_back(text.substr(from, at - from));
    // The search resumes behind the delimiter, so matches never overlap: "aaa" split at "aa" gives
    // "" and "a".
    from = at + delimiter.size();
  }
}

namespace {
std::size_t skipSpace(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}
}  // namespace

long long leadingInteger(const std::string& text) {
  std::size_t i = skipSpace(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    int digit = text[i] - '0';
    // Tested before multiplying, because signed overflow is undefined. With value
    // 922337203685477580 a next digit 7 still fits and 8 saturates; for a negative number that 8
    // yields LLONG_MIN, which is the exact result.
    if (value > (LLONG_MAX - digit) / 10) return negative ? LLONG_MIN : LLONG_MAX;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

double leadingDouble(const std::string& text) {
  // Only the decimal form is taken: strtod alone would also read hexadecimal, "inf" and "nan".
  std::size_t start = skipSpace(text), i = start;
  auto digits = [&] {
    std::size_t n = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++n;
    return n;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    // Digits on both sides of the point count together, so ".5" and "5." are numbers while "." and
    // "-" read as 0.
    mantissa += digits();
  }
  if (mantissa == 0) return 0;
  // The number ends here unless an exponent with at least one digit follows: "1.5e+x" passes only
  // "1.5" to strtod, while "1.5e+2" is passed whole.
  std::size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() > 0) end = i;
  }
  return std::strtod(text.substr(start, end - start).c_str(), nullptr);
}

}  // namespace bridge

namespace {

using engine::Value;

std::string entry(const std::string& key, int kind, const std::string& valueText) {
  return key + VFIRUtil::kColumn + std::to_string(kind) + VFIRUtil::kColumn + valueText + VFIRUtil::kEntryEnd;
}

// Keeps kind 2 within 32 bits by saturating: 3000000000 becomes 2147483647 instead of wrapping to
// a negative number.
std::int32_t clampToInt(long long v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

// The value's text as the Java side reads it: fixed decimals for floats (7 places) and doubles (16
// places), "true" or "false", and nothing at all for none, bytes and containers.
std::string textOf(const Value& value) {
  // The largest double needs 309 digits before the point; with sign, point and 16 decimals that
  // makes 327 characters, so the text is not cut.
  char number[512];
  switch (value.type()) {
    case Value::Type::Integer:
      return std::to_string(value.asInt());
    case Value::Type::UnsignedInteger:
      return std::to_string(value.asUnsignedInt());
    case Value::Type::Float:
      std::snprintf(number, sizeof number, "%.7f", double(value.asFloat()));
      return number;
    case Value::Type::Double:
      std::snprintf(number, sizeof number, "%.16f", value.asDouble());
      return number;
    case Value::Type::Boolean:
      return value.asBool() ? "true" : "false";
    case Value::Type::String:
      return value.asString();
    default:
      return "";
  }
}

}  // namespace

std::string VFIRUtil::convertParamsToString(std::map<std::string, int> params) {
  std::string text;
  for (const auto& [key, value] : params) text += entry(key, 2, std::to_string(value));
  return text;
}

std::string VFIRUtil::convertParamsToString(std::map<std::string, float> params) {
  std::string text;
  char number[512];
  for (const auto& [key, value] : params) {
    // Gives six decimals, one fewer than textOf writes for a float: 0.5 is "0.500000" here and
    // "0.5000000" there.
    std::snprintf(number, sizeof number, "%f", double(value));
    text += entry(key, 4, number);
  }
  return text;
}

std::string VFIRUtil::convertParamsToString(std::map<std::string, std::string> params) {
  std::string text;
  // Empty strings are kept here, unlike in the ValueMap overload, so their keys still reach the
  // reader.
  for (const auto& [key, value] : params) text += entry(key, 7, value);
  return text;
}

std::string VFIRUtil::convertParamsToString(engine::ValueMap params) {
  std::string text;
  for (const auto& [key, value] : params) {
    std::string valueText = textOf(value);
    if (valueText.empty()) continue;
    // The engine's type number goes into the text as it is, so renumbering Value::Type would break
    // the match with the cases in convertStringToParams.
    text += entry(key, static_cast<int>(value.type()), valueText);
  }
  return text;
}

engine::ValueMap VFIRUtil::convertStringToParams(std::string text) {
  engine::ValueMap params;
  for (const std::string& piece : bridge::splitAll(text, kEntryEnd)) {
    auto parts = bridge::splitAll(piece, kColumn);
    // Also drops the empty piece that follows the last terminator, since it splits into a single
    // part.
    if (parts.size() != 3) continue;
    const std::string& key = parts[0];
    const std::string& valueText = parts[2];
    long long kind = bridge::leadingInteger(parts[1]);
    switch (kind) {
      case 2:
        params[key] = Value(int(clampToInt(bridge::leadingInteger(valueText))));
        break;
      case 3:  // the same reading, kept to its low 32 bits, so "-1" wraps around
        params[key] = Value(unsigned(static_cast<std::uint32_t>(bridge::leadingInteger(valueText))));
        break;
      case 4:
      case 5:
        params[key] = Value(bridge::leadingDouble(valueText));
        break;
      case 6:
        // A boolean is written as "true" or "false"; it is read back as the integer it stands for, so
        // that a stored true does not come back as 0.
        if (valueText == "true")
          params[key] = Value(1);
        else if (valueText == "false")
          params[key] = Value(0);
        else
          params[key] = Value(int(clampToInt(bridge::leadingInteger(valueText))));
        break;
      case 7:
      case 8:
      case 9:
        params[key] = Value(valueText);
        break;
      case 0:
      case 1:
      case 10:
        break;
      default:
        // An unknown kind such as 11 keeps its key with an empty Value, whereas kinds 0, 1 and 10
        // leave no key. A kind without digits reads as 0 and is dropped too.
        params[key] = Value();
        break;
    }
  }
  return params;
}

void VFIRUtil::dumpMap(engine::ValueMap params) {
  for ([[maybe_unused]] const auto& entry : params) {
  }
}
