// The game's compiled-in content: the 52 letter cells (grid place, button picture, spoken letter),
// the strokes of every letter and the word question of every letter, and the paths of its pack.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/ref.hpp"
#include "games/kit/game_util.hpp"

namespace eta {
// Letter codes: 0 to 25 the capitals A to Z, 26 to 51 the small letters a to z.
inline constexpr int kLetters = 52;
inline constexpr int kAlphabet = 26;
inline constexpr bool isLetter(int code) {
  return code >= 0 && code < kLetters;
}
inline constexpr bool isCapital(int code) {
  return code >= 0 && code < kAlphabet;
}
// "A" for 0, "a" for 26.
std::string letterOf(int code);

// The stroke texts of each letter, in drawing order (points "x,y" separated by ";").
extern const std::array<std::vector<const char*>, kLetters> kStrokeTexts;
// The word of each letter: a word for each capital, then one for each small letter.
extern const std::array<const char*, kLetters> kWords;
}  // namespace eta

// One letter: its place in the five-column selection grid, its cell in the sheet of letter buttons
// and the name of its spoken letter (a capital and its small letter share one).
class ETAMojiDef : public engine::Ref {
 public:
  ETAMojiDef(int x, int y, int textureX, int textureY, std::string soundFileName)
      : x_(x), y_(y), textureX_(textureX), textureY_(textureY), sound_(std::move(soundFileName)) {}
  int getX() const { return x_; }
  int getY() const { return y_; }
  int getTextureX() const { return textureX_; }
  int getTextureY() const { return textureY_; }
  std::string getSoundFileName() const { return sound_; }

 private:
  int x_, y_, textureX_, textureY_;
  std::string sound_;
};

// The table of the 52 cells, indexed by letter code.
class ETAMojiDefs : public engine::Ref {
 public:
  ETAMojiDefs();
  // A new list of the cells in code order; each element keeps its cell alive on its own.
  std::vector<engine::Ptr<ETAMojiDef>> getAllDefs() const;
  // The cell of a code, valid while the table lives; null outside 0 to 51.
  ETAMojiDef* getDefByMojiCode(int code) const;

 private:
  std::vector<engine::Ptr<ETAMojiDef>> defs_;
};

// The word that goes with a letter: the letters to trace, its picture and its spoken word.
class ETAQuestionDef : public engine::Ref {
 public:
  ETAQuestionDef(std::string name, std::vector<int> chars, std::string texture, std::string sound)
      : name_(std::move(name)),
        chars_(std::move(chars)),
        texture_(std::move(texture)),
        sound_(std::move(sound)) {}
  std::string getName() const { return name_; }
  std::vector<int> getCharsVec() const { return chars_; }
  std::string getTextureFileName() const { return texture_; }
  std::string getSoundFileName() const { return sound_; }

 private:
  std::string name_;
  std::vector<int> chars_;
  std::string texture_, sound_;
};

using ETAStroke = std::vector<engine::Vec2>;
using ETAStrokes = std::vector<ETAStroke>;

// The letter shapes and word questions; never instantiated.
class ETASetting : public engine::Ref {
 public:
  // The strokes of a letter, parsed afresh; empty outside 0 to 51.
  static ETAStrokes getMojiStrokeDef(int code);
  static ETAStroke _createMojiStroke(const std::string& text);
  // A new question for the code; null outside 0 to 51.
  static engine::Ptr<ETAQuestionDef> getQuestionDef(int code);
  static std::vector<int> _createQuestionCharsVec(int code);
};

// The game's helper: its one pack's paths, and the random letter of a level.
class ETAUtil : public engine::Ref, public kit::FlatPaths<ETAUtil> {
 public:
  static constexpr const char* kImages = "ETA/images/";
  static constexpr const char* kSounds = "ETA/sounds/";
  // A letter of the level's group, drawn from the engine's seeded generator.
  static int createRandomMojiCode(int level);
};
