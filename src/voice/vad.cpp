// Voice activity detection.
#include "voice/vad.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace lumeko::voice {

namespace {

// Runs above `run_above` widened over levels of at least `widen_from`, duplicates (equal starts) removed.
std::vector<VadSegment> find_runs(std::span<const std::int16_t> levels, int run_above, int widen_from) {
  std::vector<VadSegment> seg;
  const auto frames = static_cast<int>(levels.size());
  const auto at = [&](int i) { return int{levels[static_cast<std::size_t>(i)]}; };
  for (int i = 0; i < frames;) {
    if (at(i) <= run_above) {
      ++i;
      continue;
    }
    // The end is inclusive: a run of one frame has start equal to end.
    int end = i;
    while (end + 1 < frames && at(end + 1) > run_above) ++end;
    seg.push_back({i, end});
    i = end + 1;
  }
  // Two runs whose valley never drops below widen_from both grow over the same stretch and become
  // identical; a deeper valley keeps them apart. With limits -35 and -42, the levels -60 -40 -30
  // -40 -30 -60 give runs at frames 2 and 4, and both widen to 1..4. This relies on widen_from not
  // being above run_above.
  for (auto& s : seg) {
    while (s.start > 0 && at(s.start - 1) >= widen_from) --s.start;
    while (s.end < frames - 1 && at(s.end + 1) >= widen_from) ++s.end;
  }
  // Runs were found from left to right, so duplicates are neighbours. The index stays put after an
  // erase, because the next segment may be a duplicate too.
  for (std::size_t i = 0; i + 1 < seg.size();) {
    if (seg[i].start == seg[i + 1].start) {
      seg.erase(seg.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else {
      ++i;
    }
  }
  return seg;
}

}  // namespace

std::vector<std::int16_t> anm_vad_power(std::span<const std::int16_t> samples, int step, int frame_length) {
  const auto n = static_cast<long>(samples.size());
  // Rounds (n - frame_length) / step up, which keeps the last frame inside the samples. With step
  // 40 and length 200, 200 samples give no frame, 240 give one and 241 give two, the second
  // covering samples 40 to 239.
  const long frames = n > frame_length ? (n - frame_length + step - 1) / step : 0;
  std::vector<std::int16_t> levels(static_cast<std::size_t>(frames));
  constexpr double kFullScale = 1073741824.0;  // 2^30
  // Each frame's squares are summed in order in single precision; eight frames at a time run side by
  // side, which changes no sum.
  // Frames that start after the last non-zero sample (the zeros that pad a window) are -99 dB.
  long last_nonzero = n - 1;
  while (last_nonzero >= 0 && samples[static_cast<std::size_t>(last_nonzero)] == 0) --last_nonzero;
  // Counts the frames that start at or before the last non-zero sample. If that is sample 100 and
  // the step is 40, the frames at 0, 40 and 80 are summed.
  const long summed = std::min(frames, last_nonzero < 0 ? 0 : last_nonzero / step + 1);
  std::fill(levels.begin() + summed, levels.end(), std::int16_t{-99});
  constexpr long kLanes = 8;
  for (long first = 0; first < summed; first += kLanes) {
    const long lanes = std::min(kLanes, summed - first);
    std::array<float, kLanes> sum{};
    for (int i = 0; i < frame_length; ++i) {
      for (long l = 0; l < lanes; ++l) {
        const auto x = static_cast<float>(samples[static_cast<std::size_t>((first + l) * step + i)]);
        sum[static_cast<std::size_t>(l)] += x * x;
      }
    }
    for (long l = 0; l < lanes; ++l) {
      const float s = sum[static_cast<std::size_t>(l)];
      int level = -99;
      if (s != 0.0f) {
        // The cast truncates toward zero, so subtracting 0.5 first rounds a negative level to the
        // nearest dB. A constant 1000 is about -30.3 dB, becomes -30.8 and ends as -30.
        level = static_cast<int>(10.0 * std::log10(double{s} / (frame_length * kFullScale)) - 0.5);
        if (level <= -100) level = -99;
      }
      levels[static_cast<std::size_t>(first + l)] = static_cast<std::int16_t>(level);
    }
  }
  return levels;
}

int anm_vad_nsl(std::span<const std::int16_t> levels, int mode) {
  // Bin i counts the frames at -i dB, so high indexes are quiet frames.
  std::array<int, 100> hist{};
  for (std::int16_t l : levels) {
    const int index = -l;
    if (index >= 0 && index < 100) ++hist[static_cast<std::size_t>(index)];
  }
  const auto count = static_cast<int>(levels.size());
  // In mode 1 the sum can't exceed the limit, so b stays 0 and the search below covers all bins.
  const int limit = mode == 1 ? count : count / 7;
  int b = 0;
  int sum = 0;
  for (int n = 99; n >= 0; --n) {
    sum += hist[static_cast<std::size_t>(n)];
    if (sum > limit) {
      if (n == 99) return -100;
      // Starts the search one bin quieter than the level where the sum passed the limit. Take 70
      // frames, 4 at -80, 5 at -70 and 61 at -30: the limit of 10 is passed at bin 30, b becomes
      // 31, and the most frequent level from there on is -70.
      b = n + 1;
      break;
    }
  }
  int best = b;
  for (int i = b + 1; i < 100; ++i) {
    // The strict comparison keeps the louder level on a tie. If all bins from b on are empty, b
    // itself is the result.
    if (hist[static_cast<std::size_t>(i)] > hist[static_cast<std::size_t>(best)]) best = i;
  }
  return -best;
}

std::vector<VadSegment> anm_vad_segmnt(std::span<const std::int16_t> levels, int noise_level) {
  // A noise level of -70 is treated as -50, so runs must rise above -35 and widen down to -42.
  const int floor_level = std::max(noise_level, -50);
  return find_runs(levels, floor_level + 15, floor_level + 8);
}

int _nsl(std::span<const std::int16_t> levels, int mode) {
  return anm_vad_nsl(levels, mode);
}

std::vector<VadSegment> _segmnt(std::span<const std::int16_t> levels, int noise_level) {
  auto seg = find_runs(levels, noise_level + 10, noise_level + 2);
  if (seg.size() > 32768) seg.resize(32768);
  return seg;
}

void anm_vad_segchk(std::vector<VadSegment>& segments, int min_length) {
  // Since end is inclusive, a segment stays only with at least min_length + 1 frames: for 40,
  // frames 0 to 40 stay and 0 to 39 go.
  std::erase_if(segments, [&](const VadSegment& s) { return s.end - s.start < min_length; });
}

// Expects the segments in order of time. The index stays on the merged segment, so one segment can
// absorb a whole chain of close followers.
void anm_vad_segmrg(std::vector<VadSegment>& segments, int min_gap) {
  for (std::size_t i = 0; i + 1 < segments.size();) {
    if (segments[i + 1].start - segments[i].end < min_gap) {
      segments[i].end = segments[i + 1].end;
      segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else {
      ++i;
    }
  }
}

void calc_signal_level_min_duration(std::span<const VadSegment> segments,
                                    std::span<const std::int16_t> levels, int min_length, int& p90_level,
                                    int& mean_level) {
  std::array<int, 101> hist{};
  long sum = 0;
  int frames = 0;
  for (const VadSegment& s : segments) {
    if (s.end - s.start < min_length) continue;
    // The frame at end itself is not counted, so a one-frame segment adds nothing.
    for (int f = s.start; f < s.end && f < static_cast<int>(levels.size()); ++f) {
      const int index = -levels[static_cast<std::size_t>(f)];
      if (index > 100 || index < 0) {
        std::fprintf(stderr, "index=%d\n", index);
        continue;
      }
      ++hist[static_cast<std::size_t>(index)];
      sum += levels[static_cast<std::size_t>(f)];
      ++frames;
    }
  }
  // Avoids dividing by zero when no frame was counted; anm_vad_apply later raises this -91 to the
  // noise level if that is higher.
  if (frames == 0) {
    mean_level = -91;
    p90_level = -91;
    return;
  }
  mean_level = static_cast<int>(static_cast<double>(sum) / frames);
  int acc = 0;
  for (int i = 100; i >= 0; --i) {
    acc += hist[static_cast<std::size_t>(i)];
    // Adds up from the quietest bin and stops at the first level with more than 90 % of the frames
    // at or below it. With nine frames at -40 and one at -20, bin 40 reaches exactly 0.9, which is
    // not enough, so the result is -20.
    if (static_cast<double>(acc) / frames > 0.9) {
      p90_level = -i;
      return;
    }
  }
  p90_level = 0;
}

VadResult anm_vad_apply(std::span<const std::int16_t> samples, const VadParams& p) {
  VadResult result;
  const auto n = static_cast<int>(samples.size());
  const int estimated = std::max((n - p.frame_length) / p.step + 1, 0);
  if (p.debug) std::fprintf(stderr, "n=%d, estimated ifr=%d, ", n, estimated);
  std::vector<std::int16_t> levels = anm_vad_power(samples, p.step, p.frame_length);
  if (p.debug) {
    std::fprintf(stderr, "actual ifr=%d\n", static_cast<int>(levels.size()));
    for (std::size_t i = 0; i < levels.size(); ++i) {
      std::fprintf(stderr, "%4d", levels[i]);
      if (i % 30 == 29 || i + 1 == levels.size()) std::fputc('\n', stderr);
    }
  }
  const int noise = anm_vad_nsl(levels, 0);
  result.segments = anm_vad_segmnt(levels, noise);
  // Short segments go before the merge, so brief bursts close together are not joined into one
  // long segment. The limits are in samples and are divided by the step: 1600 / 40 = 40 frames.
  anm_vad_segchk(result.segments, p.min_segment / p.step);
  anm_vad_segmrg(result.segments, p.min_gap / p.step);
  if (static_cast<int>(result.segments.size()) > p.max_segments)
    result.segments.resize(static_cast<std::size_t>(p.max_segments));
  // A minimum segment length of rate x 0.0 / frame length = 0 frames: every segment counts.
  const int min_level_length = static_cast<int>(p.rate * 0.0 / p.frame_length);
  calc_signal_level_min_duration(result.segments, levels, min_level_length, result.levels.p90_level,
                                 result.levels.mean_level);
  result.levels.noise_level = noise;
  // Neither level is reported below the noise level, which also covers the case without segments.
  result.levels.p90_level = std::max(result.levels.p90_level, noise);
  result.levels.mean_level = std::max(result.levels.mean_level, noise);
  return result;
}

std::int16_t anm_vad_nint16(double x) {
  if (x >= 32767.0) return 32767;
  if (x <= -32768.0) return -32768;
  // Rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3. The checks above keep the
  // cast within 16 bits.
  return static_cast<std::int16_t>(x >= 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5));
}

int anm_vad_dc_reject(std::span<std::int16_t> samples) {
  if (samples.empty()) return 0;
  float sum = 0.0f;
  for (std::int16_t s : samples) sum += static_cast<float>(s);
  const std::int16_t dc = anm_vad_nint16(double{sum / static_cast<float>(samples.size()) + 0.5f});
  for (std::int16_t& s : samples) s = static_cast<std::int16_t>(s - dc);
  return dc;
}

}  // namespace lumeko::voice
