// Speech rate by splitting the loudness contour at its dips.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "voice/float_fft.hpp"

namespace lumeko::voice {

inline constexpr int kRateBlock = 16;    // one contour value every 16 samples
inline constexpr int kRateWindow = 256;  // from a 256-sample Hann-windowed frame
inline constexpr int kHistoryLength = 30000;
inline constexpr int kMinInterval = 80;       // contour values
inline constexpr float kDipThreshold = 6.0f;  // dB
inline constexpr int kMaxSplitPoints = 2048;

// The speech-rate detector of one segment.
struct fdec_state {
  std::array<std::int16_t, kRateWindow> window_buffer{};  // the last 256 samples
  std::vector<float> history;  // the loudness contour, oldest first (its last `frame count` values are split)
  std::span<const float> window;  // cos_window of the analysis state
  const TrigTable* trig = nullptr;
  int frame_count = 0;
  int mode_flags = 0;  // 1 | 2, set and not read
  int rate = 0;
  int interval_count = 0;
  float speech_rate = 0.0f;
  float last_loudness = 0.0f;
};

// fdec_init: returns 2. fdec_reset clears the buffers, the frame count and the results.
int fdec_init(fdec_state& d, const TrigTable& trig, std::span<const float> window, int rate);
void fdec_reset(fdec_state& d);

// find_loudness: 10 log10(max(1, sum of mag^2 over [first, end) / count)).
float find_loudness(std::span<const float> magnitudes, int first_bin, int end_bin);

// fdec_apply_speech_rate: appends `count` new samples and makes one contour value; returns the frame count.
int fdec_apply_speech_rate(const FloatFft& fft, fdec_state& d, std::span<const std::int16_t> block);

// check_if_split over history[first, last): the index of the deepest dip below the hull when it is more
// than `threshold` deep and the interval at least `min_length` long, else 0.
int check_if_split(std::span<const float> history, int first, int last, int min_length, float threshold);

// count_events_loudness over the last `count` contour values: the number of intervals (1 to 2,046).
int count_events_loudness(std::span<const float> history, int min_length, float threshold);

// find_speech_rate_loudness: the contour and splitting over samples[first, last).
void find_speech_rate_loudness(const FloatFft& fft, fdec_state& d, std::span<const std::int16_t> samples,
                               int first, int last, int block_length, int window_length);

// update_history: the newest contour value at the end of the history.
void update_history(std::vector<float>& history, float value);

// No caller: check_history and count_events.
int check_history(std::span<const float> values, int limit, float x);
int count_events(std::span<const float> history, int spacing);

}  // namespace lumeko::voice
