// The quiz rules without the scene graph: the shuffle, the ten items of a game, match and no-match
// questions, judging, the score and its band, the cells, the answer voice's path, and the content
// list agreeing with the table's groups.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/random.hpp"
#include "games/eist/rules.hpp"

namespace {

TEST(Shuffle, EveryValueOnceAndAnEmptyListForNone) {
  engine::seedRandom(3);
  EXPECT_EQ(eist::createRandomIndexs(0), std::vector<int>{});
  EXPECT_EQ(eist::createRandomIndexs(1), std::vector<int>{1});
  for (int n : {2, 32, 35, 50}) {
    auto v = eist::createRandomIndexs(n);
    EXPECT_EQ(std::set<int>(v.begin(), v.end()).size(), std::size_t(n));
    EXPECT_EQ(*std::min_element(v.begin(), v.end()), 1);
    EXPECT_EQ(*std::max_element(v.begin(), v.end()), n);
  }
  // Each place takes its partner from the places before it, so a value never stays where it was
  // put unless the draw lands exactly on it: with two values they always change places.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(eist::createRandomIndexs(2), (std::vector<int>{2, 1}));
}

TEST(Game, TenDifferentItemsOfTheCategoryOnly) {
  engine::seedRandom(11);
  for (int category = 0; category < eist::kCategories; ++category)
    for (int round = 0; round < 30; ++round) {
      auto items = eist::drawGame(category);
      ASSERT_EQ(items.size(), 10u);
      std::set<std::string> files;
      for (const auto& item : items) {
        files.insert(item.imageFile);
        EXPECT_FALSE(item.imageFile.empty());  // never an empty entry past the category's items
        EXPECT_NE(item.group, 0);
      }
      EXPECT_EQ(files.size(), 10u);
    }
  EXPECT_TRUE(eist::drawGame(3).empty());
}

TEST(Question, TheParityDecidesAndANoMatchWordIsAnotherItemOfTheSameGroup) {
  const auto& row = eist::kContentsData[0];
  for (int i = 0; i < eist::kQuestionNum[0]; ++i) {
    const ITEMDATA& item = row[i];
    auto match = eist::askAbout(0, item, 51, 0);  // 51 % 50 = 1: odd, a match
    EXPECT_TRUE(match.isMatch);
    EXPECT_EQ(match.word.imageFile, item.imageFile);
    auto candidates = eist::distractorsOf(0, item);
    ASSERT_GE(candidates.size(), 2u);
    for (int pick = 0; pick < int(candidates.size()); ++pick) {
      auto q = eist::askAbout(0, item, 50, pick);  // 50 % 50 = 0: even, no match
      EXPECT_FALSE(q.isMatch);
      EXPECT_NE(q.word.imageFile, item.imageFile);
      EXPECT_EQ(q.word.group, item.group);
      EXPECT_EQ(q.item.imageFile, item.imageFile);
    }
  }
  // Category 2 has 35 items: 34 % 35 is even (no match), 35 % 35 = 0 too, 36 % 35 = 1 a match.
  const ITEMDATA& first = eist::kContentsData[2][0];
  EXPECT_FALSE(eist::askAbout(2, first, 34, 0).isMatch);
  EXPECT_FALSE(eist::askAbout(2, first, 35, 0).isMatch);
  EXPECT_TRUE(eist::askAbout(2, first, 36, 0).isMatch);
  EXPECT_EQ(eist::distractorsOf(2, first).size(), 34u);
}

// A match question takes one draw and a no-match question two, so the draws that follow a question
// (the right or wrong voice, the next banner) are the ones the game has always heard.
TEST(Question, AMatchTakesOneDrawAndANoMatchTwo) {
  const ITEMDATA& item = eist::kContentsData[0][0];
  const auto candidates = eist::distractorsOf(0, item);
  int matches = 0, others = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    engine::seedRandom(seed);
    int draws[3];
    for (int& d : draws) d = eist::rand31();
    engine::seedRandom(seed);
    auto q = eist::drawQuestion(0, item);
    int next = eist::rand31();
    EXPECT_EQ(q.isMatch, draws[0] % 50 % 2 == 1);
    EXPECT_EQ(next, draws[q.isMatch ? 1 : 2]);
    if (!q.isMatch) {
      EXPECT_EQ(q.word.imageFile, candidates[std::size_t(draws[1]) % candidates.size()].imageFile);
    }
    ++(q.isMatch ? matches : others);
  }
  EXPECT_GT(matches, 0);
  EXPECT_GT(others, 0);
}

TEST(Judge, TagZeroIsRightForAMatchAndTagOneForANoMatch) {
  EXPECT_TRUE(eist::isRightAnswer(true, eist::kMatchTag));
  EXPECT_FALSE(eist::isRightAnswer(true, eist::kNoMatchTag));
  EXPECT_TRUE(eist::isRightAnswer(false, eist::kNoMatchTag));
  EXPECT_FALSE(eist::isRightAnswer(false, eist::kMatchTag));
}

TEST(Score, TenPointsAMistakeNeverBelowNoneAndItsBands) {
  eist::Score score;
  EXPECT_EQ(score.value(), 100);
  for (int i = 0; i < 12; ++i) score.mistake();
  EXPECT_EQ(score.value(), 0);
  struct Case {
    int score;
    eist::Band band;
    float offset;
  };
  const Case cases[] = {{100, eist::Band::High, 0},    {70, eist::Band::High, -20},
                        {60, eist::Band::Middle, -20}, {40, eist::Band::Middle, -20},
                        {30, eist::Band::Low, -20},    {10, eist::Band::Low, -30},
                        {0, eist::Band::Low, -50}};
  for (const auto& c : cases) {
    EXPECT_EQ(eist::bandOf(c.score), c.band) << c.score;
    EXPECT_EQ(eist::scoreCell(c.score).offset, c.offset) << c.score;
    EXPECT_GT(eist::scoreCell(c.score).cell.size.width, 0) << c.score;
  }
  EXPECT_EQ(eist::scoreCell(55).cell.size.width, 0);
  EXPECT_EQ(eist::scoreCell(55).offset, -20);
}

TEST(Cells, TheQuestionNumberOfEachQuestion) {
  const std::pair<float, float> cells[] = {{140, 80}, {92, 80}, {236, 40}, {188, 40}, {140, 40},
                                           {92, 40},  {236, 0}, {188, 0},  {140, 0},  {92, 0}};
  for (int i = 0; i < 10; ++i) {
    auto r = eist::questionNumberCell(i);
    EXPECT_EQ(std::make_pair(r.origin.x, r.origin.y), cells[i]) << "question " << i + 1;
  }
}

TEST(AnswerVoice, OnlyTheFileNameChanges) {
  const std::pair<const char*, const char*> cases[] = {
      {"/r/EIST0/sounds/Question/eist_category0_001.mp3",
       "/r/EIST0/sounds/Answer/eist_category0_001_ans.mp3"},
      // A folder whose name holds ".mp3" is not the file's extension.
      {"/home/x.mp3/EIST0/sounds/Question/eist_category0_002.mp3",
       "/home/x.mp3/EIST0/sounds/Answer/eist_category0_002_ans.mp3"},
      {"/r/Question/a.ogg", "/r/Answer/a_ans.ogg"},
      {"/r.d/Question/noext", "/r.d/Answer/noext_ans"},
  };
  for (auto [question, answer] : cases) EXPECT_EQ(eist::answerVoiceOf(question), answer);
}

TEST(Content, TheWordListHasTheTablesItemsInTheirGroups) {
  std::ifstream in(std::string(LUMEKO_SOURCE_DIR) + "/content/eist/words.json");
  ASSERT_TRUE(in);
  auto words = nlohmann::json::parse(in);
  ASSERT_EQ(int(words["categories"].size()), eist::kCategories);
  std::set<std::string> themes;
  for (int c = 0; c < eist::kCategories; ++c) {
    SCOPED_TRACE("category " + std::to_string(c));
    const auto& category = words["categories"][c];
    themes.insert(category["title"].get<std::string>());
    const auto& items = category["items"];
    ASSERT_EQ(int(items.size()), eist::kQuestionNum[c]);
    std::set<std::string> names, pictures;
    for (int i = 0; i < int(items.size()); ++i) {
      const auto& item = items[i];
      EXPECT_EQ(int(item[0]), i + 1);  // in table order, every number once
      EXPECT_EQ(int(item[1]), eist::kContentsData[c][i].group) << "item " << i + 1;
      names.insert(item[2].get<std::string>());
      // A thing of the vector sets by name, or one with some of its shapes left out.
      pictures.insert(item[4].is_string() ? item[4].get<std::string>() : item[4]["ref"].get<std::string>());
    }
    EXPECT_EQ(names.size(), items.size());     // no two items share a word
    EXPECT_EQ(pictures.size(), items.size());  // nor a picture
  }
  EXPECT_EQ(int(themes.size()), eist::kCategories);
}

}  // namespace
