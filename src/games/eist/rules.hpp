// The rules of the quiz show as plain values: the shuffle that draws a game's items, the question
// (the item's own word, or another word of its group), judging, the score and its band, the path of
// an answer voice and the cells that show the question number and the score. Nothing here knows the
// scene graph, so every rule is tested without it.
#pragma once

#include <string>
#include <vector>

#include "games/eist/catalogue.hpp"

namespace eist {

// One draw of the process's chance as the show uses it: 0 to 2^31 - 1.
int rand31();

// The values 1 to n in shuffled order. Each place takes its partner from the places before it (not
// from itself as well), as the show has always drawn; the draw still gives every value once.
std::vector<int> createRandomIndexs(int n);

// The ten items of a game of a category: all different, in asking order.
std::vector<ITEMDATA> drawGame(int category);

// A question about a pictured item: the word heard and written is the item's own (a match) or, drawn
// from the other items of its group with another picture, a word that is not.
struct Question {
  ITEMDATA item;
  bool isMatch = true;
  ITEMDATA word;
};
// `parity` and `pick` are two draws of rand31: the first decides match or not (an odd remainder by the
// category's item count is a match), the second picks the word of a no-match question.
Question askAbout(int category, const ITEMDATA& item, int parity, int pick);
// A question as the scene draws it: one draw for match or not and, only for a no-match question, a
// second for its word, so a match question leaves the next draw to whatever comes after it.
Question drawQuestion(int category, const ITEMDATA& item);
// The items a no-match question about `item` can take its word from, in table order.
std::vector<ITEMDATA> distractorsOf(int category, const ITEMDATA& item);

// The match button has tag 0 and the no-match button tag 1.
inline constexpr int kMatchTag = 0, kNoMatchTag = 1;
inline bool isRightAnswer(bool isMatch, int tag) {
  return tag == (isMatch ? kMatchTag : kNoMatchTag);
}

// The score: 100 at the start, 10 less for every wrong answer, never below 0.
class Score {
 public:
  static constexpr int kStart = 100, kPerMistake = 10;
  void mistake() {
    if (value_ >= kPerMistake) value_ -= kPerMistake;
  }
  int value() const { return value_; }

 private:
  int value_ = kStart;
};

enum class Band { High, Middle, Low };
inline Band bandOf(int score) {
  return score >= 70 ? Band::High : score >= 40 ? Band::Middle : Band::Low;
}

// The cell of "eist_score.png" that shows a score and its x offset from the centre; an empty cell at
// -20 for a score the picture does not have.
struct ScoreCell {
  engine::Rect cell;
  float offset;
};
ScoreCell scoreCell(int score);

// The cell of "eist_mondai.png" that shows question `index` + 1.
engine::Rect questionNumberCell(int index);

// The answer voice of a word voice: "Answer/" in place of "Question/" and "_ans" before the file's own
// extension. Only the file name changes; a folder whose name holds ".mp3" is left alone.
std::string answerVoiceOf(const std::string& questionPath);

}  // namespace eist
