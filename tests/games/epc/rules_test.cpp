// The game's rules and catalogue without the scene graph: the questions of each level, the order of
// the draws, the question timer's ticks, the counter and the catalogue's cells and names; and the
// pack's written words, answer labels and narrations against the same two lists.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "games/epc/catalogue.hpp"
#include "games/epc/rules.hpp"

namespace {

// A draw that replays a list, then counts on from its last value.
struct Scripted {
  std::vector<int> values;
  std::size_t next = 0;
  int operator()() {
    std::size_t at = next++;
    return at < values.size() ? values[at] : values.back() + int(at - values.size()) + 1;
  }
};

std::set<int> itemsOf(const epc::Question& q) {
  return {q[0].item, q[1].item, q[2].item};
}
std::set<int> coloursOf(const epc::Question& q) {
  return {q[0].colour, q[1].colour, q[2].colour};
}

}  // namespace

TEST(Questions, EachLevelAsksForWhatItsBoxesDoNotShare) {
  for (int level = 1; level <= 3; ++level)
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
      std::mt19937 gen(seed);
      auto questions = epc::dealQuestions(level, [&] { return int(gen() >> 1); });
      ASSERT_EQ(questions.size(), std::size_t(epc::kQuestions));
      std::set<int> answerItems, answerColours, answerPlaces;
      for (const auto& q : questions) {
        int answers = 0;
        for (const auto& b : q) {
          EXPECT_TRUE(epc::isItem(b.item) && epc::isColour(b.colour)) << b.item << " " << b.colour;
          answers += b.isAnswer;
        }
        ASSERT_EQ(answers, 1) << "level " << level << " seed " << seed;
        const auto& answer = q[epc::answerIndex(q)];
        ASSERT_TRUE(answer.isAnswer);
        answerItems.insert(answer.item), answerColours.insert(answer.colour);
        answerPlaces.insert(epc::answerIndex(q));
        EXPECT_EQ(itemsOf(q).size(), level == 1 ? 1u : 3u) << "level " << level;
        EXPECT_EQ(coloursOf(q).size(), level == 2 ? 1u : 3u) << "level " << level;
      }
      EXPECT_EQ((level == 2 ? answerColours : answerItems).size(), std::size_t(epc::kQuestions));
    }
}

TEST(Questions, TheAnswerStandsAnywhereAfterTheShuffle) {
  std::set<int> places;
  std::mt19937 gen(5);
  for (int game = 0; game < 20; ++game)
    for (const auto& q : epc::dealQuestions(3, [&] { return int(gen() >> 1); }))
      places.insert(epc::answerIndex(q));
  EXPECT_EQ(places, (std::set<int>{0, 1, 2}));
}

// The draws come in the order a replayed game relies on: per question the answer's redraws, then per
// box its colour and (level 3, boxes 2 and 3) its item; the shuffles of all five questions last.
TEST(Questions, DrawsComeInTheirOrder) {
  Scripted level1{{0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}};
  for (int q = 0; q < epc::kQuestions; ++q) level1.values.insert(level1.values.end(), {2, 1});  // no exchange
  auto questions = epc::dealQuestions(1, std::ref(level1));
  ASSERT_EQ(questions.size(), 5u);
  // item, then the colours of boxes 0 to 2; a taken item is drawn again (questions 4 and 5).
  const int expected[5][4] = {{1, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 1, 2}, {5, 5, 6, 7}, {2, 1, 2, 3}};
  for (int q = 0; q < 5; ++q)
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(questions[q][b].item, expected[q][0]) << q;
      EXPECT_EQ(questions[q][b].colour, expected[q][b + 1]) << q << " " << b;
      EXPECT_EQ(questions[q][b].isAnswer, b == 0);
    }
  EXPECT_EQ(level1.next, level1.values.size());

  // Level 3: a colour or an item equal to the answer's, or to a box's before, is drawn again.
  Scripted level3{{0, 0, 0, 1, 0, 1, 1, 2, 0, 1, 2}};
  auto q3 = epc::dealQuestions(3, std::ref(level3));
  ASSERT_EQ(q3.size(), 5u);
  // The shuffle moved the boxes; each of the three pairs is there once.
  std::set<std::pair<int, int>> pairs;
  for (const auto& b : q3[0]) pairs.insert({b.item, b.colour});
  EXPECT_EQ(pairs, (std::set<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}}));
  EXPECT_EQ(q3[0][epc::answerIndex(q3[0])].item, 1);
}

TEST(Questions, ALevelOutsideTheGameDealsNothing) {
  for (int level : {0, 4, -1}) EXPECT_TRUE(epc::dealQuestions(level, [] { return 0; }).empty()) << level;
}

// Narration on the ticks whose single-precision tenths are a multiple of 20; the hint from 6 s.
TEST(Timer, TicksFallAsTheSinglePrecisionSumGives) {
  epc::QuestionTimer timer;
  std::vector<int> narrated;
  int firstHint = 0;
  for (int tick = 1; tick <= 125; ++tick) {
    auto t = timer.tick();
    if (t.narrate) narrated.push_back(tick);
    if (t.hintDue && !firstHint) firstHint = tick;
  }
  EXPECT_EQ(narrated, (std::vector<int>{20, 41, 61, 81, 100, 120}));
  EXPECT_EQ(firstHint, 61);
}

TEST(Counter, ShowsFiveDownToOne) {
  for (int begun = 0; begun < 5; ++begun) EXPECT_EQ(epc::counterCellX(begun), 852 - 30 * begun) << begun;
}

TEST(Catalogue, CellsAndNames) {
  struct Case {
    engine::Rect got, want;
  };
  const Case cases[] = {
      {epc::colourWordCell(1), {0, 0, 111, 31}},
      {epc::colourWordCell(4), {333, 0, 111, 31}},
      {epc::colourWordCell(5), {0, 31, 111, 31}},
      {epc::colourWordCell(9), {0, 62, 111, 31}},
      {epc::itemWordCell(1), {0, 93, 111, 31}},
      {epc::itemWordCell(8), {333, 124, 111, 31}},
      {epc::itemPictureCell(5), {380, 0, 95, 95}},
      {epc::itemPictureCell(9), {285, 95, 95, 95}},
      {epc::answerLabelCell(9), {604, 110, 302, 55}},
      {epc::answerLabelCell(4), {0, 55, 302, 55}},
      {epc::itemWordCell(9), {}},
      {epc::colourWordCell(10), {}},
      {epc::itemPictureCell(0), {}},
      {epc::answerLabelCell(10), {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.origin, c.want.origin);
    EXPECT_EQ(c.got.size.width, c.want.size.width);
    EXPECT_EQ(c.got.size.height, c.want.size.height);
  }
  EXPECT_EQ(epc::narrationFile(3, 7), "epc_na_item_3_7.mp3");
  EXPECT_EQ(epc::itemPictureFile(4), "epc_item_4.png");
  EXPECT_EQ(epc::answerLabelFile(4), "epc_S_item_4.png");
}

// What the child reads and hears of a pair comes from one colour word and one item word: the answer
// label says "<colour> <item>", the narration says the same, and the hint's two words are those words.
TEST(Pack, WordsLabelsAndNarrationsAgree) {
  std::ifstream in(std::string(LUMEKO_SOURCE_DIR) + "/content/EPC/pack.json");
  ASSERT_TRUE(in) << "the game's manifest";
  auto pack = nlohmann::json::parse(in);
  auto textOf = [](const nlohmann::json& cell) -> std::string {
    for (const auto& layer : cell.value("layers", nlohmann::json::array()))
      if (layer.value("kind", "") == "text") return layer["text"];
    return {};
  };
  std::map<std::string, std::map<std::vector<int>, std::string>> cells;
  for (const auto& sheet : pack["sheets"])
    for (const auto& cell : sheet["cells"])
      cells[sheet["file"]][cell["rect"].get<std::vector<int>>()] = textOf(cell);
  std::map<std::string, std::string> said;
  for (const auto& s : pack["sounds"])
    if (s.contains("say")) said[s["file"]] = s["say"];

  auto cellText = [&](const std::string& file, engine::Rect r) {
    auto& sheet = cells["EPC/images/" + file];
    auto it = sheet.find({int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height)});
    return it == sheet.end() ? std::string("(no cell)") : it->second;
  };
  std::set<std::string> colourWords, itemWords;
  for (int c = 1; c <= epc::kColours; ++c)
    colourWords.insert(cellText("epc_keijiban.png", epc::colourWordCell(c)));
  for (int i = 1; i <= epc::kItems; ++i) itemWords.insert(cellText("epc_keijiban.png", epc::itemWordCell(i)));
  EXPECT_EQ(colourWords.size(), 9u) << "nine different colour words";
  EXPECT_EQ(itemWords.size(), 8u) << "eight different item words";
  for (int i = 1; i <= epc::kItems; ++i)
    for (int c = 1; c <= epc::kColours; ++c) {
      std::string words = cellText("epc_keijiban.png", epc::colourWordCell(c)) + " " +
                          cellText("epc_keijiban.png", epc::itemWordCell(i));
      EXPECT_EQ(cellText(epc::answerLabelFile(i), epc::answerLabelCell(c)), words);
      EXPECT_EQ(said["EPC/sounds/" + epc::narrationFile(i, c)], words + ".");
      EXPECT_TRUE(cells.count("EPC/images/" + epc::itemPictureFile(i)));
      auto& picture = cells["EPC/images/" + epc::itemPictureFile(i)];
      auto r = epc::itemPictureCell(c);
      EXPECT_TRUE(picture.count({int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height)}));
    }
}
