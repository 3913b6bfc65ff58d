/*
 * Builds the letter table, the parsed strokes and the word questions from compiled-in arrays, with
 * the letter code as the common index. ETAMojiDefs computes its cells once in its constructor and
 * then hands out shared ones, while ETASetting makes new strokes and questions on every call.
 * Lookups by code check isLetter first, so a code outside the table gives an empty or null result
 * instead of reading past an array.
 */
#include "games/eta/catalogue.hpp"

#include <sstream>

#include "engine/random.hpp"
#include "games/eta/rules.hpp"

namespace eta {

// A word's position is its letter code, so the order must not change. The words for x, "fox" at 23
// and "box" at 49, end with their letter. Each word is also part of two file names built in
// getQuestionDef.
const std::array<const char*, kLetters> kWords{
    "apple",   "bag",     "car",        "dog",        "egg",    "fish",    "grape",   "hat",      "ink",
    "jewel",   "kettle",  "lemon",      "moon",       "nurse",  "orange",  "pencil",  "question", "ring",
    "shoes",   "tiger",   "umbrella",   "violin",     "whale",  "fox",     "yacht",   "zebra",    "ant",
    "balloon", "carrot",  "dolphin",    "elephant",   "flower", "glasses", "hawk",    "icecream", "jellyfish",
    "kite",    "leaf",    "milk",       "notebook",   "onion",  "peach",   "queen",   "rabbit",   "sun",
    "table",   "unicorn", "volleyball", "watermelon", "box",    "yarn",    "zucchini"};

std::string letterOf(int code) {
  if (!isLetter(code)) return "";
  char base = isCapital(code) ? 'A' : 'a';
  return std::string(1, static_cast<char>(base + code % kAlphabet));
}

}  // namespace eta

ETAMojiDefs::ETAMojiDefs() {
  defs_.reserve(eta::kLetters);
  for (int code = 0; code < eta::kLetters; ++code) {
    int i = code % eta::kAlphabet;
    // The sheet has 12 letters to a row, with the small letters starting six rows below the
    // capitals. Code 40 has i = 14: sheet column 2, row 1 + 6 = 7, and grid column 4, row 2.
    int sheetRow = i / 12 + (eta::isCapital(code) ? 0 : 6);
    std::string sound = "eta_mj_char_" + std::string(1, static_cast<char>('a' + i)) + ".mp3";
    defs_.push_back(engine::make<ETAMojiDef>(i % 5, i / 5, i % 12, sheetRow, std::move(sound)));
  }
}

std::vector<engine::Ptr<ETAMojiDef>> ETAMojiDefs::getAllDefs() const {
  return defs_;
}

ETAMojiDef* ETAMojiDefs::getDefByMojiCode(int code) const {
  return eta::isLetter(code) ? defs_[code].get() : nullptr;
}

ETAStroke ETASetting::_createMojiStroke(const std::string& text) {
  ETAStroke stroke;
  std::vector<std::string> points;
  ETAUtil::split(text, ";", &points);
  for (const auto& point : points) {
    std::vector<std::string> xy;
    ETAUtil::split(point, ",", &xy);
    // The table holds only well-formed points; anything else is left out rather than read as 0.
    if (xy.size() < 2) continue;
    std::istringstream xs(xy[0]), ys(xy[1]);
    // The classic locale fixes the point as decimal sign; under a locale with a decimal comma,
    // "0.5" could be read only as far as the 0.
    xs.imbue(std::locale::classic());
    ys.imbue(std::locale::classic());
    float x = 0, y = 0;
    if (!(xs >> x) || !(ys >> y)) continue;
    stroke.push_back({x, y});
  }
  return stroke;
}

ETAStrokes ETASetting::getMojiStrokeDef(int code) {
  ETAStrokes strokes;
  if (!eta::isLetter(code)) return strokes;
  for (const char* text : eta::kStrokeTexts[code]) strokes.push_back(_createMojiStroke(text));
  return strokes;
}

std::vector<int> ETASetting::_createQuestionCharsVec(int code) {
  // Only the letter itself is traced, not the whole word.
  if (!eta::isLetter(code)) return {};
  return {code};
}

engine::Ptr<ETAQuestionDef> ETASetting::getQuestionDef(int code) {
  if (!eta::isLetter(code)) return nullptr;
  std::string word = eta::kWords[code];
  // The size word keeps the two sets of files apart: code 0 gives eta_mj_seiza_big_apple.png, code
  // 26 eta_mj_seiza_small_ant.png.
  std::string size = eta::isCapital(code) ? "big" : "small";
  return engine::make<ETAQuestionDef>(word, _createQuestionCharsVec(code),
                                      "eta_mj_seiza_" + size + "_" + word + ".png",
                                      "eta_mj_item_" + size + "_" + word + ".mp3");
}

int ETAUtil::createRandomMojiCode(int level) {
  return eta::letterForFraction(level, engine::random01());
}
