/*
 * Writes short WAV files into a temporary folder, plays them through the shared Audio player and
 * moves its time on with step(), so the ends of sounds are checked without waiting for them. The
 * fixture drains the lists of played sounds and missing files before a test and ends the player
 * after it, because the tests compare whole lists and share one player. The last test repeats the
 * timing checks with a driver that cannot open.
 */
#include "engine/audio.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/log.hpp"
#include "test_support.hpp"

using engine::Audio;

namespace {

// A mono 16-bit WAV of `seconds` of a quiet tone.
void writeWav(const std::filesystem::path& path, double seconds, int rate = 22050) {
  auto samples = static_cast<std::uint32_t>(seconds * rate);
  std::string d;
  // Both helpers write the low byte first, as WAV requires, whatever the byte order of the host:
  // 22050 (0x5622) becomes 22 56 00 00.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) d += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](std::uint16_t v) {
    d += static_cast<char>(v & 0xFF);
    d += static_cast<char>(v >> 8);
  };
  d += "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, so 0.5 s at 22050 Hz gives 36 + 22050 = 22086.
  u32(36 + samples * 2);
  d += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * 2));
  u16(2);
  u16(16);
  d += "data";
  u32(samples * 2);
  // A sawtooth that restarts every 50 samples, 441 Hz at the default rate, and peaks at 49 * 40 =
  // 1960 of 32767.
  for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50) * 40));
  test::writeFile(path, d);
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    writeWav(dir_.path / "ok.wav", 0.5);
    writeWav(dir_.path / "theme.wav", 2.0);
    engine::takePlayedSounds();
    engine::clearMissingAssets();
  }
  void TearDown() override { Audio::instance().end(); }
  std::string path(const char* name) const { return (dir_.path / name).string(); }
  test::TempDir dir_;
};

}  // namespace

TEST_F(AudioTest, EffectsHaveIdsLengthsAndEndOnTheAppsClock) {
  auto& audio = Audio::instance();
  EXPECT_NEAR(audio.lengthOf(path("ok.wav")), 0.5, 0.01);
  EXPECT_NEAR(audio.lengthOf(path("theme.wav")), 2.0, 0.01);

  auto once = audio.playEffect(path("ok.wav"));
  auto looped = audio.playEffect(path("ok.wav"), true, 1.0f, -0.5f, 0.5f);
  auto paused = audio.playEffect(path("ok.wav"));
  EXPECT_NE(once, Audio::kNoEffect);
  EXPECT_NE(once, looped);
  EXPECT_NE(looped, paused);
  audio.pauseEffect(paused);
  EXPECT_TRUE(audio.isEffectPlaying(once));
  EXPECT_FALSE(audio.isEffectPlaying(paused));

  audio.step(0.3);
  EXPECT_TRUE(audio.isEffectPlaying(once));
  audio.step(0.3);
  EXPECT_FALSE(audio.isEffectPlaying(once));   // 0.6 s > 0.5 s
  EXPECT_TRUE(audio.isEffectPlaying(looped));  // loops until stopped
  audio.resumeEffect(paused);
  EXPECT_TRUE(audio.isEffectPlaying(paused));  // no time passed for it while paused
  // Only 0.49 s of its 0.5 s have now passed for this effect, so counting even a little of the
  // paused 0.3 s would have ended it.
  audio.step(0.49);
  EXPECT_TRUE(audio.isEffectPlaying(paused));
  audio.stopEffect(looped);
  EXPECT_FALSE(audio.isEffectPlaying(looped));
  audio.stopAllEffects();
  EXPECT_FALSE(audio.isEffectPlaying(paused));

  // Unloading stops the effects of that file and lets go of its data; stopping an unknown id is harmless.
  auto again = audio.playEffect(path("ok.wav"), true);
  // File data is held only when a device is open, so the expected answer is hasDevice() and the
  // test passes on machines with or without one.
  EXPECT_EQ(audio.isEffectLoaded(path("ok.wav")), audio.hasDevice());
  audio.unloadEffect(path("ok.wav"));
  EXPECT_FALSE(audio.isEffectPlaying(again));
  EXPECT_FALSE(audio.isEffectLoaded(path("ok.wav")));
  audio.preloadEffect(path("ok.wav"));
  EXPECT_EQ(audio.isEffectLoaded(path("ok.wav")), audio.hasDevice());
  audio.stopEffect(12345);

  // Many effects at once all get ids and all finish.
  std::vector<Audio::EffectId> many;
  for (int i = 0; i < 100; ++i) many.push_back(audio.playEffect(path("ok.wav")));
  for (auto id : many) EXPECT_TRUE(audio.isEffectPlaying(id));
  audio.step(1.0);
  for (auto id : many) EXPECT_FALSE(audio.isEffectPlaying(id));

  auto played = engine::takePlayedSounds();
  // Four single plays and the hundred in the loop; preloading, pausing and resuming add nothing.
  EXPECT_EQ(played.size(), 104u);
  EXPECT_EQ(played.front(), "ok.wav");
  EXPECT_TRUE(engine::takePlayedSounds().empty());
}

TEST_F(AudioTest, MusicPlaysFinishesAndSurvivesTheEndOfThePlayer) {
  auto& audio = Audio::instance();
  audio.playMusic(path("theme.wav"), false);
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.pauseMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  // Longer than the whole 2 s track, so the track survives only if paused time is not counted.
  // After the resume, 1.5 s leaves it playing and 1.5 + 0.6 = 2.1 s ends it.
  audio.step(5);
  audio.resumeMusic();
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.step(1.5);
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.step(0.6);
  EXPECT_FALSE(audio.isMusicPlaying());  // a one-shot track ends after its length

  audio.playMusic(path("theme.wav"), true);
  audio.step(10);
  EXPECT_TRUE(audio.isMusicPlaying());
  // Preloading another track does not disturb the one playing.
  audio.preloadMusic(path("ok.wav"));
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.setMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(audio.musicVolume(), 0.25f);

  audio.end();
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_FALSE(audio.willPlayMusic());
  // The 0.25 set above does not outlive the player.
  EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
  audio.playMusic(path("theme.wav"), true);  // a fresh player starts on demand
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.stopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  // One entry for each playMusic call; the preloaded ok.wav was never played.
  EXPECT_EQ(engine::takePlayedSounds(), (std::vector<std::string>{"theme.wav", "theme.wav", "theme.wav"}));
}

TEST_F(AudioTest, MissingAndBrokenFilesAreReportedNotFatal) {
  auto& audio = Audio::instance();
  engine::setLogSink([](std::string_view) {});
  test::writeFile(dir_.path / "broken.wav", "RIFF\x10\0\0\0WAVEjunkjunk");
  EXPECT_EQ(audio.playEffect(path("nothere.mp3")), Audio::kNoEffect);
  EXPECT_EQ(audio.playEffect(path("broken.wav")), Audio::kNoEffect);
  EXPECT_EQ(audio.lengthOf(path("broken.wav")), 0.0);
  audio.playMusic(path("nothere.ogg"), true);
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_EQ(audio.lengthOf(path("nothere.mp3")), 0.0);
  engine::setLogSink({});
  // Only absent files are listed, and once each: nothere.mp3 was asked for twice, while broken.wav
  // exists and is left out.
  EXPECT_EQ(engine::missingAssets(), (std::vector<std::string>{path("nothere.mp3"), path("nothere.ogg")}));
  EXPECT_TRUE(engine::takePlayedSounds().empty());
}

TEST_F(AudioTest, AnUnusableDeviceLeavesTheAppSilentButTimed) {
  auto& audio = Audio::instance();
  // The open player has to go first, so that the next play opens a device under the driver named
  // below.
  audio.end();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  int logged = 0;
  engine::setLogSink([&](std::string_view) { ++logged; });
  auto id = audio.playEffect(path("ok.wav"));
  engine::setLogSink({});
  // Put back before the checks, since SetUp does not overwrite a variable that is set and later
  // tests would inherit the bad name.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(logged, 1);
  EXPECT_NE(id, Audio::kNoEffect);
  EXPECT_NEAR(audio.lengthOf(path("ok.wav")), 0.5, 0.01);
  EXPECT_TRUE(audio.isEffectPlaying(id));
  audio.step(0.6);
  EXPECT_FALSE(audio.isEffectPlaying(id));
  EXPECT_EQ(engine::takePlayedSounds(), std::vector<std::string>{"ok.wav"});
}
