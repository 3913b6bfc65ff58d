// One loosely typed value: what property lists, settings and the Java side's maps carry. Any value can be
// asked for any kind; the answer is a lenient conversion ("12" reads as 12, true reads as "true").
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
// Ordered maps, so that everything written from them comes out the same every time.
using ValueMap = std::map<std::string, Value>;
using ValueMapIntKey = std::map<int, Value>;

class Value {
 public:
  // The numbers are part of the exchange format with the Java side; never renumber.
  enum class Type {
    None = 0,
    Byte = 1,
    Integer = 2,
    UnsignedInteger = 3,
    Float = 4,
    Double = 5,
    Boolean = 6,
    String = 7,
    Vector = 8,
    Map = 9,
    IntKeyMap = 10,
  };

  Value() = default;
  Value(std::uint8_t v) : data_(v) {}
  Value(int v) : data_(v) {}
  Value(unsigned v) : data_(v) {}
  Value(float v) : data_(v) {}
  Value(double v) : data_(v) {}
  Value(bool v) : data_(v) {}
  Value(const char* v) : data_(std::string(v ? v : "")) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(std::string_view v) : data_(std::string(v)) {}
  Value(ValueVector v);
  Value(ValueMap v);
  Value(ValueMapIntKey v);

  Type type() const { return static_cast<Type>(data_.index()); }
  bool isNull() const { return type() == Type::None; }

  std::uint8_t asByte() const;
  int asInt() const;
  unsigned asUnsignedInt() const;
  float asFloat() const;
  double asDouble() const;
  bool asBool() const;
  std::string asString() const;

  // The value's own container, or an empty one when it is of another kind.
  const ValueVector& asValueVector() const;
  const ValueMap& asValueMap() const;
  const ValueMapIntKey& asIntKeyMap() const;
  // The value's own container to change in place, or null when it is of another kind.
  ValueVector* vector();
  ValueMap* map();
  ValueMapIntKey* intKeyMap();

  // Equal when of the same kind with equal contents.
  friend bool operator==(const Value& a, const Value& b);

 private:
  // Holds a container by pointer (the types are recursive) and copies it deeply.
  template <class T>
  class Box {
   public:
    explicit Box(T v) : p_(std::make_unique<T>(std::move(v))) {}
    Box(const Box& o) : p_(std::make_unique<T>(*o.p_)) {}
    Box(Box&&) noexcept = default;
    Box& operator=(const Box& o) {
      if (this != &o) p_ = std::make_unique<T>(*o.p_);
      return *this;
    }
    Box& operator=(Box&&) noexcept = default;
    T& get() { return *p_; }
    const T& get() const { return *p_; }
    friend bool operator==(const Box& a, const Box& b) { return a.get() == b.get(); }

   private:
    std::unique_ptr<T> p_;
  };

  // The alternatives stand in the order of Type, so index() is the kind.
  std::variant<std::monostate, std::uint8_t, int, unsigned, float, double, bool, std::string,
               Box<ValueVector>, Box<ValueMap>, Box<ValueMapIntKey>>
      data_;
};

}  // namespace engine
