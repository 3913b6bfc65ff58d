// The counting rules played without the scene graph: every mode popped to its end, the blow, the
// digits of a popped bubble and the layouts.
#include <gtest/gtest.h>

#include <set>

#include "games/ehmb/catalogue.hpp"
#include "games/ehmb/rules.hpp"

using ehmb::Count;

namespace {

// Filled by playToTheEnd: numbers takes the count's value just before each pop, and stageSizes
// gets one entry per stage begun, the last stage included.
struct Played {
  std::vector<int> numbers;
  std::vector<int> stageSizes;
};

// Pops every bubble of every stage in tag order, the rider last, as a child who taps them one by one.
Played playToTheEnd(int mode) {
  Count count(mode);
  Played played;
  for (;;) {
    // Called before anything is read from the count, the first stage included, since the bubble
    // count and the rider belong to the stage.
    count.nextStage();
    int bubbles = count.bubblesOnStage();
    played.stageSizes.push_back(bubbles);
    std::vector<int> order;
    for (int tag = 1; tag <= bubbles; ++tag)
      if (!(count.hasRider() && tag == ehmb::kRiderTag)) order.push_back(tag);
    // Popped earlier, the rider would be answered with Ignored and its number would not count.
    if (count.hasRider()) order.push_back(ehmb::kRiderTag);
    for (int tag : order) {
      // Read before pop and advance, so the final number is already recorded when GameClear
      // returns from the loop without advancing.
      played.numbers.push_back(count.current());
      auto pop = count.pop(tag);
      if (pop == Count::Pop::GameClear) return played;
      // EXPECT rather than ASSERT, because gtest's fatal checks need a function that returns void.
      EXPECT_NE(pop, Count::Pop::Ignored) << "mode " << mode << " tag " << tag;
      count.advance();
      if (pop == Count::Pop::StageClear) break;
    }
    // The longest mode has ten stages, so a count that never clears stops after its 21st and fails
    // the comparison instead of hanging the test.
    if (played.stageSizes.size() > 20) return played;  // a count that never ends
  }
}

TEST(Count, EveryModeShowsItsNumbersInOrderOverItsStages) {
  struct Case {
    int mode, first, last, step;
    std::vector<int> stages;
  };
  // Both ends are included: mode 6 runs from 30 to 50, which is 21 numbers, so its first stage
  // holds 11 bubbles and its second 10. Mode 8 counts odd numbers only, 50 of them in five stages.
  const Case cases[] = {
      {1, 1, 10, 1, {10}},
      {2, 1, 20, 1, {10, 10}},
      {3, 1, 30, 1, {10, 10, 10}},
      {4, 1, 50, 1, {10, 10, 10, 10, 10}},
      {5, 1, 100, 1, std::vector<int>(10, 10)},
      {6, 30, 50, 1, {11, 10}},
      {7, 50, 100, 1, {11, 10, 10, 10, 10}},
      {8, 1, 99, 2, {10, 10, 10, 10, 10}},
      {9, 2, 100, 2, {10, 10, 10, 10, 10}},
  };
  for (const auto& c : cases) {
    auto played = playToTheEnd(c.mode);
    std::vector<int> expected;
    for (int n = c.first; n <= c.last; n += c.step) expected.push_back(n);
    EXPECT_EQ(played.numbers, expected) << "mode " << c.mode;
    EXPECT_EQ(played.stageSizes, c.stages) << "mode " << c.mode;
    EXPECT_EQ(int(c.stages.size()), ehmb::modeOf(c.mode).stages);
  }
}

TEST(Count, TheRiderWaitsUntilItIsTheLastNumberAndModeOneHasNone) {
  Count two(2);
  two.nextStage();
  EXPECT_FALSE(two.hasRider());
  // Advancing without popping takes the count from 1 to 11, the first number of the second stage.
  for (int i = 0; i < 10; ++i) two.advance();
  two.nextStage();
  ASSERT_TRUE(two.hasRider());
  EXPECT_EQ(two.pop(ehmb::kRiderTag), Count::Pop::Ignored);
  EXPECT_EQ(two.current(), 11);  // refused: nothing counted
  // Nine more steps, from 11 to 20, make the rider's number the last one.
  for (int i = 0; i < 9; ++i) two.advance();
  EXPECT_EQ(two.pop(ehmb::kRiderTag), Count::Pop::GameClear);

  Count one(1);
  one.nextStage();
  EXPECT_FALSE(one.hasRider());
  // Without a rider the same tag is an ordinary bubble and counts at once, even on the first
  // number.
  EXPECT_EQ(one.pop(ehmb::kRiderTag), Count::Pop::Counted);
}

TEST(Count, AModeOutsideTheTableCountsNothing) {
  // 0 and 10 lie just outside the modes 1 to 9.
  for (int mode : {0, 10, 100}) {
    EXPECT_EQ(ehmb::modeOf(mode).last, 0);
    EXPECT_EQ(ehmb::modeOf(mode).stages, 0);
    EXPECT_EQ(ehmb::modeOf(mode).step, 1);
  }
}

TEST(Blow, SevenAnswersInARowAcceptAndAnInterruptedBlowStartsAgain) {
  ehmb::Blow blow;
  EXPECT_EQ(blow.hear(false), ehmb::Blow::Heard::Nothing);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(blow.hear(true), ehmb::Blow::Heard::Growing);
  EXPECT_EQ(blow.hear(false), ehmb::Blow::Heard::AlmostThere);
  EXPECT_EQ(blow.blowCount(), 0);
  // Six more after the interruption must not be enough: had the earlier six been kept, the first
  // of these would have accepted and the seventh would not be the deciding one.
  for (int i = 0; i < 6; ++i) blow.hear(true);
  EXPECT_EQ(blow.hear(true), ehmb::Blow::Heard::Accepted);

  // Taps need five, not seven, and the first four already answer AlmostThere.
  ehmb::Blow taps;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(taps.tap(), ehmb::Blow::Heard::AlmostThere);
  EXPECT_EQ(taps.tap(), ehmb::Blow::Heard::Accepted);
}

TEST(Digits, OneTwoAndThreeFigureNumbers) {
  struct Case {
    int number;
    std::vector<std::pair<int, float>> digits;
  };
  // The second figure's place depends on the figure itself: after a 1 at -15, a 0 stands at 26 but
  // another 1 at 13. 100 yields no figures at all.
  const Case cases[] = {
      {7, {{7, 0}}}, {10, {{1, -15}, {0, 26}}}, {11, {{1, -15}, {1, 13}}}, {94, {{9, -15}, {4, 28}}},
      {100, {}},
  };
  for (const auto& c : cases) {
    auto places = ehmb::digitsOf(c.number);
    std::vector<std::pair<int, float>> got;
    for (auto p : places) got.emplace_back(p.digit, p.x);
    EXPECT_EQ(got, c.digits) << c.number;
  }
}

TEST(Layouts, TenBubblesEachInsideTheFrameWithTheirSizeMix) {
  auto table = EHMBAwaHaichi::createTable();
  ASSERT_EQ(table.size(), 3u);
  // One row per layout, indexed by the bubble's size; size 0 is never used and each row adds up to
  // ten.
  const std::array<std::array<int, 4>, 3> mix{{{0, 5, 4, 1}, {0, 7, 2, 1}, {0, 7, 3, 0}}};
  for (std::size_t l = 0; l < table.size(); ++l) {
    const auto& layout = table[l].asValueVector();
    ASSERT_EQ(layout.size(), 10u);
    std::array<int, 4> sizes{};
    for (const auto& entry : layout) {
      // An entry holds the size, then x, then y.
      const auto& e = entry.asValueVector();
      ++sizes[e[0].asInt()];
      EXPECT_GE(e[1].asInt(), 25);
      EXPECT_LE(e[1].asInt(), 290);
      EXPECT_GE(e[2].asInt(), 130);
      EXPECT_LE(e[2].asInt(), 440);
      EXPECT_GT(ehmb::bubbleRect(e[0].asInt()).size.width, 0);
    }
    EXPECT_EQ(sizes, mix[l]) << "layout " << l + 1;
  }
  EXPECT_EQ(table[1].asValueVector()[3].asValueVector()[1].asInt(), 105);  // the fourth entry is tag 4
}

TEST(ClearShow, EachOfTheFourShowsIsDrawn) {
  std::set<int> drawn;
  // With four equally likely shows, 200 draws miss one with a chance of about 4 × 0.75^200, which
  // is negligible. A value outside 1 to 4 would also break the equality below.
  for (int i = 0; i < 200; ++i) drawn.insert(ehmb::drawClearShow());
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4}));
}

}  // namespace
