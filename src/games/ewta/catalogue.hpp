// The game's content: the 27 animals that can hide at the edges, each with its places, the first
// frame and peek offset of its pictures, where its bark mark goes, its word card, cry and spoken name.
// The table lives here in code; the catalogue builds the hiding animals and word cards from it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/ref.hpp"
#include "engine/sprite.hpp"

class _ewta_sa_AnimalSprite;

namespace ewta {
inline constexpr int kAnimals = 27;

// One row of the table: a name, and the frame size and offsets for the sides and for the top (a zero
// frame where the animal cannot hide).
struct AnimalRow {
  const char* name;
  engine::Size side;
  engine::Vec2 sideOffset;
  engine::Size top;
  engine::Vec2 topOffset;
  engine::Vec2 voiceTop, voiceLeft, voiceRight;
  const char* sidePicture;  // "" for a top-only animal
  const char* topPicture;   // "" for a side-only animal
};
extern const std::array<AnimalRow, kAnimals> kAnimalRows;
// The word card's size, and where it stands below the middle of the screen.
inline constexpr engine::Rect kWordCard{0, 0, 340, 90};
inline constexpr float kWordCardDrop = 59;
}  // namespace ewta

class _ewta_sa_AnimalDefine : public engine::Ref {
 public:
  _ewta_sa_AnimalDefine(int key, std::string name, bool useTop, bool useSide, engine::Rect rectForSide,
                        engine::Vec2 diffOfSide, engine::Rect rectForTop, engine::Vec2 diffOfTop,
                        engine::Vec2 voicePosTop, engine::Vec2 voicePosLeft, engine::Vec2 voicePosRight,
                        std::string sideFile, std::string topFile, std::string wordFile,
                        std::string soundFile, std::string voiceFile);
  static engine::Ptr<_ewta_sa_AnimalDefine> createDefine(int key, std::string name, bool useTop, bool useSide,
                                                         engine::Rect rectForSide, engine::Vec2 diffOfSide,
                                                         engine::Rect rectForTop, engine::Vec2 diffOfTop,
                                                         engine::Vec2 voicePosTop, engine::Vec2 voicePosLeft,
                                                         engine::Vec2 voicePosRight, std::string sideFile,
                                                         std::string topFile, std::string wordFile,
                                                         std::string soundFile, std::string voiceFile);

  int getAnimalKey() const { return animalKey; }
  std::string getAnimalName() const { return animalName; }
  bool getIsUseTop() const { return isUseTop; }
  bool getIsUseSide() const { return isUseSide; }
  engine::Rect getRectForSide() const { return rectForSide; }
  engine::Vec2 getDiffofSide() const { return diffOfSide; }
  engine::Rect getRectForTop() const { return rectForTop; }
  engine::Vec2 getDiffofTop() const { return diffOfTop; }
  engine::Vec2 getVoicePosTop() const { return voicePosTop; }
  engine::Vec2 getVoicePosLeft() const { return voicePosLeft; }
  engine::Vec2 getVoicePosRight() const { return voicePosRight; }
  std::string getTextureForSideFileName() const { return textureForSideFileName; }
  std::string getTextureForTopFileName() const { return textureForTopFileName; }
  std::string getTextureForWordFileName() const { return textureForWordFileName; }
  std::string getSoundFileName() const { return soundFileName; }
  std::string getVoiceFileName() const { return voiceFileName; }

 private:
  int animalKey;
  std::string animalName;
  bool isUseTop, isUseSide;
  engine::Rect rectForSide;
  engine::Vec2 diffOfSide;
  engine::Rect rectForTop;
  engine::Vec2 diffOfTop, voicePosTop, voicePosLeft, voicePosRight;
  std::string textureForSideFileName, textureForTopFileName, textureForWordFileName, soundFileName,
      voiceFileName;
};

class _ewta_sa_AnimalDefineManager : public engine::Ref {
 public:
  _ewta_sa_AnimalDefineManager();

  int getAnimalNum() const { return static_cast<int>(animalDefines.size()); }
  // Null outside 0 to 26.
  _ewta_sa_AnimalDefine* getAnimalDef(int key) const;
  const std::vector<int>& topKeys() const { return topKeys_; }
  const std::vector<int>& sideKeys() const { return sideKeys_; }
  // The keys usable at the top (or at a side) other than the two given (-1: none), in a random order
  // drawn from the engine's seeded generator.
  std::vector<int> getAnimalKeysForTopWithout(int first, int second) const;
  std::vector<int> getAnimalKeysForSideWithout(int first, int second) const;

  // A random animal usable at the place, neither of the two keys; an animal whose picture is missing
  // is passed over for the next one. Null when none can be built.
  engine::Ptr<_ewta_sa_AnimalSprite> createRandomAnimal(int place, int first, int second) const;
  // The hiding animal of a key at a place, at its hidden position; null for an unknown key, a place
  // the animal cannot hide at, or a missing picture (recorded).
  engine::Ptr<_ewta_sa_AnimalSprite> createAnimalByKey(int key, int place) const;
  // The word card of a key below the middle of the screen; null when unknown or missing.
  engine::Ptr<engine::Sprite> createAnimalEnglishName(int key) const;

 private:
  std::vector<engine::Ptr<_ewta_sa_AnimalDefine>> animalDefines;
  std::vector<int> topKeys_, sideKeys_;
};
