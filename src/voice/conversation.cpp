// Conversation statistics, long-term statistics and the sound check.
#include "voice/conversation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lumeko::voice {

namespace {

// Turns the finished segment tables of a recording into conversation and long-term statistics.
// anm_calc_global_values drives the conversation part: it merges both channels' segment bounds
// into one list of timed states, relabels brief overlaps, then derives times, counts,
// interruptions and nods from that list and the segments. Its steps share the anm_state and depend
// on their order, since later ones read events, speech times and the active duration that earlier
// ones store. The threshold results and the sound check read those stored values, so they come
// after it. The long-term functions work from segments or running sums and fill the recording
// statistics.
constexpr int kMaxEventEntries = 345600;

// Works in single precision and drops the fraction: 12001 samples at 8000 Hz give 1500 ms.
int milliseconds(long long samples, int rate) {
  return static_cast<int>(static_cast<float>(samples) / static_cast<float>(rate) * 1000.0f);
}

// Bins are one second wide and the last one is open-ended: 1500 ms falls in bin 1, 250000 ms in
// bin 99. A negative length is clamped into bin 0.
std::size_t histogram_bin(int ms) {
  return static_cast<std::size_t>(std::clamp(ms / 1000, 0, kHistogramBins - 1));
}

// An event lasts until the next one begins, so k may go up to event_count - 1 only because a
// closing event follows the counted ones.
long long event_duration(const ConversationStatistics& c, int k) {
  return static_cast<long long>(c.events[static_cast<std::size_t>(k) + 1].time) -
         c.events[static_cast<std::size_t>(k)].time;
}

// States: 0 nobody talks, 1 only channel 1, 2 only channel 2, 3 both after channel 1 came in, 4
// both after channel 2 came in, 5 both from the same instant. Codes: 0 and 1 are a start and an
// end on channel 1, 2 and 3 the same on channel 2; 4 both start, 5 channel 1 starts as channel 2
// ends, 6 the reverse, 7 both end. A code that does not fit the state leaves it unchanged.
int next_state(int state, int code) {
  switch (state) {
    case 0:
      if (code == 0) return 1;
      if (code == 2) return 2;
      if (code == 4) return 5;
      break;
    case 1:
      if (code == 1) return 0;
      if (code == 2) return 4;
      if (code == 6) return 2;
      break;
    case 2:
      if (code == 3) return 0;
      if (code == 0) return 3;
      if (code == 5) return 1;
      break;
    default:  // 3, 4, 5: both talking
      if (code == 1) return 2;
      if (code == 3) return 1;
      if (code == 7) return 0;
      break;
  }
  return state;
}

// The total is kept in samples rather than milliseconds, so the fractions dropped for the
// histograms do not add up in the silence time.
void add_silence(anm_state& state, long long samples, long long& silence_sum) {
  const int ms = milliseconds(samples, state.rate);
  anm_feed_sil_histogram(state.conversation.silence_counts, ms);
  anm_feed_sil_distribution(state.conversation.silence_times, ms);
  silence_sum += samples;
}

}  // namespace

void anm_feed_sil_histogram(std::span<int> bins, int ms) {
  bins[histogram_bin(ms)] += 1;
}
void anm_feed_sil_distribution(std::span<int> bins, int ms) {
  bins[histogram_bin(ms)] += ms;
}

// Adds to whatever the bins already hold, so they must be zero beforehand. It takes segment ends
// as stored, because anm_find_events clips them only afterwards.
void anm_update_speech_statistics(anm_state& state) {
  for (int c = 0; c < state.channels; ++c) {
    for (const StoredSegment& s : state.channel[static_cast<std::size_t>(c)].segments) {
      const int ms = milliseconds(static_cast<long long>(s.seg_end) - s.seg_start, state.rate);
      state.conversation.segment_counts[static_cast<std::size_t>(c)][histogram_bin(ms)] += 1;
      state.conversation.segment_times[static_cast<std::size_t>(c)][histogram_bin(ms)] += ms;
    }
  }
}

// Builds the event list by walking both channels' bounds in step and feeding each boundary to
// next_state. Each event holds the state that applies from its time on. Segments within a channel
// must be in time order, as nothing is sorted here.
void anm_find_events(anm_state& state) {
  ConversationStatistics& conv = state.conversation;
  const int fed = static_cast<int>(std::min<long long>(state.fed_samples, std::numeric_limits<int>::max()));
  std::array<std::vector<int>, 2> bounds;
  for (int c = 0; c < state.channels; ++c) {
    for (StoredSegment& s : state.channel[static_cast<std::size_t>(c)].segments) {
      // The clipped end stays in the table, so the nod count and the thirds of the recording work
      // with it too.
      s.seg_end = std::min(s.seg_end, fed);  // written back
      bounds[static_cast<std::size_t>(c)].push_back(s.seg_start);
      bounds[static_cast<std::size_t>(c)].push_back(s.seg_end);
    }
  }
  // Merge the boundary lists in time order; a list that is used up reads as later than any time.
  conv.events.clear();
  const auto& b1 = bounds[0];
  const auto& b2 = bounds[1];
  std::size_t i = 0, j = 0;
  int machine = 0;
  // Lies above any int sample position, so an exhausted list loses each comparison. Both sides
  // cannot hold it at once, because the loop ends when both lists are used up.
  constexpr long long kNever = std::numeric_limits<long long>::max();
  while ((i < b1.size() || j < b2.size()) &&
         conv.events.size() < static_cast<std::size_t>(kMaxEventEntries)) {
    const long long t1 = i < b1.size() ? b1[i] : kNever;
    const long long t2 = j < b2.size() ? b2[j] : kNever;
    int code = 0;
    long long t = 0;
    if (t1 < t2) {
      // Bounds were pushed as start, end, start, end, so an even index is a start and an odd one
      // an end.
      code = i % 2 == 0 ? 0 : 1;
      t = t1;
      ++i;
    } else if (t2 < t1) {
      code = j % 2 == 0 ? 2 : 3;
      t = t2;
      ++j;
    } else {
      const bool start1 = i % 2 == 0, start2 = j % 2 == 0;
      // Equal times are taken as one event. Handled one after the other, a direct handover between
      // speakers would leave a zero-length silence or overlap in the list.
      code = start1 ? (start2 ? 4 : 5) : (start2 ? 6 : 7);
      t = t1;
      ++i;
      ++j;
    }
    machine = next_state(machine, code);
    conv.events.push_back({static_cast<int>(t), static_cast<std::int16_t>(machine)});
  }
  conv.event_count = static_cast<int>(conv.events.size());
  // The closing event is not in event_count. It gives the last real event an end and keeps front()
  // and back() valid for a recording without segments, where front() is then this event.
  conv.events.push_back({fed, 0});
}

// Takes back interruptions that are too brief to count by turning states 3 and 4 into 5. State 5
// still means that both talk, so speaking and overlap times stay the same and only the
// interruption figures change. This must therefore run before anm_calc_interruptions.
void anm_smooth_events(anm_state& state) {
  ConversationStatistics& conv = state.conversation;
  const auto short_overlap = static_cast<int>(static_cast<float>(state.rate) * state.short_overlap_s);
  const auto short_turn = static_cast<int>(static_cast<float>(state.rate) * state.short_turn_s);
  const auto both_interrupting = [](int s) { return s == 3 || s == 4; };
  for (int k = 0; k < conv.event_count; ++k) {
    auto& e = conv.events[static_cast<std::size_t>(k)];
    if (both_interrupting(e.state) && event_duration(conv, k) < short_overlap) e.state = 5;
  }
  // Here the length of the preceding event decides: at 8000 Hz and 0.1 s, an overlap that begins
  // less than 800 samples after the previous event is no interruption. The loop starts at 1
  // because it looks one event back.
  for (int k = 1; k < conv.event_count; ++k) {
    auto& e = conv.events[static_cast<std::size_t>(k)];
    if (both_interrupting(e.state) && event_duration(conv, k - 1) < short_turn) e.state = 5;
  }
}

// The channel that came in second is the one interrupting: state 3 counts for channel 1, state 4
// for channel 2. The time is that of the overlap alone, not of the speech that continues after it.
void anm_calc_interruptions(anm_state& state) {
  ConversationStatistics& conv = state.conversation;
  conv.interruptions = {};
  std::array<long long, 2> samples{};
  for (int k = 0; k < conv.event_count; ++k) {
    const int s = conv.events[static_cast<std::size_t>(k)].state;
    if (s == 3 || s == 4) {
      const std::size_t who = s == 3 ? 0 : 1;
      conv.interruptions[who] += 1;
      samples[who] += event_duration(conv, k);
    }
  }
  for (std::size_t c = 0; c < 2; ++c)
    conv.interruption_s[c] = static_cast<float>(samples[c]) / static_cast<float>(state.rate);
}

// Sums event lengths by state, then works out silence and the active duration that shares and
// per-minute rates are based on. Needs duration_s, header_samples and the event list.
void anm_calc_speech_times(anm_state& state) {
  ConversationStatistics& conv = state.conversation;
  const auto rate = static_cast<float>(state.rate);
  long long speaking = 0, ch1 = 0, ch2 = 0, overlap = 0, silence_sum = 0;
  for (int k = 0; k < conv.event_count; ++k) {
    const int s = conv.events[static_cast<std::size_t>(k)].state;
    const long long d = event_duration(conv, k);
    // One event can feed several sums: state 4 lasting 8000 samples adds 8000 to all four, while
    // state 2 adds only to speaking and channel 2. Hence speaking equals ch1 + ch2 - overlap.
    if (s >= 1 && s <= 5) speaking += d;
    if (s == 1 || s >= 3) ch1 += d;
    if (s >= 2) ch2 += d;
    if (s >= 3) overlap += d;
  }
  conv.speaking_s = static_cast<float>(speaking) / rate;
  conv.ch1_s = static_cast<float>(ch1) / rate;
  conv.ch2_s = static_cast<float>(ch2) / rate;
  conv.overlap_s = static_cast<float>(overlap) / rate;

  float active = state.duration_s;
  const long long first = conv.events.front().time;
  if (state.skip_leading_silence) {
    active -= static_cast<float>(first) / rate;
    if (active < 0.000001f) active = 0.0f;
  } else {
    add_silence(state, first, silence_sum);  // even when it is 0 ms
  }
  for (int k = 0; k < conv.event_count; ++k) {
    if (conv.events[static_cast<std::size_t>(k)].state == 0)
      add_silence(state, event_duration(conv, k), silence_sum);
  }
  // Runs from the closing event, at the fed sample count, to the header's count. A pause between
  // the last segment and the fed count is a state 0 event and was handled in the loop above.
  const long long trailing = state.header_samples - conv.events.back().time;
  if (state.skip_trailing_silence) {
    active -= static_cast<float>(trailing) / rate;
  } else if (trailing > 0) {
    add_silence(state, trailing, silence_sum);
  }
  conv.silence_s = std::max(static_cast<float>(silence_sum) / rate, 0.0f);
  state.active_duration_s = active;

  // Without active time the share is 0 instead of a division by zero. The two channel shares may
  // sum to more than 1, since overlap counts in both.
  const auto share = [&](float t) { return active > 0.0f ? std::min(t / active, 1.0f) : 0.0f; };
  conv.speaking_share = share(conv.speaking_s);
  conv.ch1_share = share(conv.ch1_s);
  conv.ch2_share = share(conv.ch2_s);
  conv.silence_share = share(conv.silence_s);
  conv.overlap_share = share(conv.overlap_s);
}

// Divides the times from anm_calc_speech_times by the counts made here, so it must follow that
// function. A count of zero gives a mean of 0.
void anm_count_speech(anm_state& state) {
  ConversationStatistics& conv = state.conversation;
  conv.ch1_segments = static_cast<int>(state.channel[0].segments.size());
  conv.ch2_segments = static_cast<int>(state.channel[1].segments.size());
  conv.ch1_mean_s = conv.ch1_segments > 0 ? conv.ch1_s / static_cast<float>(conv.ch1_segments) : 0.0f;
  conv.ch2_mean_s = conv.ch2_segments > 0 ? conv.ch2_s / static_cast<float>(conv.ch2_segments) : 0.0f;
  int silences = 0, overlaps = 0;
  // Counted only when longer than zero, whereas the histograms also receive a leading silence of 0
  // ms.
  if (!state.skip_leading_silence && conv.events.front().time > 0) ++silences;
  for (int k = 0; k < conv.event_count; ++k) {
    const int s = conv.events[static_cast<std::size_t>(k)].state;
    if (s == 0) ++silences;
    if (s >= 3) ++overlaps;
  }
  if (!state.skip_trailing_silence && conv.events.back().time < state.header_samples) ++silences;
  conv.silences = std::max(silences, 0);
  conv.silence_mean_s = conv.silences > 0 ? conv.silence_s / static_cast<float>(conv.silences) : 0.0f;
  conv.overlaps = overlaps;
  conv.overlap_mean_s = overlaps > 0 ? conv.overlap_s / static_cast<float>(overlaps) : 0.0f;
}

// A nod is a short segment standing alone, with all four limits exclusive. With the default
// settings at 8000 Hz it is longer than 800 and shorter than 8000 samples, with more than 8000
// samples of pause on either side.
NodCount count_nods(std::span<const StoredSegment> segs, int max_len, int min_len, int gap_before,
                    int gap_after) {
  NodCount out;
  const auto n = static_cast<int>(segs.size());
  for (int i = 0; i + 1 < n; ++i) {  // the last segment is never a nod
    const StoredSegment& s = segs[static_cast<std::size_t>(i)];
    const long long length = static_cast<long long>(s.seg_end) - s.seg_start;
    const long long prev_end =
        i == 0 ? -static_cast<long long>(gap_before) : segs[static_cast<std::size_t>(i) - 1].seg_end;
    const long long next_start = segs[static_cast<std::size_t>(i) + 1].seg_start;
    if (length < max_len && length > min_len && s.seg_start - prev_end > gap_before &&
        next_start - s.seg_end > gap_after) {
      // Thirds go by segment index, not by time: with 7 segments, 0 and 1 fall in the first third,
      // 2 and 3 in the second, the rest in the last.
      const std::size_t part = i < n / 3 ? 0 : (i < 2 * n / 3 ? 1 : 2);
      out.third[part] += 1;
      out.total += 1;
    }
  }
  return out;
}

// The per-minute rate uses active_duration_s, which anm_calc_speech_times must have set.
void anm_count_noddings(anm_state& state) {
  const auto rate = static_cast<float>(state.rate);
  const auto max_len = static_cast<int>(state.nod_max_s * rate);
  const auto min_len = static_cast<int>(state.nod_min_s * rate);
  const auto before = static_cast<int>(state.nod_gap_before_s * rate);
  const auto after = static_cast<int>(state.nod_gap_after_s * rate);
  for (std::size_t c = 0; c < 2; ++c) {
    const NodCount nods = count_nods(state.channel[c].segments, max_len, min_len, before, after);
    state.conversation.nods_third[c] = nods.third;
    state.conversation.nods[c] = nods.total;
    state.conversation.nods_per_min[c] =
        state.active_duration_s > 0.0f ? static_cast<float>(nods.total) / state.active_duration_s * 60.0f
                                       : 0.0f;
  }
}

// Runs the steps in the order their data requires, then computes tension and rate figures per
// channel. Those figures are written only where use_voice or use_rate is set.
void anm_calc_global_values(anm_state& state, long long header_samples) {
  state.header_samples = header_samples;
  state.duration_s = static_cast<float>(header_samples) / static_cast<float>(state.rate);
  anm_update_speech_statistics(state);
  anm_find_events(state);
  anm_smooth_events(state);
  anm_calc_interruptions(state);
  anm_calc_speech_times(state);
  anm_count_speech(state);
  anm_count_noddings(state);

  ConversationStatistics& conv = state.conversation;
  const std::array<float, 2> speaking{conv.ch1_s, conv.ch2_s};
  const long long fed = state.fed_samples;
  const std::array<long long, 3> limits{fed / 3, (2 * fed) / 3, fed};
  for (std::size_t c = 0; c < 2; ++c) {
    const auto& segs = state.channel[c].segments;
    std::size_t i = 0;
    for (std::size_t third = 0; third < 3; ++third) {
      double tension_samples = 0.0, rate_samples = 0.0;
      long long length = 0;
      // A segment belongs wholly to the third in which it ends: with 900 samples fed, one from 250
      // to 320 puts all its 70 samples in the second. The index carries on from third to third, so
      // no segment is counted twice.
      for (; i < segs.size() && segs[i].seg_end <= limits[third]; ++i) {
        const long long d = static_cast<long long>(segs[i].seg_end) - segs[i].seg_start;
        tension_samples += static_cast<double>(segs[i].seg_tension) * static_cast<double>(d);
        rate_samples += double{segs[i].seg_rate} * static_cast<double>(d);
        length += d;
      }
      if (state.use_voice) {
        conv.tension_seconds_third[c][third] = static_cast<float>(tension_samples / state.rate);
        conv.tension_mean_third[c][third] =
            length > 0 ? static_cast<float>(tension_samples / static_cast<double>(length)) : 0.0f;
      }
      if (state.use_rate) {
        conv.rate_mean_third[c][third] =
            length > 0 ? static_cast<float>(rate_samples / static_cast<double>(length)) : 0.0f;
      }
    }
    if (state.use_voice) {
      double total = 0.0;
      for (const StoredSegment& s : segs)
        total += static_cast<double>(s.seg_tension) * (static_cast<double>(s.seg_end) - s.seg_start);
      // Tension times seconds: 16000 samples at tension 40 and 8000 Hz give 80. Divided by 2 s of
      // speaking below, that is the length-weighted mean of 40 again.
      conv.tension_seconds[c] = static_cast<float>(total / state.rate);
      conv.tension_per_speaking_s[c] = speaking[c] != 0.0f ? conv.tension_seconds[c] / speaking[c] : 0.0f;
    }
    if (state.use_rate) {
      conv.syllables_per_speaking_s[c] =
          speaking[c] != 0.0f ? static_cast<float>(state.channel[c].syllables) / speaking[c] : 0.0f;
    }
  }
}

// The split falls on whole seconds: a threshold of 1500 ms gives t = 1, so everything from bin 1
// up counts as at or above it. The bounds on both loops keep a negative or very large threshold
// inside the bins.
HistogramSplit anm_check_histogram(std::span<const int> bins, int threshold_ms) {
  HistogramSplit out;
  const int t = threshold_ms / 1000;
  const auto n = static_cast<int>(bins.size());
  for (int b = 0; b < std::min(t, n); ++b) out.below += bins[static_cast<std::size_t>(b)];
  for (int b = std::max(t, 0); b < n; ++b) out.at_or_above += bins[static_cast<std::size_t>(b)];
  return out;
}

// These six differ only in the table they read: number or total milliseconds, for silences,
// channel 1 (op) or channel 2 (cu).
HistogramSplit anm_check_number_silences(const anm_state& s, int ms) {
  return anm_check_histogram(s.conversation.silence_counts, ms);
}
HistogramSplit anm_check_time_silences(const anm_state& s, int ms) {
  return anm_check_histogram(s.conversation.silence_times, ms);
}
HistogramSplit anm_check_number_speech_op(const anm_state& s, int ms) {
  return anm_check_histogram(s.conversation.segment_counts[0], ms);
}
HistogramSplit anm_check_time_speech_op(const anm_state& s, int ms) {
  return anm_check_histogram(s.conversation.segment_times[0], ms);
}
HistogramSplit anm_check_number_speech_cu(const anm_state& s, int ms) {
  return anm_check_histogram(s.conversation.segment_counts[1], ms);
}
HistogramSplit anm_check_time_speech_cu(const anm_state& s, int ms) {
  return anm_check_histogram(s.conversation.segment_times[1], ms);
}

// Reads only the stored histograms and the active duration, so it can be run again after a
// threshold changes without repeating the analysis.
void anm_calc_threshold_results(anm_state& state) {
  ConversationStatistics& conv = state.conversation;
  const float d = state.active_duration_s;
  const auto fill = [d](ThresholdResult& r, float threshold_ms, HistogramSplit number, HistogramSplit time) {
    r = ThresholdResult{};
    r.threshold_ms = threshold_ms;
    r.count_at_or_above = static_cast<float>(number.at_or_above);
    r.count_below = static_cast<float>(number.below);
    r.time_at_or_above_ms = static_cast<float>(time.at_or_above);
    r.time_below_ms = static_cast<float>(time.below);
    // Without active time the rates and shares keep the zeros from the reset, while counts, times
    // and means are still filled.
    if (d > 0.0f) {
      r.count_at_or_above_per_min = r.count_at_or_above / d * 60.0f;
      r.count_below_per_min = r.count_below / d * 60.0f;
      r.time_at_or_above_share = r.time_at_or_above_ms / 1000.0f / d;
      r.time_below_share = r.time_below_ms / 1000.0f / d;
    }
    r.mean_at_or_above_ms =
        number.at_or_above > 0 ? static_cast<float>(time.at_or_above / number.at_or_above) : 0.0f;
    r.mean_below_ms = number.below > 0 ? static_cast<float>(time.below / number.below) : 0.0f;
  };
  const auto silence_ms = static_cast<int>(conv.silence_threshold_ms);
  const auto speech_ms = static_cast<int>(conv.speech_threshold_ms);
  fill(conv.silence, conv.silence_threshold_ms, anm_check_number_silences(state, silence_ms),
       anm_check_time_silences(state, silence_ms));
  fill(conv.ch1, conv.speech_threshold_ms, anm_check_number_speech_op(state, speech_ms),
       anm_check_time_speech_op(state, speech_ms));
  fill(conv.ch2, conv.speech_threshold_ms, anm_check_number_speech_cu(state, speech_ms),
       anm_check_time_speech_cu(state, speech_ms));
}

// Means and deviations of channel 1, each segment weighted by its length. Tension 40 with weight
// 10 and 60 with weight 30 give a mean of 2200 / 40 = 55 and a variance of 3100 - 3025 = 75.
void anm_calc_longterm_statistics_sr_tension(anm_state& state) {
  RecordingStatistics& st = state.stats;
  const auto& segs = state.channel[0].segments;
  long long w_sum = 0, t_sum = 0, t_sum2 = 0;
  float r_sum = 0.0f, r_sum2 = 0.0f;
  for (const StoredSegment& s : segs) {
    // Tenths of a second in unsigned 32-bit arithmetic: the tension model's weights were taken this way,
    // so the unsigned steps stay.
    const auto length = static_cast<std::uint32_t>(s.seg_end) - static_cast<std::uint32_t>(s.seg_start);
    // Integer division drops the remainder: 12345 samples at 8000 Hz weigh 15, and a segment
    // shorter than 0.1 s weighs nothing.
    const std::uint32_t w = (length * 10u) / static_cast<std::uint32_t>(state.rate);
    w_sum += w;
    t_sum += static_cast<long long>(s.seg_tension) * w;
    t_sum2 += static_cast<long long>(s.seg_tension) * s.seg_tension * w;
    r_sum += s.seg_rate * static_cast<float>(w);
    r_sum2 += s.seg_rate * s.seg_rate * static_cast<float>(w);
  }
  st.tension_wsum = t_sum;
  st.tension_wsum2 = t_sum2;
  st.rate_wsum = r_sum;
  st.rate_wsum2 = r_sum2;
  st.weight_sum = w_sum;
  st.weight_sum_copy = w_sum;
  st.tension_mean = st.tension_sd = st.rate_mean = st.rate_sd = 0.0f;
  // The weight sum can be zero even with segments present, when all are shorter than 0.1 s. Means
  // and deviations then stay 0, and the sums above are already stored.
  if (segs.empty() || w_sum == 0) return;
  const double mean = static_cast<double>(t_sum) / static_cast<double>(w_sum);
  st.tension_mean = static_cast<float>(mean);
  st.rate_mean = r_sum / static_cast<float>(w_sum);
  // A single segment has no spread, so its deviations stay 0. Rounding can push the variance
  // slightly below zero, and the max keeps sqrt from returning NaN.
  if (segs.size() >= 2) {
    st.tension_sd = static_cast<float>(
        std::sqrt(std::max(static_cast<double>(t_sum2) / static_cast<double>(w_sum) - mean * mean, 0.0)));
    const float rm = st.rate_mean;
    st.rate_sd = std::sqrt(std::max(r_sum2 / static_cast<float>(w_sum) - rm * rm, 0.0f));
  }
}

// Plain means per segment: length plays no part here, unlike for tension and rate. A channel
// without segments keeps the values it had.
void anm_calc_longterm_statistics_gender_age(anm_state& state) {
  for (std::size_t c = 0; c < 2; ++c) {
    const auto& segs = state.channel[c].segments;
    if (segs.empty()) continue;
    double g = 0.0, a = 0.0;
    for (const StoredSegment& s : segs) {
      g += s.seg_gender;
      a += s.seg_age;
    }
    state.stats.gender_mean[c] = static_cast<float>(g / static_cast<double>(segs.size()));
    state.stats.age_mean[c] = static_cast<float>(a / static_cast<double>(segs.size()));
  }
}

// Derives mean and deviation from running sums and counts, so no single values are needed. The
// deviation divides by n, not n - 1, and a count of zero gives 0 for both.
void anm_calc_basic_statistics(anm_state& state) {
  RecordingStatistics& st = state.stats;
  const auto mean_sd = [](double sum, double sum2, long long n, double& mean, double& sd) {
    if (n <= 0) {
      mean = sd = 0.0;
      return;
    }
    mean = sum / static_cast<double>(n);
    sd = std::sqrt(std::max(sum2 / static_cast<double>(n) - mean * mean, 0.0));
  };
  mean_sd(st.f0_sum, st.f0_sum2, st.f0_count, st.f0_mean, st.f0_sd);
  mean_sd(st.power_sum, st.power_sum2, st.power_count, st.power_mean, st.power_sd);
}

// Returns 0 when no channel is weak, 1 for channel 1, 2 for channel 2 and 3 for both; a mono
// recording yields only 0 or 1. It reads ch1_s, so the speech times must be computed first.
int anm_check_sound(anm_state& state) {
  const VadLevels& l1 = state.channel[0].levels;
  // Channel 1 is also weak when it has practically no speech time, whatever its levels; channel 2
  // is judged by its levels alone.
  const bool weak1 = l1.mean_level - l1.noise_level <= 9 || state.conversation.ch1_s < 0.0001f;
  bool weak2 = false;
  if (state.channels == 2) {
    const VadLevels& l2 = state.channel[1].levels;
    weak2 = l2.mean_level - l2.noise_level <= 9;
  }
  state.sound_check = weak1 ? (weak2 ? 3 : 1) : (weak2 ? 2 : 0);
  return state.sound_check;
}

}  // namespace lumeko::voice
