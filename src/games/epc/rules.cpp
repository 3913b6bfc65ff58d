/*
 * Turns a level and a source of numbers into questions, and finds the marked box in one.
 * dealQuestions has drawOther pick values not yet used, marks box 0, and calls shuffle once all
 * questions are dealt. The draws come in a fixed order, so the same numbers give the same game.
 */
#include "games/epc/rules.hpp"

#include <algorithm>
#include <utility>

#include "games/epc/catalogue.hpp"

namespace epc {

namespace {

// Draws 1 to n until the value is none of `taken`.
int drawOther(const Draw& draw, int n, const std::vector<int>& taken) {
  // Ends only if n is greater than the number of distinct values taken.
  for (;;) {
    int v = draw() % n + 1;
    if (std::find(taken.begin(), taken.end(), v) == taken.end()) return v;
  }
}

void shuffle(Question& q, const Draw& draw) {
  for (int k = kBoxes - 1; k >= 1; --k) std::swap(q[k], q[draw() % (k + 1)]);
}

}  // namespace

std::vector<Question> dealQuestions(int level, const Draw& draw) {
  std::vector<Question> questions;
  if (level < 1 || level > kLevels) return questions;
  // Box 0 is the answer until the shuffle at the end.
  std::vector<int> answers;
  for (int q = 0; q < kQuestions; ++q) {
    int shared = drawOther(draw, level == 2 ? kColours : kItems, answers);
    answers.push_back(shared);
    Question question;
    std::vector<int> colours, items;
    for (int b = 0; b < kBoxes; ++b) {
      Box& box = question[b];
      box.isAnswer = b == 0;
      if (level == 2) {
        box.colour = shared;
        box.item = drawOther(draw, kItems, items);
      } else {
        box.colour = drawOther(draw, kColours, colours);
        // At level 3 box 0 takes shared and enters items first: with shared 4, box 1 may draw 2,
        // and box 2 then anything but 4 and 2.
        box.item = level == 1 || b == 0 ? shared : drawOther(draw, kItems, items);
      }
      colours.push_back(box.colour);
      items.push_back(box.item);
    }
    questions.push_back(question);
  }
  for (auto& q : questions) shuffle(q, draw);
  return questions;
}

int answerIndex(const Question& q) {
  for (int b = 0; b < kBoxes - 1; ++b)
    if (q[b].isAnswer) return b;
  return kBoxes - 1;
}

}  // namespace epc
