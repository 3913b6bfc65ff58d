/*
 * Works out the quiz from the tables kContentsData and kQuestionNum, with all chance coming
 * through rand31. drawGame shuffles a category and takes its first items; drawQuestion makes the
 * draws for one item and hands them to askAbout, which adds no chance of its own. A code that
 * isCategory refuses never reaches the tables: it gives empty lists and match questions.
 */
#include "games/eist/rules.hpp"

#include <cmath>
#include <utility>

#include "engine/random.hpp"

namespace eist {

int rand31() {
  return engine::randomInt(0, 0x7FFFFFFF);
}

std::vector<int> createRandomIndexs(int n) {
  std::vector<int> v;
  for (int k = 0; k < n; ++k) v.push_back(k + 1);
  for (int i = n - 1; i >= 0; --i) {
    // With i = 9 a draw of 2^30 gives 0.5, then 4.5, so j = 4. The draws nearest 2^31 round up to
    // 1.0 in float, so j can equal i but never pass it.
    float f = static_cast<float>(rand31()) * std::ldexp(1.0f, -31);
    f *= static_cast<float>(i);
    int j = static_cast<int>(std::floor(f));
    std::swap(v[i], v[j]);
  }
  return v;
}

std::vector<ITEMDATA> drawGame(int category) {
  std::vector<ITEMDATA> items;
  if (!isCategory(category)) return items;
  auto idx = createRandomIndexs(kQuestionNum[category]);
  for (int k = 0; k < kQuestions && k < int(idx.size()); ++k)
    items.push_back(kContentsData[category][idx[k] - 1]);
  return items;
}

std::vector<ITEMDATA> distractorsOf(int category, const ITEMDATA& item) {
  std::vector<ITEMDATA> distractorCandidates;
  if (!isCategory(category)) return distractorCandidates;
  for (int i = 0; i < kQuestionNum[category]; ++i) {
    const auto& e = kContentsData[category][i];
    if (e.imageFile != item.imageFile && e.group == item.group) distractorCandidates.push_back(e);
  }
  return distractorCandidates;
}

namespace {
// The remainder comes before the parity test: with 5 items, draw 8 leaves 3, a match, and draw 7
// leaves 2, no match.
bool isMatchDraw(int category, int parity) {
  return !isCategory(category) || parity % kQuestionNum[category] % 2 == 1;
}
}  // namespace

Question askAbout(int category, const ITEMDATA& item, int parity, int pick) {
  Question q{item, true, item};
  if (isMatchDraw(category, parity)) return q;
  auto distractorCandidates = distractorsOf(category, item);
  if (distractorCandidates.empty()) return q;  // a group of one item can only ask its own word
  q.isMatch = false;
  q.word = distractorCandidates[std::size_t(pick) % distractorCandidates.size()];
  return q;
}

Question drawQuestion(int category, const ITEMDATA& item) {
  int parity = rand31();
  // These are the tests askAbout makes, so a second number is drawn only when it will be used.
  if (isMatchDraw(category, parity) || distractorsOf(category, item).empty())
    return askAbout(category, item, parity, 0);
  return askAbout(category, item, parity, rand31());
}

ScoreCell scoreCell(int score) {
  struct Row {
    int score;
    float x, y, offset;
  };
  static constexpr Row kRows[] = {{100, 0, 0, 0},      {90, 0, 100, -20}, {80, 0, 200, -20},
                                  {70, 0, 300, -20},   {60, 193, 0, -20}, {50, 193, 100, -20},
                                  {40, 193, 200, -20}, {30, 386, 0, -20}, {20, 386, 100, -20},
                                  {10, 386, 200, -30}, {0, 386, 300, -50}};
  for (const auto& r : kRows)
    if (r.score == score) return {{r.x, r.y, 193, 100}, r.offset};
  return {{}, -20};
}

engine::Rect questionNumberCell(int index) {
  static constexpr float kX[] = {92, 140, 188, 236, 92, 140, 188, 236, 92, 140};
  float y = index <= 1 ? 80 : index <= 5 ? 40 : 0;
  // The cells run backwards: index 0 is slot 9 at (140, 80) and index 9 is slot 0 at (92, 0).
  int slot = 9 - index;
  if (slot < 0 || slot > 9) return {};
  return {kX[slot], y, 48, 40};
}

std::string answerVoiceOf(const std::string& questionPath) {
  std::string path = questionPath;
  const std::string question = "Question/";
  auto slash = path.rfind('/');
  std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  if (nameStart >= question.size() &&
      path.compare(nameStart - question.size(), question.size(), question) == 0)
    path.replace(nameStart - question.size(), question.size(), "Answer/");
  // Searched again because "Answer/" is shorter and moves the name. "Voice/Question/dog.mp3" ends
  // as "Voice/Answer/dog_ans.mp3".
  slash = path.rfind('/');
  nameStart = slash == std::string::npos ? 0 : slash + 1;
  auto dot = path.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return path + "_ans";
  return path.insert(dot, "_ans");
}

}  // namespace eist
