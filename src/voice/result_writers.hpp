// The diagnostic writers of the conversation statistics (nothing in the system calls them).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "voice/analysis_state.hpp"

namespace lumeko::voice {

// One stretch of the dialogue sequence.
struct DialogueStretch {
  int state = 0;
  int start_ms = 0;
  int end_ms = 0;
};

// anm_output_csa1's record: the csa1 values with per-minute rates, then the threshold results.
struct ConversationRecord {
  int active_ms = 0, speaking_ms = 0, ch1_ms = 0, ch2_ms = 0, silence_ms = 0, overlap_ms = 0;
  float ch1_share = 0, ch2_share = 0, silence_share = 0, overlap_share = 0;
  int ch1_segments = 0, ch2_segments = 0, silences = 0, overlaps = 0;
  float ch1_segments_per_min = 0, ch2_segments_per_min = 0, silences_per_min = 0, overlaps_per_min = 0;
  int ch1_mean_ms = 0, ch2_mean_ms = 0, silence_mean_ms = 0, overlap_mean_ms = 0;
  int interruptions1 = 0, interruptions2 = 0;
  float interruptions1_per_min = 0, interruptions2_per_min = 0;
  float interruption1_share = 0, interruption2_share = 0;
  ThresholdResult silence, ch1, ch2;
};

// Milliseconds as the writers form them: (int)(seconds x 1000 + 0.5).
int to_ms(float seconds);

void anm_write_csa1(const anm_state& state, const char* label, std::FILE* file);
void anm_output_csa1(const anm_state& state, ConversationRecord& record);
void anm_write_csa2(const anm_state& state, const char* label, std::FILE* file);
std::vector<DialogueStretch> anm_output_dia_seq(const anm_state& state);
void anm_write_csa3(const anm_state& state, const char* label, std::FILE* file);
void anm_write_csv_speech_rate(const anm_state& state, const char* label);
int anm_write_fileheader(const anm_state& state, std::FILE* file, const std::array<char, 128>& name1,
                         const std::array<char, 128>& name2, int value1, int value2);
int anm_write_filedata(const anm_state& state, std::FILE* file);
int anm_write_rawdata(std::span<const std::int16_t> samples, std::FILE* file);

// find_noddings: the nod test on frame lists; each nod is written with half a second around it and
// half a second of pause samples. Returns the number of nods; `written` gets the samples written.
int find_noddings(std::span<const int> start_frames, std::span<const int> end_frames, int frame_step,
                  int total_samples, int rate, float max_s, float min_s, float gap_before_s,
                  float gap_after_s, std::span<const std::int16_t> samples,
                  std::span<const std::int16_t> pause, std::FILE* file, long long& written);

}  // namespace lumeko::voice
