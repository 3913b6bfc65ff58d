// tension_detect.
#include "voice/tension.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "voice/analysis_state.hpp"
#include "voice/conversation.hpp"
#include "voice/pipeline.hpp"
#include "voice/status.hpp"
#include "voice/wav_reader.hpp"

namespace lumeko::voice {

namespace {

// Runs the whole analysis of one recording and collects its results in a report. The entry points
// for files, bytes and other sources all go through run, which checks the header, sets up one
// anm_state, feeds it the samples block by block, computes the closing statistics and only then
// copies the results out. That state carries everything between the steps, so their order matters.
// Failures come back as a negative status in the report.
constexpr int kFftSize = 256;
constexpr int kBlockSeconds = 10;

// Step 8: feed the signal in blocks of 10 s; trailing chunks after the data are never analysed.
void feed_recording(anm_state& state, ByteSource& wav, const WavHeader& header) {
  const long long rate = header.rate;
  const auto channels = static_cast<std::size_t>(header.channels);
  std::vector<std::int16_t> block(static_cast<std::size_t>(rate * kBlockSeconds) * channels);
  long long seconds = 0;
  for (;;) {
    const std::size_t got = read_samples(wav, block);
    long long n = static_cast<long long>(got / channels);
    const long long done = seconds * rate;
    // Cuts the block at the sample count of the header. With 200000 samples at 8000 Hz the third
    // block starts at 160000, so at most 40000 of its 80000 samples are used.
    if (done + n > header.samples) n = std::max<long long>(static_cast<long long>(header.samples) - done, 0);
    const auto samples = std::span<const std::int16_t>(block).first(static_cast<std::size_t>(n) * channels);
    // A block that is not full marks the end of the recording. If the length is an exact multiple
    // of 10 s, the last full block goes in as an ordinary one and the next round makes the end
    // call with no samples.
    if (n < rate * kBlockSeconds) {
      anm_apply_call(state, samples, static_cast<int>(n), true);
      return;
    }
    const int result = anm_apply_call(state, samples, static_cast<int>(n), false);
    seconds += kBlockSeconds;
    if (result < 0) return;  // no end call; the statistics use what was analysed
  }
}

// Steps 9 to 12.
void finish_recording(anm_state& state, const WavHeader& header) {
  anm_calc_global_values(state, header.samples);
  anm_calc_longterm_statistics_gender_age(state);
  anm_calc_longterm_statistics_sr_tension(state);
  anm_calc_basic_statistics(state);
  anm_calc_threshold_results(state);
  anm_check_sound(state);
}

TensionReport run(ByteSource& wav) {
  TensionReport report;
  WavHeader header;
  const int rc = readWavHeader(wav, header);
  if (rc < 0) {
    report.status = rc;
    return report;
  }
  if (header.channels != 1) {
    report.status = status::kNotMono;
    return report;
  }
  try {
    anm_state state;
    const int init =
        anm_init_call(state, static_cast<int>(header.rate), header.channels, kFftSize, true, true);
    if (init < 0) {
      report.status = init;
      return report;
    }
    feed_recording(state, wav, header);
    finish_recording(state, header);
    report.status = state.sound_check;
    report.tension = state.stats.tension_mean;
    report.segments = static_cast<int>(state.channel[0].segments.size());
    report.duration_s = state.duration_s;
    report.speaking_s = state.conversation.ch1_s;
    report.syllables = state.channel[0].syllables;
    report.f0_frames = std::move(state.f0_frames);
    // Reads the report's copy because the state's vector has just been moved from. median_f0 takes
    // its argument by value, so its reordering leaves the frames in the report in their original
    // order.
    report.f0_median_hz = median_f0(report.f0_frames);
    anm_delete_call(state);
  } catch (const std::exception&) {  // bad_alloc or length_error: the memory cannot be had
    // Drops fields that may already be filled, so that a negative status comes with an otherwise
    // empty report.
    report = TensionReport{};
    report.status = status::kNoMemory;
  }
  return report;
}

}  // namespace

double median_f0(std::vector<std::int16_t> values) {
  if (values.empty()) return 0.0;
  const std::size_t mid = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
  const double upper = values[mid];
  if (values.size() % 2 == 1) return upper;
  // nth_element has left nothing larger than the upper middle value in front of it, so the largest
  // of that part is the lower middle one. For 200, 100, 400, 300 the upper is 300, the lower 200
  // and the result 250.
  const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid));
  return (lower + upper) / 2.0;
}

TensionReport analyze_recording(ByteSource& wav) {
  return run(wav);
}

TensionReport analyze_wav_bytes(std::span<const std::uint8_t> bytes) {
  MemorySource source(bytes);
  return run(source);
}

TensionReport tension_detect_report(const char* wav, const char* out) {
  TensionReport report;
  std::FILE* in = wav != nullptr ? std::fopen(wav, "rb") : nullptr;
  if (in == nullptr) {
    std::fprintf(stderr, "can't open %s\n", wav != nullptr ? wav : "(null)");
    report.status = status::kCannotOpenWav;
    return report;
  }
  // Opened only once the recording is open, so a missing recording leaves an existing output file
  // untouched. From here on the output is emptied, and it stays empty if the analysis ends with a
  // negative status.
  std::FILE* result = out != nullptr ? std::fopen(out, "w") : nullptr;
  if (result == nullptr) {
    std::fclose(in);
    report.status = status::kCannotOpenOutput;
    return report;
  }
  FileSource source(in);
  report = run(source);
  if (report.status >= 0) std::fprintf(result, "%s,%lf\n", wav, report.tension);
  std::fclose(result);
  std::fclose(in);
  return report;
}

}  // namespace lumeko::voice

extern "C" int tension_detect(const char* wav, const char* out) {
  return lumeko::voice::tension_detect_report(wav, out).status;
}
