// The game's rules as plain values: the five questions of a game drawn for a level, the question
// timer that repeats the narration and shows the written hint, and the counter's cell. Nothing here
// touches the engine, so each rule is tested on its own.
#pragma once

#include <array>
#include <functional>
#include <vector>

namespace epc {

inline constexpr int kQuestions = 5;
inline constexpr int kBoxes = 3;
inline constexpr int kLevels = 3;

// One box of a question: the item and colour it holds, and whether it is the answer.
struct Box {
  int item = 0, colour = 0;
  bool isAnswer = false;
};
using Question = std::array<Box, kBoxes>;

// A source of non-negative whole numbers; the game's one generator serves every draw.
using Draw = std::function<int()>;

// The five questions of a game, in the order of play, boxes in the order shown.
//  level 1: one item in three colours, five different items;
//  level 2: three items in one colour, five different colours;
//  level 3: three items in three colours, five different items.
// Each question's boxes are shuffled after all five are drawn. Another level draws nothing.
std::vector<Question> dealQuestions(int level, const Draw& draw);

// The box that holds the answer: the first marked one, else the last.
int answerIndex(const Question& q);

// The question timer: a tick every tenth of a second counts while a question waits for a tap. The
// narration repeats on every tick whose tenths are a multiple of 20; the hint shows from six seconds.
// The sum is kept in single precision, so the ticks fall as a child's device counts them.
struct QuestionTimer {
  static constexpr float kTick = 0.1f;
  static constexpr int kNarrationTenths = 20;
  static constexpr float kHintAfter = 6.0f;

  float elapsed = 0;
  struct Tick {
    bool narrate = false;
    bool hintDue = false;  // the hint is due; the screen shows it once
  };
  Tick tick() {
    elapsed += kTick;
    int tenths = static_cast<int>(elapsed * 10.0f);
    return {tenths % kNarrationTenths == 0, elapsed >= kHintAfter};
  }
};

// The counter's cell x in the play sheet for the question about to open (0 before the first): five
// digits from the right, 5 for the first question down to 1 for the last.
inline constexpr float kCounterLeft = 702, kCounterStep = 30;
inline constexpr float counterCellX(int questionsBegun) {
  return kCounterLeft + kCounterStep * float(kQuestions - questionsBegun);
}

}  // namespace epc
