// Result writers.
#include "voice/result_writers.hpp"

#include <algorithm>

#include "voice/conversation.hpp"

namespace lumeko::voice {

int to_ms(float seconds) {
  return static_cast<int>(seconds * 1000.0f + 0.5f);
}

namespace {

float per(float count, float active_s, float seconds) {
  return active_s > 0.0f ? count / active_s * seconds : 0.0f;
}

int ms_of_samples(long long samples, int rate) {
  return to_ms(static_cast<float>(samples) / static_cast<float>(rate));
}

void write_i32(std::FILE* f, std::int32_t v) {
  std::fwrite(&v, sizeof v, 1, f);
}
void write_f32(std::FILE* f, float v) {
  std::fwrite(&v, sizeof v, 1, f);
}

}  // namespace

void anm_output_csa1(const anm_state& s, ConversationRecord& r) {
  const ConversationStatistics& c = s.conversation;
  const float d = s.active_duration_s;
  r = ConversationRecord{};
  r.active_ms = to_ms(d);
  r.speaking_ms = to_ms(c.speaking_s);
  r.ch1_ms = to_ms(c.ch1_s);
  r.ch2_ms = to_ms(c.ch2_s);
  r.silence_ms = to_ms(c.silence_s);
  r.overlap_ms = to_ms(c.overlap_s);
  r.ch1_share = c.ch1_share;
  r.ch2_share = c.ch2_share;
  r.silence_share = c.silence_share;
  r.overlap_share = c.overlap_share;
  r.ch1_segments = c.ch1_segments;
  r.ch2_segments = c.ch2_segments;
  r.silences = c.silences;
  r.overlaps = c.overlaps;
  r.ch1_segments_per_min = per(static_cast<float>(c.ch1_segments), d, 60.0f);
  r.ch2_segments_per_min = per(static_cast<float>(c.ch2_segments), d, 60.0f);
  r.silences_per_min = per(static_cast<float>(c.silences), d, 60.0f);
  r.overlaps_per_min = per(static_cast<float>(c.overlaps), d, 60.0f);
  r.ch1_mean_ms = to_ms(c.ch1_mean_s);
  r.ch2_mean_ms = to_ms(c.ch2_mean_s);
  r.silence_mean_ms = to_ms(c.silence_mean_s);
  r.overlap_mean_ms = to_ms(c.overlap_mean_s);
  r.interruptions1 = c.interruptions[0];
  r.interruptions2 = c.interruptions[1];
  r.interruptions1_per_min = per(static_cast<float>(c.interruptions[0]), d, 60.0f);
  r.interruptions2_per_min = per(static_cast<float>(c.interruptions[1]), d, 60.0f);
  r.interruption1_share = d > 0.0f ? c.interruption_s[0] / d : 0.0f;
  r.interruption2_share = d > 0.0f ? c.interruption_s[1] / d : 0.0f;
  r.silence = c.silence;
  r.ch1 = c.ch1;
  r.ch2 = c.ch2;
}

void anm_write_csa1(const anm_state& s, const char* label, std::FILE* file) {
  if (file == nullptr) return;
  const ConversationStatistics& c = s.conversation;
  const float d = s.active_duration_s;
  std::fprintf(
      file, "%s,%d,%d,%d,%d,%d,%d,%f,%f,%f,%f,%d,%d,%d,%d,%f,%f,%f,%f,%d,%d,%d,%d,%d,%d,%f,%f,%f,%f\n", label,
      to_ms(d), to_ms(c.speaking_s), to_ms(c.ch1_s), to_ms(c.ch2_s), to_ms(c.silence_s), to_ms(c.overlap_s),
      double{c.ch1_share}, double{c.ch2_share}, double{c.silence_share}, double{c.overlap_share},
      c.ch1_segments, c.ch2_segments, c.silences, c.overlaps,
      double{per(static_cast<float>(c.ch1_segments), d, 30.0f)},
      double{per(static_cast<float>(c.ch2_segments), d, 30.0f)},
      double{per(static_cast<float>(c.silences), d, 30.0f)},
      double{per(static_cast<float>(c.overlaps), d, 30.0f)}, to_ms(c.ch1_mean_s), to_ms(c.ch2_mean_s),
      to_ms(c.silence_mean_s), to_ms(c.overlap_mean_s), c.interruptions[0], c.interruptions[1],
      double{per(static_cast<float>(c.interruptions[0]), d, 30.0f)},
      double{per(static_cast<float>(c.interruptions[1]), d, 30.0f)},
      double{d > 0.0f ? c.interruption_s[0] / d : 0.0f}, double{d > 0.0f ? c.interruption_s[1] / d : 0.0f});
}

std::vector<DialogueStretch> anm_output_dia_seq(const anm_state& s) {
  std::vector<DialogueStretch> out;
  const ConversationStatistics& c = s.conversation;
  if (c.events.empty()) return out;
  const int first = c.events.front().time;
  if (first > 0 && !s.skip_leading_silence) out.push_back({0, 0, ms_of_samples(first, s.rate)});
  for (int k = 0; k < c.event_count; ++k) {
    const auto& e = c.events[static_cast<std::size_t>(k)];
    out.push_back({e.state, ms_of_samples(e.time, s.rate),
                   ms_of_samples(c.events[static_cast<std::size_t>(k) + 1].time, s.rate)});
  }
  const int last = c.events.back().time;
  if (!s.skip_trailing_silence && last < s.header_samples) {
    out.push_back({0, ms_of_samples(last, s.rate), ms_of_samples(s.header_samples, s.rate)});
  }
  return out;
}

void anm_write_csa2(const anm_state& s, const char* label, std::FILE* file) {
  if (file == nullptr) return;
  int index = 0;
  for (const DialogueStretch& d : anm_output_dia_seq(s)) {
    std::fprintf(file, "%s, %d, %d, %d, %d\n", label, index++, d.state, d.start_ms, d.end_ms);
  }
}

void anm_write_csa3(const anm_state& s, const char* label, std::FILE* file) {
  if (file == nullptr) return;
  const ConversationStatistics& c = s.conversation;
  std::fprintf(file, "%s,%f,%f,%f,%f,%f,%d,%d,%f,%f,%f,%f,%f,%d,%d,%d,%d\n", label, double{s.duration_s},
               double{c.tension_seconds[0]}, double{c.tension_seconds[1]},
               double{c.tension_per_speaking_s[0]}, double{c.tension_per_speaking_s[1]},
               s.channel[0].syllables, s.channel[1].syllables, double{c.syllables_per_speaking_s[0]},
               double{c.syllables_per_speaking_s[1]}, double{c.ch1_share}, double{c.ch2_share},
               double{c.silence_share}, c.interruptions[0], c.interruptions[1], c.nods[0], c.nods[1]);
}

void anm_write_csv_speech_rate(const anm_state& s, const char* label) {
  const ConversationStatistics& c = s.conversation;
  std::printf("%s,%f,%d,%d,%f,%f,%f,%f\n", label, double{s.duration_s}, s.channel[0].syllables,
              s.channel[1].syllables, double{c.syllables_per_speaking_s[0]},
              double{c.syllables_per_speaking_s[1]}, double{c.ch1_share}, double{c.ch2_share});
}

int anm_write_fileheader(const anm_state& s, std::FILE* file, const std::array<char, 128>& name1,
                         const std::array<char, 128>& name2, int value1, int value2) {
  if (file == nullptr) return -3;
  const RecordingStatistics& st = s.stats;
  write_i32(file, 2);
  std::fwrite(name1.data(), 1, name1.size(), file);
  std::fwrite(name2.data(), 1, name2.size(), file);
  write_i32(file, value1);
  write_i32(file, value2);
  write_f32(file, s.active_duration_s);
  write_f32(file, s.conversation.ch1_s);
  write_i32(file, static_cast<std::int32_t>(st.f0_count));
  write_i32(file, static_cast<std::int32_t>(st.power_count));
  write_i32(file, static_cast<std::int32_t>(st.weight_sum));
  write_i32(file, static_cast<std::int32_t>(st.weight_sum_copy));
  write_i32(file, static_cast<std::int32_t>(s.channel[0].segments.size()));
  for (double v : {st.f0_mean, st.f0_sum, st.f0_sum2, st.f0_sd, st.power_mean, st.power_sum, st.power_sum2,
                   st.power_sd}) {
    write_f32(file, static_cast<float>(v));
  }
  for (float v : {st.rate_mean, st.rate_wsum, st.rate_wsum2, st.rate_sd, st.tension_mean,
                  static_cast<float>(st.tension_wsum), static_cast<float>(st.tension_wsum2), st.tension_sd}) {
    write_f32(file, v);
  }
  return 0;
}

int anm_write_filedata(const anm_state& s, std::FILE* file) {
  if (file == nullptr) return -3;
  write_i32(file, 3);
  for (const StoredSegment& seg : s.channel[0].segments) {
    write_i32(file, seg.seg_start);
    write_i32(file, seg.seg_end);
    write_f32(file, seg.seg_f0);
    write_i32(file, seg.seg_power);
    write_f32(file, seg.seg_rate);
    write_i32(file, seg.seg_tension);
  }
  return 0;
}

int anm_write_rawdata(std::span<const std::int16_t> samples, std::FILE* file) {
  if (file == nullptr) return -3;
  if (samples.empty()) return 0;
  return std::fwrite(samples.data(), sizeof(std::int16_t), samples.size(), file) == samples.size() ? 0 : -3;
}

int find_noddings(std::span<const int> start_frames, std::span<const int> end_frames, int frame_step,
                  int total_samples, int rate, float max_s, float min_s, float gap_before_s,
                  float gap_after_s, std::span<const std::int16_t> samples,
                  std::span<const std::int16_t> pause, std::FILE* file, long long& written) {
  written = 0;
  std::vector<StoredSegment> segs;
  for (std::size_t i = 0; i < start_frames.size() && i < end_frames.size(); ++i) {
    StoredSegment s;
    s.seg_start = start_frames[i] * frame_step;
    s.seg_end = end_frames[i] * frame_step;
    segs.push_back(s);
  }
  const auto r = static_cast<float>(rate);
  const auto max_len = static_cast<int>(max_s * r), min_len = static_cast<int>(min_s * r);
  const auto before = static_cast<int>(gap_before_s * r), after = static_cast<int>(gap_after_s * r);
  const int half_second = rate / 2;
  const int limit = std::min(total_samples, static_cast<int>(samples.size()));
  int nods = 0;
  for (std::size_t i = 0; i + 1 < segs.size(); ++i) {
    const long long prev_end = i == 0 ? -static_cast<long long>(rate) : segs[i - 1].seg_end;
    const long long length = static_cast<long long>(segs[i].seg_end) - segs[i].seg_start;
    if (!(length < max_len && length > min_len && segs[i].seg_start - prev_end > before &&
          segs[i + 1].seg_start - segs[i].seg_end > after)) {
      continue;
    }
    ++nods;
    if (file == nullptr) continue;
    const int from = std::max(segs[i].seg_start - half_second, 0);
    const int to = std::min(segs[i].seg_end + half_second, limit);
    if (to > from) {
      written += static_cast<long long>(std::fwrite(samples.data() + from, sizeof(std::int16_t),
                                                    static_cast<std::size_t>(to - from), file));
    }
    const std::size_t pause_n = std::min(pause.size(), static_cast<std::size_t>(half_second));
    if (pause_n > 0)
      written += static_cast<long long>(std::fwrite(pause.data(), sizeof(std::int16_t), pause_n, file));
  }
  return nods;
}

}  // namespace lumeko::voice
