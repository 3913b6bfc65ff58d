// The game's rules without the engine: the table's places, the pull thresholds, the hit boxes, the
// tap cycle, the shuffles and the touch state.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "games/ewta/catalogue.hpp"
#include "games/ewta/rules.hpp"

using engine::Size;
using engine::Vec2;

TEST(Catalogue, TableGivesTheKeysOfEachPlace) {
  std::vector<int> top, side;
  for (int k = 0; k < ewta::kAnimals; ++k) {
    const auto& r = ewta::kAnimalRows[k];
    if (r.top.width > 0) top.push_back(k);
    if (r.side.width > 0) side.push_back(k);
    EXPECT_EQ(r.top.width > 0, std::string(r.topPicture).size() > 0) << r.name;
    EXPECT_EQ(r.side.width > 0, std::string(r.sidePicture).size() > 0) << r.name;
  }
  EXPECT_EQ(top, (std::vector<int>{1, 5, 10, 11, 14, 17, 19, 21, 22}));
  EXPECT_EQ(side.size(), 25u);
  EXPECT_EQ(std::count(side.begin(), side.end(), 17) + std::count(side.begin(), side.end(), 22), 0);
  EXPECT_EQ(std::string(ewta::kAnimalRows[21].sidePicture), ewta::kAnimalRows[21].topPicture);
  EXPECT_EQ(ewta::kAnimalRows[9].voiceRight.x, 242);
}

TEST(Rules, PlaceFollowsWhereTheAnimalCanHide) {
  for (float r : {0.0f, 0.2f, 0.34f, 0.5f, 0.67f, 0.99f, 1.0f}) {
    EXPECT_EQ(ewta::placeFor(false, true, r), r < 0.5f ? ewta::kLeft : ewta::kRight) << r;
    EXPECT_EQ(ewta::placeFor(true, false, r), ewta::kTop);
    int any = ewta::placeFor(true, true, r);
    EXPECT_GE(any, 0);
    EXPECT_LE(any, 2);
  }
  EXPECT_EQ(ewta::placeFor(true, true, 0.1f), ewta::kTop);
  EXPECT_EQ(ewta::placeFor(true, true, 0.5f), ewta::kLeft);
  EXPECT_EQ(ewta::placeFor(true, true, 0.9f), ewta::kRight);
}

TEST(Rules, PeekAndHidePositions) {
  Size screen{320, 480};
  auto top = ewta::positionsFor(ewta::kTop, {0, 20}, screen);
  EXPECT_EQ(top.initial, (Vec2{160, 500}));
  EXPECT_EQ(top.hide, (Vec2{160, 700}));
  auto left = ewta::positionsFor(ewta::kLeft, {20, 0}, screen);
  EXPECT_EQ(left.initial, (Vec2{-20, 240}));
  EXPECT_EQ(left.hide, (Vec2{-220, 240}));
  auto right = ewta::positionsFor(ewta::kRight, {20, 0}, screen);
  EXPECT_EQ(right.initial, (Vec2{340, 240}));
  EXPECT_EQ(right.hide, (Vec2{540, 240}));
  EXPECT_EQ(ewta::positionsFor(7, {20, 0}, screen).initial, (Vec2{}));
}

TEST(Rules, PullThresholdsAreStrictAndInwardOnly) {
  struct Case {
    int status;
    Vec2 initial, start, current;
    bool pulled;
  } cases[] = {
      {ewta::kTop, {160, 500}, {160, 470}, {160, 330}, false},  // exactly 140 down
      {ewta::kTop, {160, 500}, {160, 470}, {160, 329}, true},   // 141 down
      {ewta::kTop, {160, 500}, {160, 470}, {160, 480}, false},  // upward
      {ewta::kLeft, {-20, 240}, {10, 240}, {210, 240}, false},  // exactly 200 in
      {ewta::kLeft, {-20, 240}, {10, 240}, {211, 240}, true},
      {ewta::kRight, {340, 240}, {310, 240}, {109, 240}, true},
      {ewta::kRight, {340, 240}, {310, 240}, {110, 240}, false},
      {ewta::kRight, {340, 240}, {310, 240}, {310, 40}, false},  // along the edge
      {ewta::kCentre, {160, 240}, {160, 240}, {0, 0}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ewta::dragStep(c.status, c.initial, c.start, c.current, c.start).pulled, c.pulled)
        << c.status << " " << c.current.x << "," << c.current.y;
}

TEST(Rules, AnimalFollowsOnlyInsideThePeekingLine) {
  // Left edge peeking at x = -20: a finger still outside the line moves nothing.
  EXPECT_EQ(ewta::dragStep(ewta::kLeft, {-20, 240}, {-30, 240}, {-25, 240}, {-30, 240}).move, (Vec2{}));
  EXPECT_EQ(ewta::dragStep(ewta::kLeft, {-20, 240}, {0, 240}, {30, 250}, {0, 240}).move, (Vec2{30, 0}));
  EXPECT_EQ(ewta::dragStep(ewta::kTop, {160, 500}, {160, 470}, {165, 450}, {160, 470}).move, (Vec2{0, -20}));
  EXPECT_EQ(ewta::dragStep(ewta::kRight, {340, 240}, {300, 240}, {320, 240}, {310, 240}).move, (Vec2{20, 0}));
}

TEST(Rules, HitBoxes) {
  Size frame{100, 60};
  EXPECT_TRUE(ewta::inFrame({55, 35}, frame));
  EXPECT_FALSE(ewta::inFrame({56, 0}, frame));
  EXPECT_FALSE(ewta::inFrame({0, -36}, frame));
  EXPECT_TRUE(ewta::inHint({0, 100}));
  EXPECT_FALSE(ewta::inHint({0, 113}));
  Size tail{76, 53};
  EXPECT_TRUE(ewta::inTail({-3, 10}, tail));   // 3 points left of the picture
  EXPECT_FALSE(ewta::inTail({79, 10}, tail));  // 3 points right of it
  EXPECT_FALSE(ewta::inTail({10, 53}, tail));
}

TEST(Rules, FourthTapOnAFoundAnimalIsDispleasureAndTheCycleRestarts) {
  int count = 0;
  std::vector<ewta::CentredTap> got;
  for (int i = 0; i < 8; ++i) got.push_back(ewta::centredTap(count));
  using T = ewta::CentredTap;
  EXPECT_EQ(got, (std::vector<T>{T::NameAndBark, T::NameAndBark, T::NameAndBark, T::Displeasure,
                                 T::NameAndBark, T::NameAndBark, T::NameAndBark, T::Displeasure}));
}

TEST(Rules, ShufflesKeepEveryValueOnceAndFollowTheSeed) {
  auto a = ewta::randomValues(27, 7), b = ewta::randomValues(27, 7), c = ewta::randomValues(27, 8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 27u);
  for (int p = 0; p < 3; ++p) {
    auto others = ewta::randomValuesWithout(3, p, 11);
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(std::count(others.begin(), others.end(), p), 0);
    EXPECT_NE(others[0], others[1]);
  }
  std::vector<int> top{1, 5, 10, 11, 14, 17, 19, 21, 22};
  auto left = ewta::keysWithout(top, 14, -1, 3);
  EXPECT_EQ(left.size(), 8u);
  EXPECT_EQ(std::count(left.begin(), left.end(), 14), 0);
  EXPECT_EQ(std::set<int>(left.begin(), left.end()).size(), 8u);
}

// The art of a frame is found from its pixels, in points up from the frame's bottom; a found animal then
// stands with that art centred and on the floor, whether it is mirrored or drawn smaller.
TEST(Rules, ArtBoxOfAFrameAndWhereItsArtStands) {
  engine::Image image;
  image.width = 12, image.height = 8;  // two frames of 6 by 8 pixels side by side, two pixels a point
  image.rgba.assign(std::size_t(image.width) * image.height * 4, 0);
  auto paint = [&](int x, int y) { image.rgba[(std::size_t(y) * image.width + x) * 4 + 3] = 255; };
  paint(3, 2), paint(4, 5);  // in the first frame: columns 3 to 4, rows 2 to 5 from the top
  paint(6, 0);               // the second frame's corner, outside the first
  EXPECT_EQ(ewta::artBox(image, {0, 0, 3, 4}, 2), (engine::Rect{1.5f, 1, 1, 2}));
  EXPECT_EQ(ewta::artBox(image, {3, 0, 3, 4}, 2), (engine::Rect{0, 3.5f, 0.5f, 0.5f}));
  image.rgba.assign(image.rgba.size(), 0);
  EXPECT_EQ(ewta::artBox(image, {0, 0, 3, 4}, 2).size.height, 0);

  struct Case {
    bool flipped;
    float scale;
    Vec2 at;
  } cases[] = {
      // art (60, 10, 40, 50) in a 100 by 80 frame: its middle 30 right of the frame's, its foot 30 below
      {false, 1, {70, 230}},
      {true, 1, {130, 230}},
      {false, 0.5f, {85, 215}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ewta::standingAt({60, 10, 40, 50}, {100, 80}, c.flipped, c.scale, 100, 200), c.at)
        << c.flipped << " " << c.scale;
}
