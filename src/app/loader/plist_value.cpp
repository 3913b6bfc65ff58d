#include "app/loader/plist_value.hpp"

#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <utility>

#include "engine/saturate.hpp"

namespace {

// The leading integer or number of a text, as C's atoi and atof read it, but saturated instead of
// undefined when out of range.
int leadingInt(const std::string& s) {
  return engine::saturate<int>(std::strtoll(s.c_str(), nullptr, 10));
}
double leadingReal(const std::string& s) {
  return std::strtod(s.c_str(), nullptr);
}

}  // namespace

const VPValue VPValue::Null;

VPValue::VPValue(int v) : type_(kInteger) {
  number_.i = v;
}
VPValue::VPValue(float v) : type_(kFloat) {
  number_.f = v;
}
VPValue::VPValue(double v) : type_(kDouble) {
  number_.d = v;
}
VPValue::VPValue(bool v) : type_(kBoolean) {
  number_.b = v;
}
VPValue::VPValue(const char* v) : string_(v ? v : ""), type_(kString) {}
VPValue::VPValue(std::string v) : string_(std::move(v)), type_(kString) {}
VPValue::VPValue(const VPValueVector& v) : vector_(std::make_unique<VPValueVector>(v)), type_(kVector) {}
VPValue::VPValue(const VPValueMap& v) : map_(std::make_unique<VPValueMap>(v)), type_(kMap) {}
VPValue::VPValue(const VPValueMapIntKey& v)
    : intKeyMap_(std::make_unique<VPValueMapIntKey>(v)), type_(kIntKeyMap) {}

VPValue::VPValue(const VPValue& o)
    : number_(o.number_), string_(o.type_ == kString ? o.string_ : ""), type_(o.type_) {
  if (type_ == kVector) vector_ = std::make_unique<VPValueVector>(o.asVPValueVector());
  if (type_ == kMap) map_ = std::make_unique<VPValueMap>(o.asVPValueMap());
  if (type_ == kIntKeyMap) intKeyMap_ = std::make_unique<VPValueMapIntKey>(o.asIntKeyMap());
}

VPValue::VPValue(VPValue&& o) noexcept {
  swap(o);
}

VPValue::~VPValue() = default;

void VPValue::swap(VPValue& o) noexcept {
  std::swap(number_, o.number_);
  string_.swap(o.string_);
  vector_.swap(o.vector_);
  map_.swap(o.map_);
  intKeyMap_.swap(o.intKeyMap_);
  std::swap(type_, o.type_);
}

VPValue& VPValue::operator=(const VPValue& o) {
  if (this == &o) return *this;
  VPValue copy(o);  // may be a child of this value: copy it before anything here is freed
  swap(copy);
  return *this;
}

VPValue& VPValue::operator=(VPValue&& o) noexcept {
  if (this == &o) return *this;
  VPValue taken(std::move(o));  // o may live inside this value's containers
  swap(taken);
  return *this;
}

void VPValue::clear() {
  type_ = kNone;
  number_.d = 0;
  string_.clear();
  vector_.reset();
  map_.reset();
  intKeyMap_.reset();
}

int VPValue::asInt() const {
  switch (type_) {
    case kInteger:
      return number_.i;
    case kFloat:
      return engine::saturate<int>(static_cast<double>(number_.f));
    case kDouble:
      return engine::saturate<int>(number_.d);
    case kBoolean:
      return number_.b ? 1 : 0;
    case kString:
      return leadingInt(string_);
    default:
      return 0;
  }
}

float VPValue::asFloat() const {
  switch (type_) {
    case kInteger:
      return static_cast<float>(number_.i);
    case kFloat:
      return number_.f;
    case kDouble:
      return static_cast<float>(number_.d);  // beyond a float's range: an infinity, as in the engine
    case kBoolean:
      return number_.b ? 1.0f : 0.0f;
    case kString:
      return static_cast<float>(leadingReal(string_));
    default:
      return 0;
  }
}

double VPValue::asDouble() const {
  switch (type_) {
    case kInteger:
      return number_.i;
    case kFloat:
      return number_.f;
    case kDouble:
      return number_.d;
    case kBoolean:
      return number_.b ? 1.0 : 0.0;
    case kString:
      return leadingReal(string_);
    default:
      return 0;
  }
}

bool VPValue::asBool() const {
  switch (type_) {
    case kInteger:
      return number_.i != 0;
    case kFloat:
      return number_.f != 0.0f;
    case kDouble:
      return number_.d != 0.0;
    case kBoolean:
      return number_.b;
    case kString:
      if (string_.size() == 5) return string_ != "false";
      if (string_.size() == 1) return string_ != "0";
      return true;
    default:
      return true;
  }
}

namespace {
template <class T>
std::string general(T v, int precision) {
  std::ostringstream out;
  out << std::setprecision(precision) << v;
  return out.str();
}
}  // namespace

std::string VPValue::asString() const {
  switch (type_) {
    case kInteger:
      return std::to_string(number_.i);
    case kFloat:
      return general(number_.f, 7);
    case kDouble:
      return general(number_.d, 16);
    case kBoolean:
      return number_.b ? "true" : "false";
    case kString:
      return string_;
    default:
      return {};
  }
}

VPValueVector& VPValue::asVPValueVector() {
  if (!vector_) vector_ = std::make_unique<VPValueVector>();
  return *vector_;
}
VPValueMap& VPValue::asVPValueMap() {
  if (!map_) map_ = std::make_unique<VPValueMap>();
  return *map_;
}
VPValueMapIntKey& VPValue::asIntKeyMap() {
  if (!intKeyMap_) intKeyMap_ = std::make_unique<VPValueMapIntKey>();
  return *intKeyMap_;
}
const VPValueVector& VPValue::asVPValueVector() const {
  static const VPValueVector empty;
  return vector_ ? *vector_ : empty;
}
const VPValueMap& VPValue::asVPValueMap() const {
  static const VPValueMap empty;
  return map_ ? *map_ : empty;
}
const VPValueMapIntKey& VPValue::asIntKeyMap() const {
  static const VPValueMapIntKey empty;
  return intKeyMap_ ? *intKeyMap_ : empty;
}
