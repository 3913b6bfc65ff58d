#pragma once
// The engine's variant value as the bridge needs it: a kind number and the value of that kind. It stays
// a small type of the bridge's own until the engine's value type takes its place.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace bridge {

class Value {
 public:
  enum class Kind : int {
    None = 0,
    Byte = 1,
    Integer = 2,
    Unsigned = 3,
    Float = 4,
    Double = 5,
    Boolean = 6,
    String = 7,
    Vector = 8,
    Map = 9,
    IntKeyMap = 10,
  };
  using Vector = std::vector<Value>;
  using Map = std::map<std::string, Value>;
  using IntKeyMap = std::map<int, Value>;

  Value() = default;
  static Value byte(std::uint8_t v) { return Value(Kind::Byte, std::int64_t(v)); }
  static Value integer(std::int32_t v) { return Value(Kind::Integer, std::int64_t(v)); }
  static Value unsignedInteger(std::uint32_t v) { return Value(Kind::Unsigned, std::int64_t(v)); }
  static Value floating(float v) { return Value(Kind::Float, double(v)); }
  static Value doubleValue(double v) { return Value(Kind::Double, v); }
  static Value boolean(bool v) { return Value(Kind::Boolean, v); }
  static Value string(std::string v) { return Value(Kind::String, std::move(v)); }
  static Value vector(Vector v) { return Value(Kind::Vector, std::make_shared<const Vector>(std::move(v))); }
  static Value map(Map v) { return Value(Kind::Map, std::make_shared<const Map>(std::move(v))); }
  static Value intKeyMap(IntKeyMap v) {
    return Value(Kind::IntKeyMap, std::make_shared<const IntKeyMap>(std::move(v)));
  }

  Kind kind() const { return kind_; }
  int kindNumber() const { return static_cast<int>(kind_); }
  std::int32_t asInt() const;
  std::uint32_t asUnsigned() const { return static_cast<std::uint32_t>(asInt()); }
  float asFloat() const { return static_cast<float>(asDouble()); }
  double asDouble() const;
  bool asBool() const;
  std::string asString() const;  // the engine's text of the value: empty for none, byte and containers

  bool operator==(const Value& other) const;

 private:
  using Storage =
      std::variant<std::monostate, std::int64_t, double, bool, std::string, std::shared_ptr<const Vector>,
                   std::shared_ptr<const Map>, std::shared_ptr<const IntKeyMap>>;
  template <class T>
  Value(Kind kind, T v) : kind_(kind), storage_(std::move(v)) {}
  Kind kind_ = Kind::None;
  Storage storage_;
};

}  // namespace bridge
