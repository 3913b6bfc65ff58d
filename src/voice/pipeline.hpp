// Feeding the sample stream, 20-s windows advancing by 10 s, the per-window analysis.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "voice/acoustic_params.hpp"
#include "voice/analysis_state.hpp"
#include "voice/models.hpp"
#include "voice/segment_record.hpp"

namespace lumeko::voice {

// One segment of a window (the analysis block's arrays), positions in samples of the window.
struct WindowSegment {
  int seg_start = 0;
  int seg_end = 0;
  ParameterRow para{};  // the segment's row of the window's parameter rows
  SegmentModelResult model;
  float seg_rate = 0.0f;
  int seg_power = 0;
  float seg_f0 = 0.0f;
};

// The per-window analysis block, as far as it outlives ana_para.
struct ana_block {
  bool use_voice = false;
  bool use_rate = false;
  int hop = 0;
  int buffered = 0;
  float min_segment_s = 0.2f;
  float min_gap_s = 0.2f;
  std::vector<WindowSegment> segments;
  std::vector<std::int16_t> f0_contour;
  std::vector<std::int16_t> power_contour;
  int f0_base = 0;
  int syllables = 0;
  VadLevels levels;
};

// anm_alloc_persist and anm_alloc_scratch: bump allocation from a caller's arena (offset aligned upward,
// then advanced by the size). The state's tables are vectors, so the analysis itself needs neither; unlike
// a bare bump pointer they refuse (null, offset unchanged) what would run past the arena's end.
std::byte* anm_alloc_persist(std::span<std::byte> arena, std::size_t& offset, std::size_t size,
                             std::size_t alignment);
std::byte* anm_alloc_scratch(std::span<std::byte> arena, std::size_t& offset, std::size_t size,
                             std::size_t alignment);

// anm_init_call: returns 0 (-13 is reported by the caller on an allocation failure).
int anm_init_call(anm_state& state, int rate, int channels, int fft_size, bool use_voice, bool use_rate);

// anm_apply_call: feeds n samples per channel (interleaved when stereo). The optional files receive the
// new partial-sequence entries. Returns 0, the last window's result (1001, 1 or 0), or -9 to -12.
int anm_apply_call(anm_state& state, std::span<const std::int16_t> samples, int n, bool end,
                   std::FILE* tension_file = nullptr, std::FILE* rate_file = nullptr);

// anm_delete_call: releases the state's memory.
void anm_delete_call(anm_state& state);

// anm_init_ana: a cleared block with the state's flags, hop and buffered count (the minimum durations are
// the block's defaults); anm_close_ana does nothing.
void anm_init_ana(const anm_state& state, ana_block& block);
void anm_close_ana(ana_block& block);
// aggregate_F0contour: appends a segment's frame F0 and power values to the window's contours.
void aggregate_F0contour(ana_block& block, const AcousticResult& acoustic);

// ana_para on one channel of one window (the samples are overwritten by the high-pass filtered signal);
// `carry` is the channel's offset of the detection start, updated for the next window.
int ana_para(anm_state& state, std::span<std::int16_t> samples, int& carry, ana_block& block);

// anm_analyze_chunk: one channel of one window, appended to the channel's tables.
int anm_analyze_chunk(anm_state& state, int channel, std::span<std::int16_t> samples);

// anm_calc_sum_sum2: adds a window's contour sums to the recording statistics.
void anm_calc_sum_sum2(anm_state& state, const ana_block& block);

// anm_create_partial_sequence over samples [from, to); writers of the new or of all entries.
void anm_create_partial_sequence(anm_state& state, int from, int to);
void anm_write_partial_tension(const anm_state& state, std::FILE* file);
void anm_write_partial_rate(const anm_state& state, std::FILE* file);
void anm_write_tension(const anm_state& state, std::FILE* file);

}  // namespace lumeko::voice
