// The statistics computed after the last block: conversation, long-term and the end steps of the models.
#pragma once

#include <array>
#include <span>

#include "voice/analysis_state.hpp"

namespace lumeko::voice {

// anm_calc_global_values: everything below in order, with the header's sample count.
void anm_calc_global_values(anm_state& state, long long header_samples);

void anm_update_speech_statistics(anm_state& state);
void anm_find_events(anm_state& state);
void anm_smooth_events(anm_state& state);
void anm_calc_interruptions(anm_state& state);
void anm_calc_speech_times(anm_state& state);
void anm_count_speech(anm_state& state);
void anm_count_noddings(anm_state& state);
// A silence of `ms` milliseconds into the count and the time histogram.
void anm_feed_sil_histogram(std::span<int> bins, int ms);
void anm_feed_sil_distribution(std::span<int> bins, int ms);

// The histogram checks: below = bins 0..t-1, at or above = bins t..99, t = threshold / 1000.
struct HistogramSplit {
  int below = 0;
  int at_or_above = 0;
};
HistogramSplit anm_check_histogram(std::span<const int> bins, int threshold_ms);
HistogramSplit anm_check_number_silences(const anm_state& state, int threshold_ms);
HistogramSplit anm_check_time_silences(const anm_state& state, int threshold_ms);
HistogramSplit anm_check_number_speech_op(const anm_state& state, int threshold_ms);
HistogramSplit anm_check_time_speech_op(const anm_state& state, int threshold_ms);
HistogramSplit anm_check_number_speech_cu(const anm_state& state, int threshold_ms);
HistogramSplit anm_check_time_speech_cu(const anm_state& state, int threshold_ms);

// The end steps of tension_detect: the six checks and the derived rates and means.
void anm_calc_threshold_results(anm_state& state);

// Long-term statistics.
void anm_calc_longterm_statistics_sr_tension(anm_state& state);
void anm_calc_longterm_statistics_gender_age(anm_state& state);
void anm_calc_basic_statistics(anm_state& state);

// The sound check (tension_detect's status) from the last window's levels and the speaking time of channel 1.
int anm_check_sound(anm_state& state);

// The nod test over given segment lists (find_noddings's core): counts per third and in all.
struct NodCount {
  std::array<int, 3> third{};
  int total = 0;
};
NodCount count_nods(std::span<const StoredSegment> segments, int max_len, int min_len, int gap_before,
                    int gap_after);

}  // namespace lumeko::voice
