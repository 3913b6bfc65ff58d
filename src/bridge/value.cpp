#include "bridge/value.hpp"

#include <cstdio>

namespace bridge {

std::int32_t Value::asInt() const {
  if (auto* i = std::get_if<std::int64_t>(&storage_)) return static_cast<std::int32_t>(*i);
  if (auto* d = std::get_if<double>(&storage_)) return static_cast<std::int32_t>(*d);
  if (auto* b = std::get_if<bool>(&storage_)) return *b ? 1 : 0;
  return 0;
}

double Value::asDouble() const {
  if (auto* i = std::get_if<std::int64_t>(&storage_)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&storage_)) return *d;
  if (auto* b = std::get_if<bool>(&storage_)) return *b ? 1.0 : 0.0;
  return 0;
}

bool Value::asBool() const {
  if (auto* b = std::get_if<bool>(&storage_)) return *b;
  return asInt() != 0;
}

std::string Value::asString() const {
  char text[512];
  switch (kind_) {
    case Kind::Integer:
      std::snprintf(text, sizeof text, "%d", asInt());
      return text;
    case Kind::Unsigned:
      std::snprintf(text, sizeof text, "%u", asUnsigned());
      return text;
    case Kind::Float:
      std::snprintf(text, sizeof text, "%.7f", double(asFloat()));
      return text;
    case Kind::Double:
      std::snprintf(text, sizeof text, "%.16f", asDouble());
      return text;
    case Kind::Boolean:
      return asBool() ? "true" : "false";
    case Kind::String:
      return std::get<std::string>(storage_);
    default:
      return "";
  }
}

bool Value::operator==(const Value& other) const {
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case Kind::Vector:
      return *std::get<std::shared_ptr<const Vector>>(storage_) ==
             *std::get<std::shared_ptr<const Vector>>(other.storage_);
    case Kind::Map:
      return *std::get<std::shared_ptr<const Map>>(storage_) ==
             *std::get<std::shared_ptr<const Map>>(other.storage_);
    case Kind::IntKeyMap:
      return *std::get<std::shared_ptr<const IntKeyMap>>(storage_) ==
             *std::get<std::shared_ptr<const IntKeyMap>>(other.storage_);
    default:
      return storage_ == other.storage_;
  }
}

}  // namespace bridge
