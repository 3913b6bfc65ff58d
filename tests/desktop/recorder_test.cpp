#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <random>

#include "desktop/recorder.hpp"

using desktop::Recorder;
using desktop::TalkDetector;

namespace {
namespace fs = std::filesystem;

// Seconds of sound at a level in dBFS: "noise" is white noise (a fan, a room, a blow), "voice" a
// 200 Hz tone with harmonics.
std::vector<std::int16_t> sound(double seconds, double db, bool voice, int rate = TalkDetector::kRate,
                                unsigned seed = 1) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0, 1);
  double amplitude = 32768 * std::pow(10, db / 20);
  std::vector<std::int16_t> out(std::size_t(seconds * rate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / rate, w = 2 * std::numbers::pi * 200 * t;
    double v = voice ? (std::sin(w) + 0.5 * std::sin(2 * w) + 0.3 * std::sin(3 * w)) / 1.1 : noise(random);
    out[i] = std::int16_t(std::clamp(amplitude * v, -32768.0, 32767.0));
  }
  return out;
}

std::vector<std::int16_t> operator+(std::vector<std::int16_t> a, const std::vector<std::int16_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Feeds 100 ms at a time and returns the talking flag after each.
std::vector<bool> flags(TalkDetector& d, const std::vector<std::int16_t>& samples) {
  std::vector<bool> out;
  for (std::size_t at = 0; at + TalkDetector::kBlock <= samples.size(); at += TalkDetector::kBlock) {
    d.feed(std::span(samples).subspan(at, TalkDetector::kBlock));
    out.push_back(d.talking());
  }
  return out;
}

int firstOn(const std::vector<bool>& f, int from = 0) {
  for (int i = from; i < int(f.size()); ++i)
    if (f[i]) return i;
  return -1;
}
}  // namespace

TEST(TalkDetector, RoomNoiseNeverTripsItAndABlowOrAVoiceDoes) {
  struct Case {
    const char* name;
    double roomDb;
    double loudDb;
    bool voice;
  };
  const Case cases[] = {{"blow in a quiet room", -60, -20, false},
                        {"voice in a quiet room", -60, -30, true},
                        {"blow over a loud fan", -35, -15, false},
                        {"voice in digital silence", -200, -40, true}};
  for (const auto& c : cases) {
    TalkDetector d;
    auto f = flags(
        d, sound(5, c.roomDb, false) + sound(1, c.loudDb, c.voice) + sound(1, c.roomDb, false, 8000, 2));
    EXPECT_EQ(firstOn(f), 50) << c.name;  // on within the first 100 ms of the sound
    EXPECT_TRUE(f[59]) << c.name;         // and all through it
    EXPECT_FALSE(f[62]) << c.name;        // off again soon after it ends
  }
  for (double room : {-70.0, -45.0, -25.0}) {
    TalkDetector d;
    EXPECT_EQ(firstOn(flags(d, sound(10, room, false))), -1) << room;
  }
  TalkDetector quiet;  // a sound too faint to be a voice, even above silence
  EXPECT_EQ(firstOn(flags(quiet, sound(1, -200, false) + sound(1, -70, true))), -1);
}

// A child already blowing (or speaking up) when listening starts: there is no quiet moment to learn
// the room from, and the sound still counts from its first block until it ends.
TEST(TalkDetector, ASoundLoudFromTheFirstSampleIsHeardFromTheFirstBlock) {
  struct Case {
    const char* name;
    double db;
    bool voice;
  };
  const Case cases[] = {{"hard blow, uniform noise at 0.8 of full scale", -7.7, false},
                        {"soft blow", -15, false},
                        {"near voice", -12, true}};
  for (const auto& c : cases) {
    TalkDetector d;
    auto f = flags(d, sound(3, c.db, c.voice) + sound(1, -60, false, 8000, 2));
    EXPECT_EQ(firstOn(f), 0) << c.name;
    EXPECT_TRUE(f[29]) << c.name;
    EXPECT_FALSE(f[32]) << c.name;
  }
}

TEST(Recorder, MicFileIsFedOnTheAppClockAndRecordedAsMono8k) {
  fs::path dir = fs::temp_directory_path() / "lumeko_recorder_test";
  fs::remove_all(dir);
  // A 16 kHz file: a second of room noise, then half a second of voice.
  auto source = sound(1, -50, false, 16000) + sound(0.5, -20, true, 16000);
  ASSERT_TRUE(desktop::writeWavMono8k(dir / "in8k.wav", source));  // written as 8 kHz...
  // ...so patch its rate to 16 kHz to make the reader convert it.
  {
    std::fstream f(dir / "in8k.wav", std::ios::in | std::ios::out | std::ios::binary);
    const unsigned char rate[8] = {0x80, 0x3E, 0, 0, 0, 0x7D, 0, 0};  // 16000 Hz, 32000 bytes a second
    f.seekp(24);
    f.write(reinterpret_cast<const char*>(rate), 8);
  }
  Recorder r;
  r.setCaptureEnabled(false);
  r.setRecordDirectory(dir / "Records");
  r.setRecordFileName("recording_save.wav");
  ASSERT_TRUE(r.setMicFile(dir / "in8k.wav"));
  r.start();
  EXPECT_EQ(r.source(), Recorder::Source::File);
  int onAt = -1;
  for (int step = 0; step < 20; ++step) {
    r.advance(0.1);
    if (r.isTalking() && onAt < 0) onAt = step;
  }
  EXPECT_EQ(onAt, 10);
  r.stop();
  EXPECT_FALSE(r.isRecord());
  auto recorded = desktop::readWavMono8k(dir / "Records/recording_save.wav");
  EXPECT_EQ(recorded.size(), 16000u);  // two seconds at 8000 Hz, silence after the file's end
  EXPECT_FALSE(r.setMicFile(dir / "missing.wav"));
  fs::remove_all(dir);
}

TEST(Recorder, SpaceKeyStandsInForAVoice) {
  Recorder r;
  r.setCaptureEnabled(false);
  r.start();
  EXPECT_EQ(r.source(), Recorder::Source::SpaceKey);
  r.advance(0.5);
  EXPECT_FALSE(r.isTalking());
  r.setSpaceHeld(true);
  r.advance(0.1);
  EXPECT_TRUE(r.isTalking());
  EXPECT_GT(r.level(), 0.05f);
  r.setSpaceHeld(false);
  r.advance(0.1);
  EXPECT_FALSE(r.isTalking());
  EXPECT_EQ(r.recordedSamples(), 5600u);
  r.end();
  EXPECT_FALSE(r.isStart());
}
