// Statistics routines.
#include "voice/statistics.hpp"

#include <cmath>
#include <cstddef>

namespace lumeko::voice {

// Computes means and standard deviations, either over a whole span or only over the entries picked
// by a parallel span of flags. The get_ functions take the mean first and hand it to the matching
// deviation function, which uses it as given and does not recompute it. The flagged pair share one
// filter, so both calls need the same flags and positive_only. Sums run in double and are narrowed
// to float on return.
float cal_mean(std::span<const float> values) {
  const std::size_t n = values.size();
  if (n == 0) return 0.0f;
  double sum = 0.0;
  for (float v : values) sum += v;
  if (n <= 2) return static_cast<float>(sum);
  return static_cast<float>(sum / static_cast<double>(n));
}

float cal_sd(std::span<const float> values, float mean) {
  const std::size_t n = values.size();
  if (n == 0) return 0.0f;
  double sum = 0.0;
  for (float v : values) sum += (double{v} - mean) * (double{v} - mean);
  if (n <= 2) return static_cast<float>(sum);
  return static_cast<float>(std::sqrt(sum / static_cast<double>(n - 1)));
}

MeanSd get_stat(std::span<const float> values) {
  MeanSd s;
  s.mean = cal_mean(values);
  s.sd = cal_sd(values, s.mean);
  return s;
}

namespace {
bool counts(float value, int flag, bool positive_only) {
  return flag > 0 && (!positive_only || value > 0.0f);
}
}  // namespace

float cal_mean_aug_pos(std::span<const float> values, std::span<const int> flags, bool positive_only) {
  if (values.empty()) return 0.0f;
  double sum = 0.0;
  int count = 0;
  // Stops at the end of the shorter span, so values without a flag are left out.
  for (std::size_t i = 0; i < values.size() && i < flags.size(); ++i) {
    if (!counts(values[i], flags[i], positive_only)) continue;
    sum += values[i];
    ++count;
  }
  if (count < 3) return static_cast<float>(sum);
  return static_cast<float>(sum / count);
}

float cal_sd_aug_pos(std::span<const float> values, std::span<const int> flags, bool positive_only,
                     float mean) {
  double sum = 0.0;
  int count = 0;
  for (std::size_t i = 0; i < values.size() && i < flags.size(); ++i) {
    if (!counts(values[i], flags[i], positive_only)) continue;
    sum += (double{values[i]} - mean) * (double{values[i]} - mean);
    ++count;
  }
  if (count >= 2) {
    const auto s = static_cast<float>(std::sqrt(sum / (count - 1)));
    // Equal values such as 5, 5, 5 give 0 here and fall through to 1e-10, so a nonzero mean never
    // comes with a deviation of exactly 0. With nothing counted, the mean from cal_mean_aug_pos is
    // 0 and so is the result.
    if (s != 0.0f) return s;
  }
  return mean == 0.0f ? 0.0f : 1e-10f;
}

MeanSd get_stat_aug_pos(std::span<const float> values, std::span<const int> flags, bool positive_only) {
  MeanSd s;
  s.mean = cal_mean_aug_pos(values, flags, positive_only);
  s.sd = cal_sd_aug_pos(values, flags, positive_only, s.mean);
  return s;
}

}  // namespace lumeko::voice
