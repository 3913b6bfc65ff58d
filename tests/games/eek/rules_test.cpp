// The round's rules as plain values: the deal, the judging, the clock and the hit area of a card; and
// the catalogue's file names, which must match what the content packs hold.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/random.hpp"
#include "games/eek/catalogue.hpp"
#include "games/eek/rules.hpp"

using namespace eek;

namespace {
int cycleLength(const std::array<int, kTableCards>& v) {
  int length = 0, i = 0;
  do {
    i = v[i];
    ++length;
  } while (i != 0 && length <= kTableCards);
  return length;
}
}  // namespace

TEST(Deal, EveryArrangementIsOneCycleThroughAllSixteen) {
  for (std::uint32_t seed : {1u, 2u, 3u, 99u, 12345u, 0xFFFFFFFFu}) {
    engine::seedRandom(seed);
    for (int draw = 0; draw < 50; ++draw) {
      auto v = singleCycle();
      std::set<int> seen(v.begin(), v.end());
      ASSERT_EQ(seen.size(), 16u);
      EXPECT_EQ(*seen.begin(), 0);
      EXPECT_EQ(*seen.rbegin(), 15);
      // A draw of 2^31 - 64 or more (one in 2^25) would leave its card in place; none comes up here.
      for (int i = 0; i < kTableCards; ++i) EXPECT_NE(v[i], i) << "seed " << seed;
      EXPECT_EQ(cycleLength(v), 16);
    }
  }
}

TEST(Deal, AnArrangementTakesSixteenDrawsScaledInSinglePrecision) {
  // Sixteen numbers, one for every index from 15 down to 0; the numbers after them are the next
  // arrangement's.
  engine::seedRandom(42);
  for (int k = 0; k < 16; ++k) rand31();
  int seventeenth = rand31();
  engine::seedRandom(42);
  singleCycle();
  EXPECT_EQ(rand31(), seventeenth) << "an arrangement took other than sixteen draws";

  struct Case {
    const char* what;
    std::vector<int> draws;
    std::array<int, kTableCards> expected;
  };
  const int half = 1 << 30;  // j = floor(i / 2)
  for (const Case& c : std::initializer_list<Case>{
           // Every j = 0: index 15 swaps with 0, then 14 with 0 and so on.
           {"zeros", std::vector<int>(16, 0), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}},
           // 2^31 - 64 and above round up to 2^31 in single precision, so j = i and nothing moves.
           {"rounded up",
            std::vector<int>(16, 2147483647),
            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
           // Just below the rounding, j = i - 1 at every step.
           {"just below",
            std::vector<int>(16, 2147483583),
            {15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
           {"halves", std::vector<int>(16, half), {8, 0, 12, 1, 10, 2, 14, 3, 9, 4, 11, 5, 13, 6, 15, 7}}}) {
    std::size_t taken = 0;
    auto v = singleCycle([&] { return c.draws.at(taken++); });
    EXPECT_EQ(taken, 16u) << c.what;
    EXPECT_EQ(v, c.expected) << c.what;
  }
}

TEST(Deal, QuestionsAndLayoutAreDrawnApartAndLiesStayInRange) {
  engine::seedRandom(7);
  int sameOrders = 0;
  std::set<int> shifts;
  for (int round = 0; round < 40; ++round) {
    Deal d = deal();
    if (d.questions == d.layout) ++sameOrders;
    for (const Lie& lie : d.lies)
      for (int v : {lie.dx, lie.dy, lie.tilt}) {
        EXPECT_GE(v, -kMaxJitter);
        EXPECT_LE(v, kMaxJitter);
        shifts.insert(v);
      }
  }
  EXPECT_EQ(sameOrders, 0);
  EXPECT_EQ(shifts.size(), 7u);  // every whole number from -3 to 3 comes up
  // The same seed deals the same round.
  engine::seedRandom(7);
  Deal again = deal();
  engine::seedRandom(7);
  EXPECT_EQ(deal().layout, again.layout);
}

TEST(Deal, TableIsFourRowsOfFourFromTheTopLeft) {
  EXPECT_EQ(tablePlace(0), (engine::Vec2{-120, 51}));
  EXPECT_EQ(tablePlace(3), (engine::Vec2{120, 51}));
  EXPECT_EQ(tablePlace(4), (engine::Vec2{-120, -32}));
  EXPECT_EQ(tablePlace(15), (engine::Vec2{120, -198}));
}

TEST(Round, RightAnswersMoveOnAndTheSixteenthClears) {
  std::array<int, 16> questions{5, 3, 0, 1, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  Round r(questions);
  EXPECT_EQ(r.asked(), 5);
  EXPECT_EQ(r.judge(3), Round::Verdict::Wrong);  // a wrong card keeps the same question open
  EXPECT_EQ(r.asked(), 5);
  EXPECT_EQ(r.answered(), 0);
  for (int k = 0; k < 15; ++k) ASSERT_EQ(r.judge(questions[k]), Round::Verdict::Right) << k;
  EXPECT_EQ(r.judge(15), Round::Verdict::Cleared);
  EXPECT_TRUE(r.cleared());
  EXPECT_EQ(r.asked(), -1);
  EXPECT_EQ(r.judge(15), Round::Verdict::Ignored);
  EXPECT_EQ(r.misses(), 1);
}

TEST(Round, ThreeMarksAreSpentAndTheNextMissLoses) {
  std::array<int, 16> questions{};
  for (int i = 0; i < 16; ++i) questions[i] = i;
  Round r(questions);
  ASSERT_EQ(r.judge(0), Round::Verdict::Right);
  for (int miss = 1; miss <= Round::kMarks; ++miss) {
    EXPECT_EQ(r.judge(9), Round::Verdict::Wrong);
    EXPECT_EQ(r.misses(), miss);
    EXPECT_FALSE(r.over());
  }
  EXPECT_EQ(r.judge(9), Round::Verdict::Lost);
  EXPECT_TRUE(r.lost());
  EXPECT_EQ(r.judge(1), Round::Verdict::Ignored);  // the right card after the loss changes nothing
  EXPECT_EQ(r.answered(), 1);
}

TEST(Clock, MinutesAndSecondsAndTheLastShowableTime) {
  struct Case {
    float seconds;
    std::array<int, 4> digits;
  };
  for (const Case& c : std::initializer_list<Case>{{0, {0, 0, 0, 0}},
                                                   {59.9f, {0, 0, 5, 9}},
                                                   {60, {0, 1, 0, 0}},
                                                   {83.4f, {0, 1, 2, 3}},
                                                   {605, {1, 0, 0, 5}},
                                                   // A stall that jumps over a ten-second boundary still
                                                   // shows every digit right.
                                                   {3599.5f, {5, 9, 5, 9}},
                                                   {5999, {9, 9, 5, 9}},
                                                   {6000, {9, 9, 5, 9}},
                                                   {100000, {9, 9, 5, 9}}})
    EXPECT_EQ(clockDigits(c.seconds).digits, c.digits) << c.seconds;
}

TEST(Touch, TheFaceCountsWithAFiveUnitMargin) {
  engine::Size face{59, 75};
  struct Case {
    engine::Vec2 p;
    bool hit;
  };
  for (const Case& c : std::initializer_list<Case>{{{0, 0}, true},
                                                   {{34.5f, 0}, true},
                                                   {{35.5f, 0}, false},
                                                   {{0, -42.5f}, true},
                                                   {{0, 43.5f}, false},
                                                   {{-34, 42}, true},
                                                   {{-36, 44}, false}})
    EXPECT_EQ(onCardFace(c.p, face), c.hit) << c.p.x << "," << c.p.y;
}

TEST(Catalogue, FileNamesAndTheirEdges) {
  EXPECT_EQ(EEKUtil::getCategoryName(6), "color");
  EXPECT_EQ(EEKUtil::getCategoryName(12), "");
  EXPECT_EQ(EEKUtil::getCategoryName(-1), "");
  EXPECT_EQ(EEKUtil::createCardImgFileName(0, 0), "eek_fruits_card_apple.png");
  EXPECT_EQ(EEKUtil::createCardImgFileName(2, 5), "eek_animals_card_elephant.png");
  EXPECT_EQ(EEKUtil::createCardVoiceFileName(2, 5), "eek_animals_voice_elephant.mp3");
  EXPECT_EQ(EEKUtil::createCardImgFileName(5, 0), "eek_house_card_air-conditioner.png");
  EXPECT_EQ(EEKUtil::createCardVoiceFileName(4, 15), "eek_food_voice_sunny-sideup.mp3");
  EXPECT_EQ(EEKUtil::createCardVoiceFileName(8, 13), "eek_sports_voice_table-tennis.mp3");
  EXPECT_EQ(EEKUtil::createCardImgFileName(12, 0), "");
  EXPECT_EQ(EEKUtil::createCardVoiceFileName(0, 16), "");
  EXPECT_STREQ(EEKUtil::getCardName(-1, 0), "");
  // Names that run words together or keep a hyphen stand as the file names are written.
  EXPECT_STREQ(EEKUtil::getCardName(1, 7), "hotairballoon");
  EXPECT_STREQ(EEKUtil::getCardName(9, 8), "flightattendant");
  EXPECT_STREQ(EEKUtil::getCardName(10, 8), "holepuncher");
  EXPECT_STREQ(EEKUtil::getCardName(11, 15), "tongue");
}

// The packs are made from the word list; the game reads the same names from its own table. A word
// added to one and not the other would be a card without a picture.
TEST(Catalogue, TheWordListOfThePacksIsTheGamesTable) {
  std::ifstream in(LUMEKO_SOURCE_DIR "/content/eek/words.json");
  ASSERT_TRUE(in);
  auto doc = nlohmann::json::parse(in);
  const auto& categories = doc.at("categories");
  ASSERT_EQ(categories.size(), std::size_t(kCategories));
  for (int c = 0; c < kCategories; ++c) {
    EXPECT_EQ(categories[c].at("name").get<std::string>(), EEKUtil::getCategoryName(c));
    const auto& words = categories[c].at("words");
    ASSERT_EQ(words.size(), std::size_t(kCards));
    std::set<std::string> pictures;
    for (int w = 0; w < kCards; ++w) {
      EXPECT_EQ(words[w][0].get<std::string>(), EEKUtil::CardNames[c][w]);
      pictures.insert(words[w][2].dump());
    }
    EXPECT_EQ(pictures.size(), std::size_t(kCards))
        << "two cards of " << EEKUtil::getCategoryName(c) << " share a picture";
  }
}
