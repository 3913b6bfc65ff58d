// Number conversions that saturate instead of wrapping or being undefined out of range: a double is
// truncated toward zero, clamped to the integer type's range, and NaN gives 0; a wider integer is
// clamped. Every lenient value of the program converts its numbers this way.
#pragma once

#include <cmath>
#include <limits>

namespace engine {

template <class I>
I saturate(double d) {
  if (std::isnan(d)) return 0;
  if (d <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  if (d >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  return static_cast<I>(d);
}

template <class I>
I saturate(long long v) {
  if (v < static_cast<long long>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  if (v > static_cast<long long>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  return static_cast<I>(v);
}

}  // namespace engine
