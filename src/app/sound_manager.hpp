// The one design of every module's sound manager: a singleton over the engine's audio player that does
// not restart a track asked for again while it plays, keeps one "current" effect that the next one
// stops, and reads sound lengths from the device. Each module instantiates it under its own tag, so each
// has its own singleton and its own remembered track and effect.
#pragma once

#include <cstdint>
#include <string>

#include "bridge/device_bridge_engine.hpp"
#include "engine/audio.hpp"
#include "engine/ref.hpp"

template <class Module, bool kLoopingEffects = true>
class VSoundManagerOf : public engine::Ref {
 public:
  static constexpr std::uint32_t kNoCurrentEffect = 0xFFFFFFFFu;

  static VSoundManagerOf* instance() {
    if (!instance_) {
      instance_ = new VSoundManagerOf();
      instance_->retain();
    }
    return instance_;
  }
  static void purgeInstance() {
    if (instance_) instance_->release();
    instance_ = nullptr;
  }
  static bool hasInstance() { return instance_ != nullptr; }

  ~VSoundManagerOf() override {
    auto& player = engine::Audio::instance();
    if (player.isMusicPlaying()) {
      currentBackgroundMusic_.clear();
      player.stopMusic();
    }
    player.stopAllEffects();
    currentSoundId_ = kNoCurrentEffect;
    player.end();
    currentBackgroundMusic_.clear();
  }

  // --- the background track
  void preloadBackgroundMusic(std::string path) {
    if (path == currentBackgroundMusic_) return;
    currentBackgroundMusic_ = path;
    engine::Audio::instance().preloadMusic(path);
  }
  void playBackgroundMusic(std::string path, bool loop) {
    auto& player = engine::Audio::instance();
    if (player.isMusicPlaying() && path == currentBackgroundMusic_) return;
    currentBackgroundMusic_ = path;
    player.playMusic(path, loop);
  }
  void playBackgroundMusic(std::string path) { playBackgroundMusic(std::move(path), false); }
  void stopBackgroundMusic() {
    currentBackgroundMusic_.clear();
    engine::Audio::instance().stopMusic();
  }
  bool isBackgroundMusicPlaying() { return engine::Audio::instance().isMusicPlaying(); }
  bool willPlayBackgroundMusic() { return engine::Audio::instance().willPlayMusic(); }
  void pauseBackgroundMusic() { engine::Audio::instance().pauseMusic(); }
  void resumeBackgroundMusic() { engine::Audio::instance().resumeMusic(); }
  void rewindBackgroundMusic() { engine::Audio::instance().rewindMusic(); }
  void setBackgroundMusicVolume(float v) { engine::Audio::instance().setMusicVolume(v); }
  float getBackgroundMusicVolume() { return engine::Audio::instance().musicVolume(); }
  void setEffectsVolume(float v) { engine::Audio::instance().setEffectsVolume(v); }
  float getEffectsVolume() { return engine::Audio::instance().effectsVolume(); }

  // --- effects
  std::uint32_t playEffect(std::string path) {
    return engine::Audio::instance().playEffect(path, false, 1.0f, 0.0f, 1.0f);
  }
  std::uint32_t playEffect(std::string path, bool loop) requires kLoopingEffects {
    return engine::Audio::instance().playEffect(path, loop, 1.0f, 0.0f, 1.0f);
  }
  // Stops the previous current effect, plays this one as the current one and returns its length.
  float playEffectOne(std::string path) {
    if (currentSoundId_ != kNoCurrentEffect) engine::Audio::instance().stopEffect(currentSoundId_);
    currentSoundId_ = playEffect(path);
    return getEffectsLengthWithFilePath(std::move(path));
  }
  void stopCurrentEffect() {
    if (currentSoundId_ == kNoCurrentEffect) return;
    engine::Audio::instance().stopEffect(currentSoundId_);
    currentSoundId_ = kNoCurrentEffect;
  }
  float playEffectReturnLength(std::string path) {
    playEffect(path);
    return getEffectsLengthWithFilePath(std::move(path));
  }
  float getEffectsLengthWithFilePath(std::string path) {
    return static_cast<float>(VLib::VDeviceBridgeEngine::sharedEngine()->getSoundTime(std::move(path)));
  }
  void stopEffectWithSoundId(std::uint32_t id) { engine::Audio::instance().stopEffect(id); }
  void pauseEffectWithSoundId(std::uint32_t id) { engine::Audio::instance().pauseEffect(id); }
  void resumeEffectWithSoundId(std::uint32_t id) { engine::Audio::instance().resumeEffect(id); }
  void stopAllEffects() {
    engine::Audio::instance().stopAllEffects();
    currentSoundId_ = kNoCurrentEffect;
  }
  void pauseAllEffects() { engine::Audio::instance().pauseAllEffects(); }
  void resumeAllEffects() { engine::Audio::instance().resumeAllEffects(); }
  void preloadEffect(std::string path) { engine::Audio::instance().preloadEffect(path); }
  void unloadEffect(std::string path) { engine::Audio::instance().unloadEffect(path); }

  std::uint32_t currentSoundId() const { return currentSoundId_; }
  const std::string& currentBackgroundMusic() const { return currentBackgroundMusic_; }

 private:
  VSoundManagerOf() = default;
  std::uint32_t currentSoundId_ = kNoCurrentEffect;
  std::string currentBackgroundMusic_;
  inline static VSoundManagerOf* instance_ = nullptr;
};

// The common library's own manager, and the shell's, which the start-up work creates. The games declare
// theirs the same way beside their code.
struct VCommonSoundModule;
struct ECMSoundModule;
using VSoundManager = VSoundManagerOf<VCommonSoundModule>;
using ECMSoundManager = VSoundManagerOf<ECMSoundModule>;
