/*
 * Implements a tagged variant: type_ says which of the number union, the string or the three owned
 * containers holds the value. Copies go deep, while moves and both assignments are built on
 * swap(). The as... conversions switch on type_ and fall back to a default for kinds that do not
 * fit, whereas the container accessors look only at whether a container is attached. That
 * difference matters when a container is attached to a value of another kind.
 */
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
// Reads as far as the text looks like a number: "2.5px" gives 2.5, and text with no number in
// front gives 0.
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
// A null pointer becomes an empty string of kind kString. Without this overload a string literal
// would turn into a bool, since that conversion ranks ahead of building a std::string.
VPValue::VPValue(const char* v) : stringValue_(v ? v : ""), type_(kString) {}
VPValue::VPValue(std::string v) : stringValue_(std::move(v)), type_(kString) {}
VPValue::VPValue(const VPValueVector& v) : vectorValue_(std::make_unique<VPValueVector>(v)), type_(kVector) {}
VPValue::VPValue(const VPValueMap& v) : mapValue_(std::make_unique<VPValueMap>(v)), type_(kMap) {}
VPValue::VPValue(const VPValueMapIntKey& v)
    : intKeyMapValue_(std::make_unique<VPValueMapIntKey>(v)), type_(kIntKeyMap) {}

// Copies only what belongs to the kind. If a value holding 3 has had an array attached through
// asVPValueVector(), its copy is 3 without the array. Containers copy their elements through this
// constructor again, so the cost grows with the whole tree.
VPValue::VPValue(const VPValue& o)
    : number_(o.number_), stringValue_(o.type_ == kString ? o.stringValue_ : ""), type_(o.type_) {
  if (type_ == kVector) vectorValue_ = std::make_unique<VPValueVector>(o.asVPValueVector());
  if (type_ == kMap) mapValue_ = std::make_unique<VPValueMap>(o.asVPValueMap());
  if (type_ == kIntKeyMap) intKeyMapValue_ = std::make_unique<VPValueMapIntKey>(o.asIntKeyMap());
}

// Starts out as a null value and trades places with the source, which is left null. Being noexcept
// lets a growing std::vector move its elements instead of copying whole trees.
VPValue::VPValue(VPValue&& o) noexcept {
  swap(o);
}

VPValue::~VPValue() = default;

void VPValue::swap(VPValue& o) noexcept {
  std::swap(number_, o.number_);
  stringValue_.swap(o.stringValue_);
  vectorValue_.swap(o.vectorValue_);
  mapValue_.swap(o.mapValue_);
  intKeyMapValue_.swap(o.intKeyMapValue_);
  std::swap(type_, o.type_);
}

VPValue& VPValue::operator=(const VPValue& o) {
  if (this == &o) return *this;
  // The old contents are freed when copy goes out of scope, after the swap. If copying throws,
  // this value is unchanged.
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

// Destroys the attached containers as well, so references obtained from the container accessors no
// longer hold afterwards.
void VPValue::clear() {
  type_ = kNone;
  number_.d = 0;
  stringValue_.clear();
  vectorValue_.reset();
  mapValue_.reset();
  intKeyMapValue_.reset();
}

// Text is read by its leading digits, so "12abc" gives 12 and "abc" gives 0. Null values and
// containers give 0.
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
      return leadingInt(stringValue_);
    default:
      return 0;
  }
}

float VPValue::asFloat() const {
  switch (type_) {
    case kInteger:
      // Large integers are rounded: 16777217 becomes 16777216, as a float has 24 bits of
      // precision.
      return static_cast<float>(number_.i);
    case kFloat:
      return number_.f;
    case kDouble:
      return static_cast<float>(number_.d);  // beyond a float's range: an infinity, as in the engine
    case kBoolean:
      return number_.b ? 1.0f : 0.0f;
    case kString:
      return static_cast<float>(leadingReal(stringValue_));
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
      return leadingReal(stringValue_);
    default:
      return 0;
  }
}

// Null values and containers answer true, so this does not tell whether a value is present;
// isNull() does.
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
      // Only the exact texts "false" and "0" are false. "False", "00" and the empty string all
      // count as true.
      if (stringValue_.size() == 5) return stringValue_ != "false";
      if (stringValue_.size() == 1) return stringValue_ != "0";
      return true;
    default:
      return true;
  }
}

namespace {
template <class T>
std::string general(T v, int precision) {
  std::ostringstream out;
  // The default stream format drops trailing zeros and switches to an exponent for large numbers:
  // with 7 digits, 2.5 prints as "2.5" and 12345678 as "1.234568e+07".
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
      return stringValue_;
    default:
      return {};
  }
}

// Attaching does not change type_: a null value asked for its array still answers true to
// isNull(), and a copy of it leaves the array behind.
VPValueVector& VPValue::asVPValueVector() {
  if (!vectorValue_) vectorValue_ = std::make_unique<VPValueVector>();
  return *vectorValue_;
}
VPValueMap& VPValue::asVPValueMap() {
  if (!mapValue_) mapValue_ = std::make_unique<VPValueMap>();
  return *mapValue_;
}
VPValueMapIntKey& VPValue::asIntKeyMap() {
  if (!intKeyMapValue_) intKeyMapValue_ = std::make_unique<VPValueMapIntKey>();
  return *intKeyMapValue_;
}
// Values without an array all return the same static one, so reading allocates nothing in the
// value.
const VPValueVector& VPValue::asVPValueVector() const {
  static const VPValueVector empty;
  return vectorValue_ ? *vectorValue_ : empty;
}
const VPValueMap& VPValue::asVPValueMap() const {
  static const VPValueMap empty;
  return mapValue_ ? *mapValue_ : empty;
}
const VPValueMapIntKey& VPValue::asIntKeyMap() const {
  static const VPValueMapIntKey empty;
  return intKeyMapValue_ ? *intKeyMapValue_ : empty;
}
