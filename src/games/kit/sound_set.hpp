// A screen's looped theme and its effects, loaded and unloaded together through the game's sound
// manager: the theme is loaded, played and stopped only while the game's music switch is on, the
// effects always.
#pragma once

#include <span>
#include <string>

namespace kit {

template <class SoundManager>
struct SoundSet {
  const char* theme;
  std::span<const char* const> effects;
  std::string (*path)(const std::string& file);  // a file name to its place in the packs
  bool (*musicOn)();

  void preload() const {
    auto& sounds = *SoundManager::instance();
    if (musicOn()) sounds.preloadBackgroundMusic(path(theme));
    for (const char* effect : effects) sounds.preloadEffect(path(effect));
  }
  // Stops the theme, then every effect, and frees the set's effects.
  void unload() const {
    stopTheme();
    unloadEffects();
  }
  // Stops every effect and frees the set's; the theme plays on.
  void unloadEffects() const {
    auto& sounds = *SoundManager::instance();
    sounds.stopAllEffects();
    for (const char* effect : effects) sounds.unloadEffect(path(effect));
  }
  void playTheme() const {
    if (musicOn()) SoundManager::instance()->playBackgroundMusic(path(theme), true);
  }
  void stopTheme() const {
    if (musicOn()) SoundManager::instance()->stopBackgroundMusic();
  }
};

}  // namespace kit
