// The common library's own variant for property-list data: nothing, a number, a boolean, a string, an
// array or a map, copied deeply and converted leniently, so a reader may ask any value for any kind.
// Numbers out of an integer's range saturate, as the engine's values do.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class VPValue;
using VPValueVector = std::vector<VPValue>;
using VPValueMap = std::map<std::string, VPValue>;
using VPValueMapIntKey = std::map<int, VPValue>;

class VPValue {
 public:
  enum Type {
    kNone = 0,
    kInteger = 1,
    kFloat = 2,
    kDouble = 3,
    kBoolean = 4,
    kString = 5,
    kVector = 6,
    kMap = 7,
    kIntKeyMap = 8
  };
  static const VPValue Null;

  VPValue() = default;
  VPValue(int v);
  VPValue(float v);
  VPValue(double v);
  VPValue(bool v);
  VPValue(const char* v);
  VPValue(std::string v);
  VPValue(const VPValueVector& v);
  VPValue(const VPValueMap& v);
  VPValue(const VPValueMapIntKey& v);
  VPValue(const VPValue& o);
  VPValue(VPValue&& o) noexcept;
  ~VPValue();

  // Assigning a value its own child is safe: the source is copied before the target is cleared.
  VPValue& operator=(const VPValue& o);
  VPValue& operator=(VPValue&& o) noexcept;

  void clear();
  Type getType() const { return type_; }
  bool isNull() const { return type_ == kNone; }

  int asInt() const;
  float asFloat() const;
  double asDouble() const;
  bool asBool() const;
  std::string asString() const;

  // The value's own container; the non-const forms attach an empty one when there is none (the kind
  // stays as it is), the const forms answer a shared empty one.
  VPValueVector& asVPValueVector();
  VPValueMap& asVPValueMap();
  VPValueMapIntKey& asIntKeyMap();
  const VPValueVector& asVPValueVector() const;
  const VPValueMap& asVPValueMap() const;
  const VPValueMapIntKey& asIntKeyMap() const;

 private:
  void swap(VPValue& o) noexcept;
  union {
    int i;
    float f;
    double d;
    bool b;
  } number_{.d = 0};
  std::string stringValue_;
  std::unique_ptr<VPValueVector> vectorValue_;
  std::unique_ptr<VPValueMap> mapValue_;
  std::unique_ptr<VPValueMapIntKey> intKeyMapValue_;
  Type type_ = kNone;
};
