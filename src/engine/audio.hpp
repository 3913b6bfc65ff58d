// The app's sound: one music track and any number of effects, each effect known by an id. Positions follow
// the app's clock (step), not the sound card's, so a headless run on a stepped clock hears, times and
// records sounds exactly as a child's device would. Without a sound card everything runs silent but the
// same. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Audio {
 public:
  using EffectId = std::uint32_t;
  // Never the id of a playing effect: what a missing or unreadable file gives.
  static constexpr EffectId kNoEffect = 0;

  static Audio& instance();
  ~Audio();

  // Music: one track at a time. A finished one-shot track stops playing; a paused track is not playing.
  void preloadMusic(const std::string& path);
  void playMusic(const std::string& path, bool loop = false);
  void stopMusic();
  void pauseMusic();
  void resumeMusic();
  void rewindMusic();
  bool isMusicPlaying() const;
  // The full path of the track that plays now; empty when none plays (or it is paused).
  std::string playingMusic() const;
  // True once a track is loaded or playing, until stopMusic() or end().
  bool willPlayMusic() const;
  void setMusicVolume(float volume);  // 0 to 1
  float musicVolume() const;

  // Effects. Pitch is accepted for the callers' sake; the mixer plays every effect at its own pitch.
  // Pan runs from -1 (left) to 1 (right); gain multiplies the effects volume.
  EffectId playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f);
  void stopEffect(EffectId id);
  void pauseEffect(EffectId id);
  void resumeEffect(EffectId id);
  bool isEffectPlaying(EffectId id) const;
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  void preloadEffect(const std::string& path);
  // Stops the effects that play this file and frees its data.
  void unloadEffect(const std::string& path);
  // True while the file's data is held, preloaded or played, and not unloaded since; a silent app holds
  // none.
  bool isEffectLoaded(const std::string& path) const;
  void setEffectsVolume(float volume);  // 0 to 1
  float effectsVolume() const;

  // Length of a sound file in seconds, whether or not a sound card is there; 0 when it cannot be read.
  double lengthOf(const std::string& path);

  // Advances every playing sound by dt seconds of the app's clock; the director calls it each step.
  void step(double dt);
  // Shuts the player down as a whole: everything stops and is freed. The next use starts a fresh one.
  void end();

  // True when sound reaches a real (or the dummy) device; false when the app runs silent.
  bool hasDevice() const;

 private:
  Audio();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
