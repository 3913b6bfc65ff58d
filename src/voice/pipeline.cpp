// The window pipeline.
#include "voice/pipeline.hpp"

#include <algorithm>

#include "voice/acoustic_params.hpp"
#include "voice/highpass.hpp"
#include "voice/pitch.hpp"
#include "voice/status.hpp"
#include "voice/vad.hpp"

namespace lumeko::voice {

namespace {

constexpr int kAssumedRate = 8000;  // the signal processing assumes 8000 Hz throughout
// Detector positions count in these steps of 5 ms at 8000 Hz; ana_para multiplies by this value to
// get back to samples.
constexpr int kVadStep = 40;
constexpr int kVadFrame = 200;
constexpr int kMaxWindowSegments = 600;
constexpr int kShortestAnalysedSegment = 512;  // samples; a segment this short or shorter has a zero row

// Works on fresh zero-padded copies because ana_para overwrites its input with the filtered
// signal, while the second half of sample_buf must stay unfiltered for the next window. For stereo
// the result is that of channel 0.
int analyse_window(anm_state& state) {
  const auto window = static_cast<std::size_t>(state.window);
  const auto buffered = static_cast<std::size_t>(state.buffered);
  int result = 0;
  if (state.channels == 1) {
    std::vector<std::int16_t> samples(window, 0);
    std::copy_n(state.sample_buf.begin(), buffered, samples.begin());
    result = anm_analyze_chunk(state, 0, samples);
  } else {
    std::vector<std::int16_t> ch1(window, 0), ch2(window, 0);
    uninterleave(std::span(state.sample_buf).first(2 * buffered), std::span(ch1).first(buffered),
                 std::span(ch2).first(buffered));
    result = anm_analyze_chunk(state, 0, ch1);
    anm_analyze_chunk(state, 1, ch2);
  }
  // Counted only after all channels are done, since anm_analyze_chunk uses the old count to place
  // the segments in the recording.
  state.chunks += 1;
  return result;
}

// Moves the samples after the hop to the front and clears everything behind them. The padding at
// the end of the stream relies on this zero tail. Needs buffered to be at least one hop.
void advance_by_hop(anm_state& state) {
  const auto ch = static_cast<std::size_t>(state.channels);
  const auto hop = static_cast<std::size_t>(state.hop) * ch;
  const auto kept = static_cast<std::size_t>(state.buffered - state.hop) * ch;
  std::copy_n(state.sample_buf.begin() + static_cast<std::ptrdiff_t>(hop), kept, state.sample_buf.begin());
  std::fill(state.sample_buf.begin() + static_cast<std::ptrdiff_t>(kept), state.sample_buf.end(),
            std::int16_t{0});
  state.buffered -= state.hop;
}

// The order matters: new entries are placed at the old seq_len, the writers print from seq_written
// up to the new seq_len, and only then does seq_written catch up. Moving it earlier would print
// nothing.
void update_partial_sequences(anm_state& state, int from, int to, std::FILE* tension_file,
                              std::FILE* rate_file) {
  anm_create_partial_sequence(state, from, to);
  state.seq_len += state.seq_new;
  anm_write_partial_tension(state, tension_file);
  anm_write_partial_rate(state, rate_file);
  state.seq_written = state.seq_len;
}

// The fed length caps the result, so zero padding gets no sequence entries. With 12 s fed at 8000
// Hz, one window gives 80,000 and two give 96,000 rather than 160,000.
int sequence_end(const anm_state& state) {
  return static_cast<int>(
      std::min<long long>(state.fed_samples, static_cast<long long>(state.hop) * state.chunks));
}

}  // namespace

namespace {
// Rounds the offset up to a multiple of the alignment, which need not be a power of two: offset 13
// with alignment 8 starts at 16, and a size of 10 moves the offset to 26. The alignment is
// relative to the arena's start, not to the memory address.
std::byte* bump(std::span<std::byte> arena, std::size_t& offset, std::size_t size, std::size_t alignment) {
  if (alignment == 0) alignment = 1;
  const std::size_t aligned = (offset + alignment - 1) / alignment * alignment;
  // The first test catches a rounding that wrapped around. The size is compared with the space
  // left, not added to the position, so a huge size cannot wrap.
  if (aligned < offset || aligned > arena.size() || size > arena.size() - aligned) return nullptr;
  offset = aligned + size;
  return arena.data() + aligned;
}
}  // namespace

std::byte* anm_alloc_persist(std::span<std::byte> arena, std::size_t& offset, std::size_t size,
                             std::size_t alignment) {
  return bump(arena, offset, size, alignment);
}

std::byte* anm_alloc_scratch(std::span<std::byte> arena, std::size_t& offset, std::size_t size,
                             std::size_t alignment) {
  return bump(arena, offset, size, alignment);
}

// Arguments are checked before the state is touched. Counters such as chunks, fed_samples and
// seq_len are not reset here, so the state must come in fresh. At 8000 Hz the window is 160,000
// samples and the hop 80,000.
int anm_init_call(anm_state& state, int rate, int channels, int fft_size, bool use_voice, bool use_rate) {
  if (rate <= 0 || rate > 192000 || channels < 1 || channels > 2 || fft_size != 256) return status::kNoMemory;
  state.window = rate * 20;
  state.hop = rate * 10;
  state.use_voice = use_voice;
  state.use_rate = use_rate;
  state.rate = rate;
  state.channels = channels;
  state.fft_size = fft_size;
  state.conversation.speech_threshold_ms = 1000;
  state.conversation.silence_threshold_ms = 0;
  state.sample_buf.assign(static_cast<std::size_t>(state.window) * static_cast<std::size_t>(channels), 0);
  state.trig_table = makeTrigTab(fft_size);
  state.cos_window = generate_cosine_win(fft_size);
  return 0;
}

// Counters, statistics and the FFT tables keep their values; only the lists of samples, segments,
// sequence entries, events and F0 frames are emptied.
void anm_delete_call(anm_state& state) {
  for (ChannelTables& ch : state.channel) {
    ch.segments = {};
    ch.sequence = {};
  }
  state.sample_buf = {};
  state.conversation.events = {};
  state.f0_frames = {};
}

// Collects samples until a window is full, then analyses it, shifts the buffer by one hop and
// extends the sequences. After the first window half the buffer is already occupied, so a later
// block may hold at most 10 s per channel. A call with n = 0 and end set just closes the stream.
int anm_apply_call(anm_state& state, std::span<const std::int16_t> samples, int n, bool end,
                   std::FILE* tension_file, std::FILE* rate_file) {
  if (state.channel[0].segments.size() > static_cast<std::size_t>(kMaxSegmentsPerChannel))
    return status::kTooManySegments1;
  if (state.channel[1].segments.size() > static_cast<std::size_t>(kMaxSegmentsPerChannel))
    return status::kTooManySegments2;
  n = std::max(n, 0);
  state.fed_samples += n;
  state.duration_s = static_cast<float>(state.fed_samples / kAssumedRate);
  if (state.chunks > kMaxWindows) return status::kTooManyWindows;
  if (static_cast<long long>(state.buffered) + n > state.window) return status::kBlockTooLarge;

  const auto ch = static_cast<std::size_t>(state.channels);
  if (state.buffered < state.window) {
    // A span shorter than n samples per channel is not read past its end; buffered still advances
    // by n and the gap stays zero.
    const std::size_t count = std::min(static_cast<std::size_t>(n) * ch, samples.size());
    std::copy_n(samples.begin(), count,
                state.sample_buf.begin() + static_cast<std::ptrdiff_t>(state.buffered * ch));
    state.buffered += n;
    if (end) {
      // The rest of the buffer is zero already (it is cleared after every hop).
      state.buffered = state.window;
      state.end_flag = true;
    }
  } else if (end) {
    state.end_flag = true;
  }
  if (state.buffered < state.window) return 0;

  int result = analyse_window(state);
  advance_by_hop(state);
  // The window count has already gone up, so the first window covers samples from 0 to one hop.
  // Its second half is left to the next window, which sees those samples with more context after
  // them.
  const int from = state.hop * (state.chunks - 1);
  const int to = sequence_end(state);
  update_partial_sequences(state, from, to, tension_file, rate_file);
  if (!state.end_flag) return result;

  // The end flush: the last 10 s and zeros once more.
  result = analyse_window(state);
  const int new_end = sequence_end(state);
  // There is something to add only if the stream ran past the hop: 12 s at 8000 Hz adds samples
  // 80,000 to 96,000, while 8 s was fully covered by the first pass.
  if (new_end > to) update_partial_sequences(state, to, new_end, tension_file, rate_file);
  return result;
}

void aggregate_F0contour(ana_block& block, const AcousticResult& acoustic) {
  block.f0_contour.insert(block.f0_contour.end(), acoustic.f0_frames.begin(), acoustic.f0_frames.end());
  block.power_contour.insert(block.power_contour.end(), acoustic.power_frames.begin(),
                             acoustic.power_frames.end());
}

void anm_init_ana(const anm_state& state, ana_block& block) {
  block = ana_block{};
  block.use_voice = state.use_voice;
  block.use_rate = state.use_rate;
  block.hop = state.hop;
  block.buffered = state.buffered;
}

void anm_close_ana(ana_block& /*block*/) {}

// Filters the samples, detects segments, picks those that belong to this window and computes a
// parameter row for each. Rows, contours and base F0 are left in the block for anm_analyze_chunk.
int ana_para(anm_state& state, std::span<std::int16_t> samples, int& carry, ana_block& block) {
  // Normally the full window, but just one hop in the end flush, because advance_by_hop has run by
  // then. Samples from n on are neither filtered nor searched.
  const int n = block.buffered;
  const auto min_segment = static_cast<int>(block.min_segment_s * kAssumedRate);
  const auto min_gap = static_cast<int>(block.min_gap_s * kAssumedRate);

  // High-pass: section 1 into the copy, section 2 back into the input. The copy is then normalised
  // for the detection; the filtered input feeds the acoustic parameters.
  std::vector<std::int16_t> copy(static_cast<std::size_t>(n));
  // Both sections start from zero state for each window and channel, so nothing carries over from
  // the overlapping window before.
  BiquadState hp1_state, hp2_state;
  biquad_new(samples.first(static_cast<std::size_t>(n)), copy, hp1_state, kHighPass1);
  biquad_new(copy, samples.first(static_cast<std::size_t>(n)), hp2_state, kHighPass2);
  std::copy_n(samples.begin(), n, copy.begin());
  normalize_amp(copy);

  // The previous window's carry is measured from its hop, which is where this window starts, so it
  // can be used directly as a position here. Starting there avoids storing the segment already
  // taken a second time.
  const int detect_from = std::clamp(carry, 0, n);
  VadParams params;
  params.step = kVadStep;
  params.frame_length = kVadFrame;
  params.max_segments = kMaxWindowSegments;
  params.rate = kAssumedRate;
  params.min_segment = min_segment;
  params.min_gap = min_gap;
  const VadResult vad = anm_vad_apply(std::span(copy).subspan(static_cast<std::size_t>(detect_from)), params);
  block.levels = vad.levels;

  struct Bounds {
    int start, end;
  };
  std::vector<Bounds> found;
  found.reserve(vad.segments.size());
  // Detector positions are steps relative to detect_from: step 100 with detect_from = 2000 is
  // sample 6000.
  for (const VadSegment& s : vad.segments)
    found.push_back({s.start * kVadStep + detect_from, s.end * kVadStep + detect_from});

  // Segment selection: the segments that end by the hop, and one that straddles it (unless it is the
  // last one found); the others are left to the next window.
  const auto m = found.size();
  // With a hop of 80,000 and segments ending at 30,000, 75,000, 90,000 and 120,000, the first two
  // are kept. The third is kept too if it starts by 80,000, and carry becomes 10,000.
  std::size_t kept = 0;
  while (kept < m && found[kept].end <= block.hop) ++kept;
  if (kept < m && kept + 1 != m && found[kept].start <= block.hop) {
    carry = found[kept].end - block.hop;
    ++kept;
  } else {
    carry = 0;
  }
  // Stays at this value when the kept segments are all too short to analyse, although they are
  // still stored; one analysed segment is enough to change it to kWindowRows.
  int result = m == 0 ? status::kWindowNoVoice : status::kWindowNothing;

  AcousticContext ctx;
  ctx.use_voice = block.use_voice;
  ctx.use_rate = block.use_rate;
  // The context holds a pointer to this object, so it must live until the last AcouPara call
  // below.
  const FloatFft dft = init_dft(state.trig_table, state.fft_size);
  ctx.fft = &dft;
  ctx.trig = &state.trig_table;
  ctx.cos_window = state.cos_window;

  block.segments.assign(kept, WindowSegment{});
  for (std::size_t i = 0; i < kept; ++i) {
    WindowSegment& seg = block.segments[i];
    seg.seg_start = found[i].start;
    seg.seg_end = found[i].end;
    // The end sample is included, hence the + 1. A length of 512 keeps the zero row, 513 is
    // analysed.
    const int length = seg.seg_end - seg.seg_start + 1;
    if (length <= kShortestAnalysedSegment) continue;  // zero row
    const auto segment_samples = std::span<const std::int16_t>(samples).subspan(
        static_cast<std::size_t>(seg.seg_start), static_cast<std::size_t>(length));
    AcousticResult acoustic = AcouPara(ctx, segment_samples, kAssumedRate);
    seg.para = acoustic.row;
    block.syllables += acoustic.syllables;
    aggregate_F0contour(block, acoustic);
    result = status::kWindowRows;
  }
  // Taken over the contours of all segments in the window, so it can only follow the loop; the
  // tension model subtracts it from each F0 mean.
  if (block.use_voice) block.f0_base = calc_F0base(block.f0_contour);
  return result;
}

// Runs ana_para, then the models, then converts window positions to recording positions and
// appends to the channel's table. With voice off, the models are skipped and gender and age keep
// their default of 0.
int anm_analyze_chunk(anm_state& state, int channel, std::span<std::int16_t> samples) {
  ana_block block;
  anm_init_ana(state, block);
  ChannelTables& tables = state.channel[static_cast<std::size_t>(channel)];
  const int result = ana_para(state, samples, tables.carry, block);

  std::vector<ParameterRow> rows;
  rows.reserve(block.segments.size());
  for (const WindowSegment& s : block.segments) rows.push_back(s.para);
  if (block.use_voice) {
    std::vector<SegmentModelResult> models(block.segments.size());
    for (std::size_t i = 0; i < rows.size(); ++i) models[i].seg_gender = anm_calc_gender2(rows[i]);
    // Takes the whole window at once, since damping compares each segment with the loudest one.
    anm_recalc_tension(rows, block.f0_base, models);
    for (std::size_t i = 0; i < rows.size(); ++i)
      models[i].seg_age = anm_calc_age(rows[i], models[i].seg_gender);
    for (std::size_t i = 0; i < rows.size(); ++i) block.segments[i].model = models[i];
  }
  for (WindowSegment& s : block.segments) {
    if (block.use_rate) s.seg_rate = anm_calc_rate(s.para);
    s.seg_power = anm_obtain_pow(s.para);
    s.seg_f0 = anm_obtain_f0(s.para);
  }

  // In the third window chunks is still 2, so at 8000 Hz the offset is 160,000 and a segment
  // starting at 5,000 is stored at 165,000.
  const int offset = state.chunks * state.hop;
  for (const WindowSegment& s : block.segments) {
    StoredSegment stored;
    stored.seg_start = s.seg_start + offset;
    stored.seg_end = s.seg_end + offset;
    // A tension of 0 is raised to 1, so with voice on a stored segment never has tension 0.
    if (block.use_voice) stored.seg_tension = s.model.seg_tension == 0 ? 1 : s.model.seg_tension;
    if (block.use_rate) stored.seg_rate = s.seg_rate;
    stored.seg_power = s.seg_power;
    stored.seg_f0 = s.seg_f0;
    stored.seg_gender = s.model.seg_gender;
    stored.seg_age = s.model.seg_age;
    tables.segments.push_back(stored);
  }
  tables.syllables += block.syllables;
  // Levels are those of the latest window, whereas syllables add up over the recording.
  tables.levels = block.levels;
  // Statistics take in both channels of a stereo recording, but f0_frames below collects channel 0
  // only.
  anm_calc_sum_sum2(state, block);
  if (channel == 0)
    state.f0_frames.insert(state.f0_frames.end(), block.f0_contour.begin(), block.f0_contour.end());
  return result;
}

// Sum, sum of squares and count are enough for mean and variance without keeping the values: 200
// and 210 give 410, 84,100 and 2, hence a mean of 205 and a variance of 25. A 16-bit square is at
// most 2^30, so the product fits an int.
void anm_calc_sum_sum2(anm_state& state, const ana_block& block) {
  RecordingStatistics& st = state.stats;
  for (std::int16_t v : block.f0_contour) {
    st.f0_sum += v;
    st.f0_sum2 += int{v} * int{v};
  }
  st.f0_count += static_cast<long long>(block.f0_contour.size());
  for (std::int16_t v : block.power_contour) {
    st.power_sum += v;
    st.power_sum2 += int{v} * int{v};
  }
  st.power_count += static_cast<long long>(block.power_contour.size());
}

// Writes one entry per step for each channel, starting at seq_len, and reports the number in
// seq_new; the caller advances seq_len. Steps that no segment covers keep the default entry.
void anm_create_partial_sequence(anm_state& state, int from, int to) {
  // Cleared before the early return, so an empty range adds nothing to the caller's seq_len.
  state.seq_new = 0;
  if (from >= to) return;
  // Rounds up, so a remainder shorter than a step still gets an entry.
  const int steps = (to - from + kSequenceStep - 1) / kSequenceStep;
  const auto first = static_cast<std::size_t>(state.seq_len);
  for (int c = 0; c < state.channels; ++c) {
    ChannelTables& ch = state.channel[static_cast<std::size_t>(c)];
    if (ch.sequence.size() < first + static_cast<std::size_t>(steps))
      ch.sequence.resize(first + static_cast<std::size_t>(steps));
    const auto& segs = ch.segments;
    // Segments that lie wholly before `from` can neither match nor stop a search: skip them.
    std::size_t lo = 0;
    while (lo < segs.size() && segs[lo].seg_end < from && segs[lo].seg_start < from) ++lo;
    for (int step = 0; step < steps; ++step) {
      const int t = from + step * kSequenceStep;
      for (std::size_t i = lo; i < segs.size(); ++i) {
        // Relies on segments being stored in rising order of start: once one begins after t, no
        // later one can contain it.
        if (segs[i].seg_start > t) break;
        if (t <= segs[i].seg_end) {
          SequenceEntry& e = ch.sequence[first + static_cast<std::size_t>(step)];
          e.seq_tension = segs[i].seg_tension;
          e.seq_rate = segs[i].seg_rate;
          e.seq_power = segs[i].seg_power;
          e.seq_f0 = segs[i].seg_f0;
          break;
        }
      }
    }
  }
  state.seq_new = steps;
}

// Prints channel 0 only, from seq_written on, so it must run before the caller moves that mark.
void anm_write_partial_tension(const anm_state& state, std::FILE* file) {
  if (file == nullptr) return;
  const auto& seq = state.channel[0].sequence;
  for (int i = state.seq_written; i < state.seq_len && i < static_cast<int>(seq.size()); ++i) {
    std::fprintf(file, "%d\n", seq[static_cast<std::size_t>(i)].seq_tension);
  }
}

void anm_write_partial_rate(const anm_state& state, std::FILE* file) {
  if (file == nullptr) return;
  const auto& seq = state.channel[0].sequence;
  for (int i = state.seq_written; i < state.seq_len && i < static_cast<int>(seq.size()); ++i) {
    std::fprintf(file, "%lf\n", double{seq[static_cast<std::size_t>(i)].seq_rate});
  }
}

// Ignores seq_written and prints channel 0 from the beginning, so it does not disturb the partial
// writers.
void anm_write_tension(const anm_state& state, std::FILE* file) {
  if (file == nullptr) return;
  for (int i = 0; i < state.seq_len && i < static_cast<int>(state.channel[0].sequence.size()); ++i) {
    std::fprintf(file, "%d\n", state.channel[0].sequence[static_cast<std::size_t>(i)].seq_tension);
  }
}

}  // namespace lumeko::voice
