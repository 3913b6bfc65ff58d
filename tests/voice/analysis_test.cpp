// End to end: tension_detect's line and codes, and whole recordings of every kind.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "test_files.hpp"
#include "voice/conversation.hpp"
#include "voice/pipeline.hpp"
#include "voice/status.hpp"
#include "voice/tension.hpp"
#include "voice/testing/synth.hpp"

namespace lumeko::voice {
namespace {

using test_files::read_text;
using test_files::TempDir;

// `status` is the returned code and `line` is the whole output file, line end included; it is
// empty when no result was written.
struct DetectRun {
  int status;
  std::string line;
};

// Uses the same two file names each time, so a second run in one folder overwrites the first, and
// a test can read out.txt itself afterwards. EXPECT is used because ASSERT cannot return from a
// function that yields a value.
DetectRun detect(const TempDir& dir, const synth::Samples& samples, const synth::WavOptions& o = {}) {
  const std::string wav = dir.file("in.wav"), out = dir.file("out.txt");
  EXPECT_TRUE(synth::write_wav(wav, samples, o));
  const int rc = tension_detect(wav.c_str(), out.c_str());
  return {rc, read_text(out)};
}

// Reads from the first comma on, so the path must not contain one: "/tmp/in.wav,12.500000" gives
// 12.5. An empty line makes stod throw.
double tension_of(const std::string& line) {
  return std::stod(line.substr(line.find(',') + 1));
}

// Analyses the recording in memory, which gives the full report rather than the single number in
// the output file.
TensionReport report_of(const synth::Samples& s) {
  return analyze_wav_bytes(synth::wav_bytes(s));
}

TEST(TensionDetect, WritesExactlyOneLineOfPathCommaAndSixDecimals) {
  TempDir dir;
  const std::string wav = dir.file("in.wav"), out = dir.file("out.txt");
  ASSERT_TRUE(synth::write_wav(wav, synth::phrase(4.0, 11)));
  const int rc = tension_detect(wav.c_str(), out.c_str());
  EXPECT_GE(rc, 0);
  EXPECT_LE(rc, 1);
  const std::string line = read_text(out);
  // The path is escaped before it becomes part of the pattern, so the dot in "in.wav" matches only
  // a dot.
  EXPECT_TRUE(std::regex_match(
      line, std::regex(std::regex_replace(wav, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                       R"(,[0-9]+\.[0-9]{6}\n)")))
      << line;
  char expected[512];
  // Printing the parsed number again and comparing the whole text catches any difference in path,
  // digits or line end. The buffer holds 511 characters; a longer path would be cut and fail the
  // comparison.
  std::snprintf(expected, sizeof expected, "%s,%lf\n", wav.c_str(), tension_of(line));
  EXPECT_EQ(line, expected);
  const double t = tension_of(line);
  EXPECT_GE(t, 1.0);
  EXPECT_LE(t, 100.0);
}

// Silence is a result, not a refusal: the line is still written, with zero as its tension.
TEST(TensionDetect, SilenceIsWeakVoiceWithTensionZero) {
  TempDir dir;
  const DetectRun r = detect(dir, synth::silence(3.0));
  EXPECT_EQ(r.status, status::kChannel1Weak);
  EXPECT_EQ(r.line, dir.file("in.wav") + ",0.000000\n");
}

TEST(TensionDetect, ErrorCodes) {
  TempDir dir;
  const std::string out = dir.file("out.txt");
  EXPECT_EQ(tension_detect(dir.file("missing.wav").c_str(), out.c_str()), status::kCannotOpenWav);

  const std::string wav = dir.file("in.wav");
  ASSERT_TRUE(synth::write_wav(wav, synth::phrase(1.0, 3)));
  // The recording itself is valid here, so the code can only come from the output path, whose
  // folder does not exist.
  EXPECT_EQ(tension_detect(wav.c_str(), dir.file("no/such/folder/out.txt").c_str()),
            status::kCannotOpenOutput);

  synth::WavOptions stereo;
  stereo.channels = 2;
  EXPECT_EQ(detect(dir, synth::phrase(1.0, 3), stereo).status, status::kNotMono);
  EXPECT_EQ(read_text(out), "");  // created, left empty

  EXPECT_EQ(detect(dir, synth::Samples{}).status, status::kBadHeader);
  EXPECT_EQ(read_text(out), "");

  // The samples stay the same and only the rate in the options changes, so the refusal is due to
  // the rate.
  for (int rate : {0, 16000, 44100}) {
    synth::WavOptions o;
    o.rate = rate;
    const DetectRun r = detect(dir, synth::phrase(1.0, 3), o);
    EXPECT_EQ(r.status, status::kBadHeader) << rate;
    EXPECT_EQ(r.line, "");
  }
  synth::WavOptions eight_bit;
  eight_bit.bits = 8;
  EXPECT_EQ(detect(dir, synth::phrase(1.0, 3), eight_bit).status, status::kBadHeader);

  // Just the first four bytes of a header, so the reader runs out of data before it finds any
  // format.
  ASSERT_TRUE(synth::write_file(wav, std::vector<std::uint8_t>{'R', 'I', 'F', 'F'}));
  EXPECT_EQ(tension_detect(wav.c_str(), out.c_str()), status::kBadHeader);
  EXPECT_EQ(read_text(out), "");
}

// State left behind by the first run would show up as a difference in the second. The values are
// compared exactly, with no tolerance, and f0_frames element by element.
TEST(TensionDetect, SameResultTwiceInOneProcess) {
  TempDir dir;
  const synth::Samples s = synth::phrase(7.0, 21);
  const DetectRun a = detect(dir, s);
  const DetectRun b = detect(dir, s);
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.line, b.line);
  const TensionReport x = report_of(s), y = report_of(s);
  EXPECT_EQ(x.tension, y.tension);
  EXPECT_EQ(x.f0_frames, y.f0_frames);
}

TEST(Analysis, LouderAndLivelierIsTenser) {
  synth::PhraseStyle calm, lively;
  calm.peak = 3000;
  calm.liveliness = 0.05;
  lively.peak = 12000;
  lively.liveliness = 0.35;
  // Both phrases share their first two arguments, so only peak and liveliness can account for the
  // difference.
  const TensionReport a = report_of(synth::phrase(6.0, 42, calm));
  const TensionReport b = report_of(synth::phrase(6.0, 42, lively));
  // Without segments the tension comparison below would say nothing about speech, so the test
  // stops here.
  ASSERT_GT(a.segments, 0);
  ASSERT_GT(b.segments, 0);
  EXPECT_GT(b.tension, a.tension + 5.0) << a.tension << " vs " << b.tension;
}

TEST(Analysis, MedianPitchOfAPhrase) {
  synth::PhraseStyle style;
  style.f0_hz = 180;
  style.liveliness = 0.1;
  const TensionReport r = report_of(synth::phrase(8.0, 5, style));
  ASSERT_GT(r.segments, 0);
  // The tolerance is 18 Hz, so 162 to 198 Hz passes, while a pitch found an octave off, at 90 or
  // 360 Hz, fails.
  EXPECT_NEAR(r.f0_median_hz, 180.0, 0.1 * 180.0);
}

TEST(Analysis, ToneWithVibrato) {
  const TensionReport r = report_of(synth::tone(3.0, 220, 12000, 5.5, 0.04));
  // Refusals are negative codes, so zero or more means the recording was analysed.
  EXPECT_GE(r.status, 0);
  EXPECT_GE(r.segments, 1);
  EXPECT_GE(r.tension, 0.0);
  EXPECT_LE(r.tension, 100.0);
}

TEST(Analysis, RisingGlide) {
  const TensionReport r = report_of(synth::glide(2.5, 110, 360, 10000));
  EXPECT_GE(r.status, 0);
  EXPECT_GE(r.segments, 1);
}

TEST(Analysis, FullScaleNoise) {
  // 32767 is the largest 16-bit sample. Noise need not yield any segments, so only the status and
  // the upper bound are checked.
  const TensionReport r = report_of(synth::noise(12.0, 32767));
  EXPECT_GE(r.status, 0);
  EXPECT_LE(r.tension, 100.0);
}

TEST(Analysis, ClippedSquareAtFullScale) {
  const TensionReport r = report_of(synth::clipped_square(4.0, 180));
  EXPECT_GE(r.status, 0);
  // Rules out NaN and infinity, which a division by zero in the statistics could produce.
  EXPECT_TRUE(std::isfinite(r.tension));
}

TEST(Analysis, TwelveSecondsOfSpeechCrossTheHop) {
  const TensionReport r = report_of(synth::phrase(12.0, 8));
  EXPECT_GE(r.status, 0);
  EXPECT_GT(r.segments, 3);
  EXPECT_GT(r.tension, 0.0);
  // Segments are stored in order, without the same speech twice.
  EXPECT_GT(r.speaking_s, 2.0);
  EXPECT_LT(r.speaking_s, 12.0);
}

TEST(Analysis, ExactlyTenSecondsEndsWithAnEmptyBlock) {
  // Ten seconds at 8000 samples a second is 80000 samples. The end of the recording falls on a
  // block boundary, and the speech before it must still give segments.
  const TensionReport r = report_of(synth::phrase(10.0, 9));
  EXPECT_GE(r.status, 0);
  EXPECT_GT(r.segments, 0);
}

TEST(Analysis, LongSegmentsOverflowNoTable) {
  // 10.5 s of one unbroken vowel and a short one after it: the long segment straddles the hop and is
  // analysed whole in the first window, whose contour then holds more than 500 values: a fixed-length
  // table of that size would overrun, the growing one does not.
  synth::Samples s = synth::vowel(10.5, 150, synth::kVowelA, 10000);
  synth::append(s, synth::silence(1.0));
  synth::append(s, synth::vowel(1.0, 150, synth::kVowelA, 10000));
  synth::append(s, synth::silence(1.0));
  const TensionReport r = report_of(s);
  EXPECT_GE(r.status, 0);
  EXPECT_GT(r.f0_frames.size(), 500u);
  // Both vowels are at 150 Hz, so the median must stay near that value whichever of them supplies
  // the frames.
  EXPECT_NEAR(r.f0_median_hz, 150.0, 5.0);
}

TEST(Analysis, TrailingBytesAfterTheDataAreNotAnalysed) {
  const synth::Samples speech = synth::phrase(3.0, 4);
  auto bytes = synth::wav_bytes(speech);
  const TensionReport plain = analyze_wav_bytes(bytes);
  const auto noise = synth::noise(5.0, 30000);
  // A chunk name and noise are added behind the samples, but the header is left alone, so its data
  // length still ends where the speech does.
  bytes.insert(bytes.end(), {'L', 'I', 'S', 'T'});
  for (auto v : noise) {
    // WAV samples are stored low byte first: 0x1234 is written as 0x34, then 0x12.
    bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }
  const TensionReport trailed = analyze_wav_bytes(bytes);
  EXPECT_EQ(plain.tension, trailed.tension);
  EXPECT_EQ(plain.segments, trailed.segments);
}

TEST(Analysis, SixtySecondsOfEveryKindInOne) {
  synth::Samples s;
  synth::append(s, synth::phrase(15.0, 1));
  synth::append(s, synth::noise(10.0, 32767));
  synth::append(s, synth::clipped_square(10.0, 200));
  synth::append(s, synth::silence(5.0));
  synth::append(s, synth::tone(10.0, 300, 20000, 6, 0.05));
  synth::append(s, synth::phrase(10.0, 2));
  // The parts add up to 15 + 10 + 10 + 5 + 10 + 10 = 60 s, or 480000 samples. Checking this first
  // means a wrong duration below is not the generator's doing.
  ASSERT_EQ(s.size(), 60u * 8000u);
  const TensionReport r = report_of(s);
  EXPECT_GE(r.status, 0);
  EXPECT_GT(r.segments, 5);
  EXPECT_NEAR(r.duration_s, 60.0, 1e-6);
}

TEST(Analysis, FiveMinuteRecording) {
  synth::PhraseStyle style;
  style.peak = 16000;
  const synth::Samples s = synth::phrase(300.0, 77, style);
  TempDir dir;
  const auto start = std::chrono::steady_clock::now();
  const DetectRun r = detect(dir, s);
  // The time includes writing the recording and reading the result, since detect does both. It is
  // only recorded in the test report; no limit is enforced.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(r.status, 0);
  EXPECT_GT(tension_of(r.line), 0.0);
  RecordProperty("analysis_seconds", std::to_string(seconds));
}

TEST(Analysis, HeaderClaimsMoreThanTheFileHolds) {
  synth::WavOptions o;
  // The header promises 2147483646 bytes, while two seconds of 16-bit mono hold 32000. The
  // analysis has to work with what is there instead of refusing the file.
  o.data_bytes = 0x7FFFFFFE;
  const TensionReport r = analyze_wav_bytes(synth::wav_bytes(synth::phrase(2.0, 6), o));
  EXPECT_GE(r.status, 0);
}

TEST(Analysis, MangledHeadersNeverCrash) {
  const auto good = synth::wav_bytes(synth::phrase(1.5, 12));
  // A fixed seed gives the same damaged files on every run, so a failing round can be repeated.
  std::mt19937 gen(99);
  int refused = 0;
  for (int round = 0; round < 300; ++round) {
    auto bytes = good;
    const int flips = 1 + static_cast<int>(gen() % 4);
    // One to four bytes among the first 48 are overwritten. The same place may be hit twice, or
    // get the value it already had, so some rounds stay undamaged.
    for (int f = 0; f < flips; ++f) bytes[gen() % 48] = static_cast<std::uint8_t>(gen());
    // Every third round is also cut to a random shorter length, which may be zero.
    if (round % 3 == 0) bytes.resize(gen() % bytes.size());
    const TensionReport r = analyze_wav_bytes(bytes);
    if (r.status < 0) ++refused;
    EXPECT_TRUE(r.status == status::kBadHeader || r.status == status::kNotMono || r.status >= 0) << r.status;
  }
  // Shows that the damage really reached the header checks; otherwise the loop could pass without
  // testing a refusal.
  EXPECT_GT(refused, 0);
}

TEST(Analysis, TwoChannelConversationThroughTheLibrary) {
  // The library's two-channel use (tension_detect takes mono only): channel 1 speaks first, channel 2
  // answers; both get segments and the sound check looks at both.
  synth::PhraseStyle loud;
  loud.peak = 14000;
  synth::Samples a = synth::phrase(3.0, 31, loud), b = synth::silence(3.0);
  // Each channel is silent while the other speaks, 3 s and then 4 s. Both end up equally long,
  // which the interleaving loop relies on when it reads b[i].
  synth::append(a, synth::silence(4.0));
  synth::append(b, synth::phrase(4.0, 32, loud));
  synth::Samples interleaved;
  for (std::size_t i = 0; i < a.size(); ++i) {
    interleaved.push_back(a[i]);
    interleaved.push_back(b[i]);
  }
  anm_state st;
  ASSERT_EQ(anm_init_call(st, 8000, 2, 256, true, true), 0);
  // The count is samples per channel, so a.size() is passed rather than the interleaved length,
  // which is twice that.
  EXPECT_GE(anm_apply_call(st, interleaved, static_cast<int>(a.size()), true), 0);
  anm_calc_global_values(st, static_cast<long long>(a.size()));
  anm_calc_longterm_statistics_gender_age(st);
  anm_calc_longterm_statistics_sr_tension(st);
  anm_calc_basic_statistics(st);
  anm_calc_threshold_results(st);
  EXPECT_GT(st.channel[0].segments.size(), 0u);
  EXPECT_GT(st.channel[1].segments.size(), 0u);
  EXPECT_GT(st.conversation.ch1_s, 0.5f);
  EXPECT_GT(st.conversation.ch2_s, 0.5f);
  // The turns never coincide, so a single overlap would mean the channels were mixed up or shifted
  // in time.
  EXPECT_EQ(st.conversation.overlaps, 0);
  const int code = anm_check_sound(st);
  EXPECT_GE(code, 0);
  EXPECT_LE(code, 3);
  EXPECT_GT(st.seq_len, 60);
}

TEST(MedianF0, OddEvenAndEmpty) {
  EXPECT_EQ(median_f0({}), 0.0);
  // The input is deliberately unsorted: the middle by value is 200, while the middle by position
  // would be 100. An even count takes the mean of the two middle values, (200 + 300) / 2 = 250.
  EXPECT_EQ(median_f0({200, 100, 300}), 200.0);
  EXPECT_EQ(median_f0({100, 200, 300, 400}), 250.0);
}

}  // namespace
}  // namespace lumeko::voice
