// The three linear models.
#include "voice/models.hpp"

#include <algorithm>

namespace lumeko::voice {

// Feature order: f0 (offset), f1..f3 means, f0..f3 sds, formant norm, tilt, power, b1..b3, bands 1-5,
// entropy mean and sd.
const LinearModel kTensionModel{380.24,
                                {0.14394,   0.010888, 0.087996, 0.083079, 0.092313,  0.027963,   -0.0040458,
                                 0.0061432, -0.2953,  -0.40227, 1.3807,   0.0034244, -0.0005842, 0.0025345,
                                 -1.5072,   0.73736,  0.13712,  0.14843,  -0.085858, -2.8452,    0.57551}};
// Weights follow the feature order of kTensionModel, and that order has to match model_features.
// Feature 0 is the plain F0 mean here, because the gender and age callers pass an offset of 0.
const LinearModel kGenderModel{
    3.7450055, {-0.016342949,  0.00011854147,  -0.00034182407, -0.00048371486, 0.0026458371, -0.00049647478,
                4.2498438e-05, -0.00049405108, 8.7853988e-05,  0.0033697859,   0.012867996,  -0.00018119402,
                -0.0004634183, -0.00029077131, -0.03050077,    -0.02570783,    0.011540362,  -0.020785498,
                0.026556972,   0.025586273,    0.053388864}};
const LinearModel kAgeModelNegative{
    -29.614335,
    {0.03583536,   0.0020505272,  -0.0082050005, 0.0054697666, 0.098129874,  -0.0033717711, 0.0037283713,
     0.0011340601, -0.0034226152, -0.020653573,  -0.62887323,  0.0014636387, -0.0023891761, -0.0025072364,
     -0.084627951, -0.77553458,   0.20034957,    0.49559068,   -0.75491652,  -0.34724946,   -1.3015139}};
const LinearModel kAgeModelPositive{
    108.8617,
    {-0.014399068, 0.026977582,  0.026175934, -0.0030285207, 0.03963959,   0.012144919,   -0.0014998304,
     0.0025547214, -0.060497515, 0.080564478, -0.02767946,   -0.010564479, -0.0042420041, -0.0035368873,
     -0.32149671,  -0.53992842,  0.20211287,  -0.35562014,   0.17751692,   -1.6087031,    2.3959256}};

namespace {
double evaluate(const LinearModel& m, const std::array<double, kModelFeatures>& x) {
  double sum = m.intercept;
  for (int k = 0; k < kModelFeatures; ++k)
    sum += m.weights[static_cast<std::size_t>(k)] * x[static_cast<std::size_t>(k)];
  return sum;
}
}  // namespace

// Row value 11 is skipped, so from there on a feature index lags the row index by one: x[10] is
// row[10], x[11] is row[12] and x[20] is row[21].
std::array<double, kModelFeatures> model_features(const ParameterRow& row, double f0_offset) {
  std::array<double, kModelFeatures> x{};
  x[0] = double{row[f0_mean]} - f0_offset;
  for (int k = 1; k <= 10; ++k) x[static_cast<std::size_t>(k)] = row[static_cast<std::size_t>(k)];
  for (int k = 11; k < kModelFeatures; ++k)
    x[static_cast<std::size_t>(k)] = row[static_cast<std::size_t>(k + 1)];
  return x;
}

// Limits the score to -1..1. An all-zero row leaves just the intercept, 3.745, and so returns 1.
float anm_calc_gender2(const ParameterRow& row) {
  const double g = evaluate(kGenderModel, model_features(row, 0.0));
  if (g < -1.0) return -1.0f;
  if (g >= 1.0) return 1.0f;
  return static_cast<float>(g);
}

// A zero in a row value other than the F0 mean or the speech rate gives 0 without running the
// model, which covers the zero rows of short segments. Otherwise the score is cut to 0..100 and
// truncated, so 57.9 becomes 57.
int raw_tension(const ParameterRow& row, int f0_base) {
  for (int k = 1; k < kRowSize; ++k) {
    if (k != speech_rate && row[static_cast<std::size_t>(k)] == 0.0f) return 0;
  }
  const double t = evaluate(kTensionModel, model_features(row, f0_base));
  if (!(t >= 0.0)) return 0;  // also a NaN, which no row should hold
  if (t > 100.0) return 100;
  return static_cast<int>(t);
}

void anm_recalc_tension(std::span<const ParameterRow> rows, int f0_base, std::span<SegmentModelResult> out) {
  // The loudest level has to be known before damping starts, hence the separate pass. Only powers
  // strictly between -100 and 0 count, which keeps zero rows out.
  float loudest = -100.0f;
  bool found = false;
  for (const ParameterRow& row : rows) {
    const float p = row[power_mean];
    if (p < 0.0f && p > -100.0f && (!found || p > loudest)) {
      loudest = p;
      found = true;
    }
  }
  for (std::size_t i = 0; i < rows.size() && i < out.size(); ++i)
    out[i].seg_tension = raw_tension(rows[i], f0_base);
  // Damping of segments much quieter than the loudest of the window.
  for (std::size_t i = 0; i < rows.size() && i < out.size(); ++i) {
    // Truncation moves the power towards zero: -40.9 becomes -40, which against a loudest of -20
    // is a gap of exactly 20 and is not damped.
    const auto p = static_cast<int>(rows[i][power_mean]);
    if (p == 0) {
      out[i].seg_tension = 1;
    } else if (loudest - static_cast<float>(p) > 20.0f) {
      // With a loudest of -20 and p = -45 the factor is 1/26, so a tension of 60 drops to 2. A
      // tension of 20 truncates to 0 and is then set to 2.
      const double factor = 1.0 / (double{loudest} - p + 1.0);
      out[i].seg_tension = static_cast<int>(out[i].seg_tension * factor);
      if (out[i].seg_tension == 0) out[i].seg_tension = 2;
    }
  }
}

// Needs the score from anm_calc_gender2 first, since its sign selects the weights; a score of
// exactly 0 takes the positive model.
float anm_calc_age(const ParameterRow& row, float gender) {
  const LinearModel& m = gender < 0.0f ? kAgeModelNegative : kAgeModelPositive;
  const double a = evaluate(m, model_features(row, 0.0));
  if (a < 10.0) return 10.0f;
  if (a >= 100.0) return 100.0f;
  return static_cast<float>(a);
}

double anm_calc_gender(const ParameterRow& row, int f0_base) {
  return 2.7017 - 0.00050043 * row[f1_mean] - 0.00038177 * row[f2_mean] + 0.00014949 * row[f3_mean] -
         0.013779 * f0_base;
}

// Linear interpolation from a to b as c runs from 0 to 100: a = 20, b = 60, c = 25 gives 30. A c
// outside that range extrapolates.
double adjust_tension(double a, double b, double c) {
  return a + (b - a) * c / 100.0;
}

// For a < c < b this maps d piecewise linearly: a stays a, c becomes 0 and b stays b. With a =
// -50, b = 50, c = 10, a d of 30 gives 25 and a d of -20 gives -25. Neither a nor b may equal c,
// as the divisors are their distances.
double adjust_ref(double a, double b, double c, double d) {
  if (c <= d) return b * (d - c) / (b - c);
  return a * (c - d) / (c - a);
}

}  // namespace lumeko::voice
