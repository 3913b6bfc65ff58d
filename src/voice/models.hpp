// The tension, gender and age models and the recording statistics.
#pragma once

#include <array>
#include <span>

#include "voice/segment_record.hpp"

namespace lumeko::voice {

inline constexpr int kModelFeatures = 21;
struct LinearModel {
  double intercept;
  std::array<double, kModelFeatures> weights;
};

extern const LinearModel kTensionModel;
extern const LinearModel kGenderModel;
extern const LinearModel kAgeModelNegative;  // gender score below 0
extern const LinearModel kAgeModelPositive;  // gender score 0 or above

// The 21 model features of a row: row values 0..10 and 12..21 (the speech rate is in no model).
std::array<double, kModelFeatures> model_features(const ParameterRow& row, double f0_offset);

// Per segment results of a window (the analysis block's arrays).
struct SegmentModelResult {
  int seg_tension = 0;
  float seg_gender = 0.0f;
  float seg_age = 0.0f;
};

// anm_calc_gender2, anm_recalc_tension (with the damping), anm_calc_age: in that order, per window.
float anm_calc_gender2(const ParameterRow& row);
int raw_tension(const ParameterRow& row, int f0_base);
void anm_recalc_tension(std::span<const ParameterRow> rows, int f0_base, std::span<SegmentModelResult> out);
float anm_calc_age(const ParameterRow& row, float gender);

// anm_calc_gender (no caller), adjust_tension and adjust_ref (no caller).
double anm_calc_gender(const ParameterRow& row, int f0_base);
double adjust_tension(double a, double b, double c);
double adjust_ref(double a, double b, double c, double d);

}  // namespace lumeko::voice
