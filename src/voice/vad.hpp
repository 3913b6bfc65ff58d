// Voice activity detection by frame levels in dB re full scale.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lumeko::voice {

struct VadLevels {
  int noise_level = 0;  // noise level estimate (dB)
  int mean_level = 0;   // mean level of the frames inside the segments
  int p90_level = 0;    // 90 % level of those frames
};

struct VadSegment {
  int start = 0;  // frames, inclusive
  int end = 0;
};

struct VadParams {
  int step = 40;           // frame step in samples
  int frame_length = 200;  // samples
  int max_segments = 600;
  int rate = 8000;
  int min_segment = 1600;  // samples
  int min_gap = 1600;      // samples
  bool debug = false;
};

struct VadResult {
  std::vector<VadSegment> segments;
  VadLevels levels;
};

// anm_vad_apply.
VadResult anm_vad_apply(std::span<const std::int16_t> samples, const VadParams& params = {});

// anm_vad_power: one level per frame, -99 to 0 dB.
std::vector<std::int16_t> anm_vad_power(std::span<const std::int16_t> samples, int step, int frame_length);
// anm_vad_nsl: mode 1 takes the whole count as the quantile limit, any other mode one seventh.
int anm_vad_nsl(std::span<const std::int16_t> levels, int mode);
// anm_vad_segmnt with N' = max(N, -50): runs above N' + 15 widened over levels of at least N' + 8.
std::vector<VadSegment> anm_vad_segmnt(std::span<const std::int16_t> levels, int noise_level);
// anm_vad_segchk and anm_vad_segmrg (lengths in frames).
void anm_vad_segchk(std::vector<VadSegment>& segments, int min_length);
void anm_vad_segmrg(std::vector<VadSegment>& segments, int min_gap);
// calc_signal_level_min_duration.
void calc_signal_level_min_duration(std::span<const VadSegment> segments,
                                    std::span<const std::int16_t> levels, int min_length, int& p90_level,
                                    int& mean_level);

// The older routines that nothing calls: _nsl (the same noise level as anm_vad_nsl), _segmnt (N + 10 /
// N + 2, no floor on N) and the DC rejection.
int _nsl(std::span<const std::int16_t> levels, int mode);
std::vector<VadSegment> _segmnt(std::span<const std::int16_t> levels, int noise_level);
std::int16_t anm_vad_nint16(double x);
int anm_vad_dc_reject(std::span<std::int16_t> samples);

}  // namespace lumeko::voice
