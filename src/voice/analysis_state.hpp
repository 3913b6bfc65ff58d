// The analysis state of one recording (anm_state), owned by the caller. Every table is a vector that
// grows with the recording, so no length overruns it; the analysis's own limits (-9 to -12) stay, as the
// models were fitted to recordings within them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "voice/float_fft.hpp"
#include "voice/vad.hpp"

namespace lumeko::voice {

inline constexpr int kMaxSegmentsPerChannel = 345600;
inline constexpr int kMaxWindows = 720;
inline constexpr int kSequenceStep = 800;  // samples: one partial-sequence entry every 0.1 s at 8000 Hz
inline constexpr int kHistogramBins = 100;

// One segment of a channel's per-recording tables (absolute sample positions).
struct StoredSegment {
  int seg_start = 0;
  int seg_end = 0;
  int seg_tension = 0;  // 1 to 100 with use_voice
  int seg_power = 0;    // dB
  float seg_rate = 0.0f;
  float seg_gender = 0.0f;
  float seg_age = 0.0f;
  float seg_f0 = 0.0f;  // mean F0, Hz
};

// One entry of the partial sequences, every 0.1 s.
struct SequenceEntry {
  int seq_tension = 0;
  int seq_power = 0;
  float seq_rate = 0.0f;
  float seq_f0 = 0.0f;
};

struct ChannelTables {
  std::vector<StoredSegment> segments;
  std::vector<SequenceEntry> sequence;
  int carry = 0;      // offset in the next window at which its voice activity detection starts
  int syllables = 0;  // syllable intervals counted by the speech-rate detector
  VadLevels levels;   // of the last analysed window
};

// Recording statistics, the input of the long-term models.
struct RecordingStatistics {
  double f0_mean = 0, power_mean = 0, f0_sd = 0, power_sd = 0;
  double f0_sum = 0, f0_sum2 = 0, power_sum = 0, power_sum2 = 0;
  long long f0_count = 0, power_count = 0;
  float rate_mean = 0, rate_sd = 0, tension_mean = 0, tension_sd = 0;
  float rate_wsum = 0, rate_wsum2 = 0;
  long long tension_wsum = 0, tension_wsum2 = 0;
  long long weight_sum = 0, weight_sum_copy = 0;
  std::array<float, 2> gender_mean{}, age_mean{};
};

// Conversation statistics.
struct dia_event {
  int time = 0;  // sample index
  std::int16_t state = 0;
};

struct ThresholdResult {
  float threshold_ms = 0;
  float time_at_or_above_ms = 0, time_at_or_above_share = 0;
  float count_at_or_above = 0, count_at_or_above_per_min = 0, mean_at_or_above_ms = 0;
  float time_below_ms = 0, time_below_share = 0;
  float count_below = 0, count_below_per_min = 0, mean_below_ms = 0;
};

struct ConversationStatistics {
  std::vector<dia_event> events;  // event_count events and the closing one
  int event_count = 0;
  std::array<int, kHistogramBins> silence_counts{}, silence_times{};
  std::array<std::array<int, kHistogramBins>, 2> segment_counts{}, segment_times{};
  // tension
  std::array<float, 2> tension_seconds{}, tension_per_speaking_s{};
  std::array<std::array<float, 3>, 2> tension_seconds_third{}, tension_mean_third{};
  // rate
  std::array<float, 2> syllables_per_speaking_s{};
  std::array<std::array<float, 3>, 2> rate_mean_third{};
  // times (s) and shares of the active duration
  float speaking_s = 0, ch1_s = 0, ch2_s = 0, silence_s = 0, overlap_s = 0;
  float speaking_share = 0, ch1_share = 0, ch2_share = 0, silence_share = 0, overlap_share = 0;
  // counts and mean lengths (s)
  int ch1_segments = 0, ch2_segments = 0, silences = 0, overlaps = 0;
  float ch1_mean_s = 0, ch2_mean_s = 0, silence_mean_s = 0, overlap_mean_s = 0;
  // interruptions
  std::array<int, 2> interruptions{};
  std::array<float, 2> interruption_s{};
  // nods
  std::array<int, 2> nods{};
  std::array<float, 2> nods_per_min{};
  std::array<std::array<int, 3>, 2> nods_third{};
  // threshold results
  float silence_threshold_ms = 0;
  float speech_threshold_ms = 1000;
  ThresholdResult silence, ch1, ch2;
};

struct anm_state {
  anm_state() = default;
  anm_state(const anm_state&) = delete;
  anm_state& operator=(const anm_state&) = delete;

  int sound_check = 0;
  bool use_voice = false;
  bool use_rate = false;
  float duration_s = 0.0f;
  float active_duration_s = 0.0f;
  long long fed_samples = 0;     // samples fed per channel
  long long header_samples = 0;  // the header's sample count, set at the end for the conversation statistics
  int channels = 1;
  int rate = 8000;
  int hop = 0;     // rate x 10
  int window = 0;  // rate x 20
  int fft_size = 256;
  std::array<ChannelTables, 2> channel;
  int seq_len = 0, seq_new = 0, seq_written = 0;
  TrigTable trig_table;           // 257 pairs for the 256-point float FFT
  std::vector<float> cos_window;  // 256 values; the FFT handle is init_dft(trig, fft_size)
  float min_segment_s = 0.2f, min_gap_s = 0.2f, short_overlap_s = 0.5f, short_turn_s = 0.1f;
  bool skip_leading_silence = false, skip_trailing_silence = false;
  float nod_max_s = 1.0f, nod_min_s = 0.1f, nod_gap_before_s = 1.0f, nod_gap_after_s = 1.0f;
  std::vector<std::int16_t> sample_buf;  // window x channels interleaved samples
  int buffered = 0;                      // samples per channel in sample_buf
  bool end_flag = false;
  int chunks = 0;  // windows analysed
  RecordingStatistics stats;
  ConversationStatistics conversation;
  // Frame F0 values of every analysed segment of channel 1 (the windows' F0 contours), for reports.
  std::vector<std::int16_t> f0_frames;
};

}  // namespace lumeko::voice
