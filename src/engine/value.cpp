/*
 * Converts a loosely typed value to whatever kind is asked for, switching on the kind it holds.
 * Integers are clamped to the target's range, texts give their leading number, and a kind with no
 * sensible reading gives zero, false or an empty result instead of an error. Several conversions
 * lean on asInt and asDouble, so a change there reaches asByte, asUnsignedInt and asFloat too.
 */
#include "engine/value.hpp"

#include <charconv>
#include <cstdlib>

#include "engine/saturate.hpp"

namespace engine {
namespace {

// The leading integer of a text, as C's atoi reads it, but clamped instead of undefined on overflow.
// Out-of-range numbers saturate throughout, never wrap.
long long leadingInteger(const std::string& s) {
  return std::strtoll(s.c_str(), nullptr, 10);
}

// Reads more forms than leadingInteger: "1e3" is 1000 here but 1 there. A text with no leading
// number gives 0 in both.
double leadingReal(const std::string& s) {
  return std::strtod(s.c_str(), nullptr);
}

// The shortest text that reads back as the same number.
template <class F>
std::string shortest(F v) {
  // 64 characters hold the shortest form of any float or double, so the empty result is not
  // reached for them.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return {};
  return std::string(buf, end);
}

}  // namespace

Value::Value(ValueVector v) : data_(Box<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : data_(Box<ValueMap>(std::move(v))) {}
Value::Value(ValueMapIntKey v) : data_(Box<ValueMapIntKey>(std::move(v))) {}

double Value::asDouble() const {
  switch (type()) {
    case Type::Byte:
      return std::get<std::uint8_t>(data_);
    case Type::Integer:
      return std::get<int>(data_);
    case Type::UnsignedInteger:
      return std::get<unsigned>(data_);
    case Type::Float:
      return std::get<float>(data_);
    case Type::Double:
      return std::get<double>(data_);
    case Type::Boolean:
      return std::get<bool>(data_) ? 1.0 : 0.0;
    case Type::String:
      return leadingReal(std::get<std::string>(data_));
    default:
      return 0.0;
  }
}

float Value::asFloat() const {
  if (type() == Type::Float) return std::get<float>(data_);
  return static_cast<float>(asDouble());
}

int Value::asInt() const {
  switch (type()) {
    case Type::Byte:
      return std::get<std::uint8_t>(data_);
    case Type::Integer:
      return std::get<int>(data_);
    case Type::UnsignedInteger:
      // Widened so that the clamp sees the true number: 4000000000 gives 2147483647, not a
      // negative.
      return saturate<int>(static_cast<long long>(std::get<unsigned>(data_)));
    case Type::Float:
    case Type::Double:
      return saturate<int>(asDouble());
    case Type::Boolean:
      return std::get<bool>(data_) ? 1 : 0;
    case Type::String:
      return saturate<int>(leadingInteger(std::get<std::string>(data_)));
    default:
      return 0;
  }
}

// Kinds that can exceed int's range are handled here, since asInt would cut them: the text
// "3000000000" stays whole, where asInt stops at 2147483647. The rest go through asInt, and an
// Integer of -5 becomes 0.
unsigned Value::asUnsignedInt() const {
  switch (type()) {
    case Type::UnsignedInteger:
      return std::get<unsigned>(data_);
    case Type::Float:
    case Type::Double:
      return saturate<unsigned>(asDouble());
    case Type::String:
      return saturate<unsigned>(leadingInteger(std::get<std::string>(data_)));
    default:
      return saturate<unsigned>(static_cast<long long>(asInt()));
  }
}

std::uint8_t Value::asByte() const {
  switch (type()) {
    case Type::Byte:
      return std::get<std::uint8_t>(data_);
    case Type::Float:
    case Type::Double:
      return saturate<std::uint8_t>(asDouble());
    case Type::UnsignedInteger:
      return saturate<std::uint8_t>(static_cast<long long>(std::get<unsigned>(data_)));
    default:
      return saturate<std::uint8_t>(static_cast<long long>(asInt()));
  }
}

bool Value::asBool() const {
  switch (type()) {
    case Type::Byte:
      return std::get<std::uint8_t>(data_) != 0;
    case Type::Integer:
      return std::get<int>(data_) != 0;
    case Type::UnsignedInteger:
      return std::get<unsigned>(data_) != 0;
    case Type::Float:
      return std::get<float>(data_) != 0.0f;
    case Type::Double:
      return std::get<double>(data_) != 0.0;
    case Type::Boolean:
      return std::get<bool>(data_);
    case Type::String: {
      const auto& s = std::get<std::string>(data_);
      // Only these three texts are false, so "0.0", "False" and "abc" are true even though asInt
      // gives 0 for them.
      return !(s.empty() || s == "0" || s == "false");
    }
    default:
      return false;
  }
}

std::string Value::asString() const {
  switch (type()) {
    case Type::Byte:
      return std::to_string(std::get<std::uint8_t>(data_));
    case Type::Integer:
      return std::to_string(std::get<int>(data_));
    case Type::UnsignedInteger:
      return std::to_string(std::get<unsigned>(data_));
    case Type::Float:
      // Formatted as float, not through asDouble: 0.1f gives "0.1", where the widened double would
      // give "0.10000000149011612".
      return shortest(std::get<float>(data_));
    case Type::Double:
      return shortest(std::get<double>(data_));
    case Type::Boolean:
      return std::get<bool>(data_) ? "true" : "false";
    case Type::String:
      return std::get<std::string>(data_);
    default:
      return {};
  }
}

// The fallback is static so that the returned reference outlives the call; a reference to the
// value's own container lasts only while the value keeps it.
const ValueVector& Value::asValueVector() const {
  static const ValueVector empty;
  if (auto* b = std::get_if<Box<ValueVector>>(&data_)) return b->get();
  return empty;
}

const ValueMap& Value::asValueMap() const {
  static const ValueMap empty;
  if (auto* b = std::get_if<Box<ValueMap>>(&data_)) return b->get();
  return empty;
}

const ValueMapIntKey& Value::asIntKeyMap() const {
  static const ValueMapIntKey empty;
  if (auto* b = std::get_if<Box<ValueMapIntKey>>(&data_)) return b->get();
  return empty;
}

ValueVector* Value::vector() {
  auto* b = std::get_if<Box<ValueVector>>(&data_);
  return b ? &b->get() : nullptr;
}

ValueMap* Value::map() {
  auto* b = std::get_if<Box<ValueMap>>(&data_);
  return b ? &b->get() : nullptr;
}

ValueMapIntKey* Value::intKeyMap() {
  auto* b = std::get_if<Box<ValueMapIntKey>>(&data_);
  return b ? &b->get() : nullptr;
}

bool operator==(const Value& a, const Value& b) {
  // The variant compares kinds first, so Integer 1 and Double 1.0 differ; boxed containers compare
  // by contents, not by address.
  return a.data_ == b.data_;
}

}  // namespace engine
