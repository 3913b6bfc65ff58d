// The small statistics routines, with their rules for fewer than three values.
#pragma once

#include <span>

namespace lumeko::voice {

struct MeanSd {
  float mean = 0.0f;
  float sd = 0.0f;
};

// cal_mean: 0 for none; the plain sum for one or two values; otherwise the mean.
float cal_mean(std::span<const float> values);
// cal_sd: 0 for none; the plain sum of squared deviations for one or two; otherwise sqrt(sum / (n - 1)).
float cal_sd(std::span<const float> values, float mean);
MeanSd get_stat(std::span<const float> values);

// The _aug_pos family counts the values whose flag is above 0 (and, with positive_only, whose value is
// above 0).
float cal_mean_aug_pos(std::span<const float> values, std::span<const int> flags, bool positive_only);
float cal_sd_aug_pos(std::span<const float> values, std::span<const int> flags, bool positive_only,
                     float mean);
MeanSd get_stat_aug_pos(std::span<const float> values, std::span<const int> flags, bool positive_only);

inline float cal_mean_aug(std::span<const float> v, std::span<const int> f) {
  return cal_mean_aug_pos(v, f, false);
}
inline float cal_sd_aug(std::span<const float> v, std::span<const int> f, float mean) {
  return cal_sd_aug_pos(v, f, false, mean);
}
inline MeanSd get_stat_aug(std::span<const float> v, std::span<const int> f) {
  return get_stat_aug_pos(v, f, false);
}

}  // namespace lumeko::voice
