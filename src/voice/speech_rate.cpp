// Speech rate.
#include "voice/speech_rate.hpp"

#include <algorithm>
#include <cmath>

namespace lumeko::voice {

int fdec_init(fdec_state& d, const TrigTable& trig, std::span<const float> window, int rate) {
  d = fdec_state{};
  d.trig = &trig;
  d.window = window;
  d.rate = rate;
  d.mode_flags = 1 | 2;
  return 2;
}

void fdec_reset(fdec_state& d) {
  d.window_buffer.fill(0);
  d.history.clear();
  d.frame_count = 0;
  d.interval_count = 0;
  d.speech_rate = 0.0f;
  d.last_loudness = 0.0f;
}

float find_loudness(std::span<const float> mag, int first_bin, int end_bin) {
  float sum = 0.0f;
  for (int k = first_bin; k < end_bin; ++k)
    sum += mag[static_cast<std::size_t>(k)] * mag[static_cast<std::size_t>(k)];
  const float mean = sum / static_cast<float>(end_bin - first_bin);
  return 10.0f * std::log10(std::max(1.0f, mean));
}

int fdec_apply_speech_rate(const FloatFft& fft, fdec_state& d, std::span<const std::int16_t> block) {
  const std::size_t b = std::min(block.size(), d.window_buffer.size());
  std::move(d.window_buffer.begin() + static_cast<std::ptrdiff_t>(b), d.window_buffer.end(),
            d.window_buffer.begin());
  std::copy_n(block.begin(), b, d.window_buffer.end() - static_cast<std::ptrdiff_t>(b));

  std::array<float, kRateWindow + 2> frame{};
  short_to_float(d.window_buffer, frame);
  apply_window(std::span(frame).first(kRateWindow), d.window);
  real_fft_opt(fft, frame, kRateWindow);
  std::array<float, kRateWindow / 2> mag{};
  calc_mag(frame, mag);
  // Bins 16 to 107: 500 Hz to about 3,360 Hz at 8000 Hz.
  d.last_loudness = find_loudness(mag, 16, 108);
  update_history(d.history, d.last_loudness);
  return ++d.frame_count;
}

void update_history(std::vector<float>& history, float value) {
  history.push_back(value);
}

int check_if_split(std::span<const float> h, int first, int last, int min_length, float threshold) {
  if (last - first < min_length) return 0;
  const auto n = static_cast<std::size_t>(last - first);
  std::vector<float> right(n);
  float run = 0.0f;
  for (std::size_t i = n; i-- > 0;) {
    run = std::max(run, h[static_cast<std::size_t>(first) + i]);
    right[i] = run;
  }
  float left = 0.0f;
  float deepest = 0.0f;
  int split = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float v = h[static_cast<std::size_t>(first) + i];
    left = std::max(left, v);
    const float dip = std::min(left, right[i]) - v;
    if (dip > 0.0f && dip > deepest) {
      deepest = dip;
      split = first + static_cast<int>(i);
    }
  }
  return deepest > threshold ? split : 0;
}

int count_events_loudness(std::span<const float> history, int min_length, float threshold) {
  // Split points as indices into `history`; an interval remembers that it was tested without a split, so
  // that each walk from the left makes the same insertions as retesting every interval would.
  struct Point {
    int index;
    bool interval_tested;  // the interval from this point to the next has no split
  };
  std::vector<Point> points{{0, false}, {static_cast<int>(history.size()), false}};
  constexpr int kMaxInsertions = kMaxSplitPoints - 3;  // 2,045
  for (int insertions = 0; insertions < kMaxInsertions;) {
    bool inserted = false;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      if (points[i].interval_tested) continue;
      const int split = check_if_split(history, points[i].index, points[i + 1].index, min_length, threshold);
      if (split == 0) {
        points[i].interval_tested = true;
        continue;
      }
      points.insert(points.begin() + static_cast<std::ptrdiff_t>(i) + 1, Point{split, false});
      ++insertions;
      inserted = true;
      break;
    }
    if (!inserted) return static_cast<int>(points.size()) - 1;
  }
  return kMaxInsertions + 1;
}

void find_speech_rate_loudness(const FloatFft& fft, fdec_state& d, std::span<const std::int16_t> samples,
                               int first, int last, int block_length, int /*window_length*/) {
  for (int pos = first; pos < last; pos += block_length) {
    const int b = std::min(block_length, last - pos);
    fdec_apply_speech_rate(fft, d,
                           samples.subspan(static_cast<std::size_t>(pos), static_cast<std::size_t>(b)));
  }
  // The contour is kept in a 30,000-value history and its last `frame count` values are split, as the
  // detector was tuned.
  std::span<const float> contour(d.history);
  if (contour.size() > static_cast<std::size_t>(kHistoryLength)) contour = contour.last(kHistoryLength);
  d.interval_count = count_events_loudness(contour, kMinInterval, kDipThreshold);
  const int length = last - first;
  d.speech_rate = length > 0 ? static_cast<float>(d.interval_count) / static_cast<float>(length) *
                                   static_cast<float>(d.rate)
                             : 0.0f;
}

int check_history(std::span<const float> values, int limit, float x) {
  int over = 0;
  for (float v : values) over += v > x ? 1 : 0;
  return over > limit ? 1 : 0;
}

int count_events(std::span<const float> history, int spacing) {
  if (history.empty()) return 2;
  const auto [lo_it, hi_it] = std::minmax_element(history.begin(), history.end());
  const float lo = *lo_it, range = *hi_it - *lo_it;
  if (range <= 40.0f) return 2;
  int best = 2;
  for (int level = 0; level < 10; ++level) {
    const float x = lo + range * static_cast<float>(level) / 10.0f;
    int crossings = 0;
    int last_crossing = -spacing;
    for (std::size_t i = 1; i < history.size(); ++i) {
      const bool crossed = (history[i - 1] < x) != (history[i] < x);
      if (crossed && static_cast<int>(i) - last_crossing >= spacing) {
        ++crossings;
        last_crossing = static_cast<int>(i);
      }
    }
    best = std::max(best, crossings);
  }
  return best;
}

}  // namespace lumeko::voice
