// The game's vocabulary: twelve categories of sixteen cards, and the files of each card. The card
// names only build file names; what the child hears and reads is in the voices and pictures, which the
// content packs EEK0 to EEK11 make from the same lists.
#pragma once

#include <array>
#include <string>

#include "engine/ref.hpp"
#include "games/kit/game_util.hpp"

namespace eek {
inline constexpr int kCategories = 12;
inline constexpr int kCards = 16;
inline constexpr bool isCategory(int c) {
  return c >= 0 && c < kCategories;
}
inline constexpr bool isCard(int c) {
  return c >= 0 && c < kCards;
}
}  // namespace eek

class EEKUtil : public engine::Ref, public kit::PackPaths<EEKUtil> {
 public:
  static constexpr const char* kWord = "EEK";
  // The folder of the game's common pack, with "images/" or "sounds/" below it.
  static constexpr const char* kImages = "EEK/images/";
  static constexpr const char* kSounds = "EEK/sounds/";

  static const std::array<const char*, eek::kCategories> CategoryNames;
  static const std::array<std::array<const char*, eek::kCards>, eek::kCategories> CardNames;

  // Empty for a number outside the tables.
  static std::string getCategoryName(int category);
  static const char* getCardName(int category, int card);
  // "eek_<category>_card_<card>.png": the card's picture (rect 0,0,59,75) above its written word
  // (rect 0,75,255,37). "eek_<category>_voice_<card>.mp3": the spoken word. Empty when out of range.
  static std::string createCardImgFileName(int category, int card);
  static std::string createCardVoiceFileName(int category, int card);
  // A random arrangement of the sixteen cards in which no card keeps its own place.
  static std::array<int, eek::kCards> createRandomIndexs();

  // Paths of one category's pack (the common pack's are the kit's commonImage and commonSound).
  static std::string categoryImage(int category, const std::string& file) {
    return getResourcesPathByDownload("images/", category, file);
  }
  static std::string categorySound(int category, const std::string& file) {
    return getResourcesPathByDownload("sounds/", category, file);
  }
};
