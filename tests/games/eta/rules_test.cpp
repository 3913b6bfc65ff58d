// The letter-tracing rules without the engine: the tables, the random letter, the star layout, the
// finger's progress along the strokes, the shine slots and the hit areas.
#include <gtest/gtest.h>

#include <set>

#include "engine/random.hpp"
#include "games/eta/game.hpp"
#include "games/eta/rules.hpp"

namespace {

using eta::Trace;
using Step = eta::Trace::Step;

// Codes 0 to 25 are the capitals and 26 to 51 the small letters in the same order. With n = code %
// 26, the grid is five cells wide: x = n % 5, y = n / 5. The sheet is twelve wide: tx = n % 12, ty
// = n / 12, plus 6 for a small letter. So code 38 has n = 12, which gives cell (2, 2) and texture
// cell (0, 7). The sound depends on n alone.
TEST(Cells, FollowTheGridAndSheetRuleWithSharedSounds) {
  ETAMojiDefs defs;
  struct Row {
    int code, x, y, tx, ty;
    const char* sound;
  };
  for (const Row& r : {Row{0, 0, 0, 0, 0, "eta_mj_char_a.mp3"}, Row{4, 4, 0, 4, 0, "eta_mj_char_e.mp3"},
                       Row{5, 0, 1, 5, 0, "eta_mj_char_f.mp3"}, Row{11, 1, 2, 11, 0, "eta_mj_char_l.mp3"},
                       Row{12, 2, 2, 0, 1, "eta_mj_char_m.mp3"}, Row{24, 4, 4, 0, 2, "eta_mj_char_y.mp3"},
                       Row{25, 0, 5, 1, 2, "eta_mj_char_z.mp3"}, Row{26, 0, 0, 0, 6, "eta_mj_char_a.mp3"},
                       Row{38, 2, 2, 0, 7, "eta_mj_char_m.mp3"}, Row{51, 0, 5, 1, 8, "eta_mj_char_z.mp3"}}) {
    auto* d = defs.getDefByMojiCode(r.code);
    ASSERT_NE(d, nullptr) << r.code;
    EXPECT_EQ(d->getX(), r.x) << r.code;
    EXPECT_EQ(d->getY(), r.y) << r.code;
    EXPECT_EQ(d->getTextureX(), r.tx) << r.code;
    EXPECT_EQ(d->getTextureY(), r.ty) << r.code;
    EXPECT_EQ(d->getSoundFileName(), r.sound) << r.code;
  }
  EXPECT_EQ(defs.getDefByMojiCode(52), nullptr);
  EXPECT_EQ(defs.getDefByMojiCode(-1), nullptr);
  // The list is taken by value, so clearing it below empties this copy and not the table's own
  // container.
  auto list = defs.getAllDefs();
  ASSERT_EQ(list.size(), 52u);
  // The address is kept to show that a later lookup finds the very same cell and not one built
  // again.
  ETAMojiDef* a = list[0].get();
  list.clear();  // the table still holds its cells
  EXPECT_EQ(defs.getDefByMojiCode(0), a);
  EXPECT_EQ(defs.getDefByMojiCode(0)->getSoundFileName(), "eta_mj_char_a.mp3");
}

TEST(Strokes, TheTableHoldsEveryLetterInItsDrawingOrder) {
  int strokes = 0, points = 0;
  for (int code = 0; code < eta::kLetters; ++code) {
    auto letter = ETASetting::getMojiStrokeDef(code);
    ASSERT_GE(letter.size(), 1u) << code;
    ASSERT_LE(letter.size(), 4u) << code;
    strokes += static_cast<int>(letter.size());
    for (const auto& s : letter) {
      points += static_cast<int>(s.size());
      for (auto p : s)
        for (float v : {p.x, p.y}) {
          // The tolerance allows for float rounding in coordinates that lie exactly on a limit.
          EXPECT_GE(v, 0.1125f - 1e-6f) << code;
          EXPECT_LE(v, 0.92f + 1e-6f) << code;
        }
    }
  }
  // The totals catch a stroke or point lost anywhere in the table, which the loose bounds for each
  // letter would let through.
  EXPECT_EQ(strokes, 110);
  EXPECT_EQ(points, 714);
  // The dots of i and j come after the body, as strokes of one point.
  for (auto [code, x, y] : {std::tuple{34, 0.5f, 0.1825f}, std::tuple{35, 0.5075f, 0.125f}}) {
    auto letter = ETASetting::getMojiStrokeDef(code);
    ASSERT_EQ(letter.size(), 2u);
    ASSERT_EQ(letter[1].size(), 1u);
    EXPECT_FLOAT_EQ(letter[1][0].x, x);
    EXPECT_FLOAT_EQ(letter[1][0].y, y);
  }
  // Stroke coordinates have y growing downward, so a smaller y at the front means the stroke
  // starts at the top.
  auto T = ETASetting::getMojiStrokeDef(19);  // the vertical first, top down; then the bar, left to right
  EXPECT_LT(T[0].front().y, T[0].back().y);
  EXPECT_LT(T[1].front().x, T[1].back().x);
  EXPECT_EQ(ETASetting::getMojiStrokeDef(14).size(), 1u);
  EXPECT_EQ(ETASetting::getMojiStrokeDef(14)[0].size(), 15u);
  EXPECT_EQ(ETASetting::getMojiStrokeDef(4).size(), 4u);
  EXPECT_TRUE(ETASetting::getMojiStrokeDef(52).empty());
  EXPECT_TRUE(ETASetting::getMojiStrokeDef(-1).empty());
  // In the text form a semicolon parts the points and a comma parts x from y.
  auto bar = ETASetting::_createMojiStroke("0.31875,0.61875;0.4325,0.6275");
  ASSERT_EQ(bar.size(), 2u);
  EXPECT_FLOAT_EQ(bar[1].x, 0.4325f);
  EXPECT_TRUE(ETASetting::_createMojiStroke("0.5").empty());  // a point without its y is left out
}

TEST(Questions, EachLetterHasItsOwnWordPictureAndSound) {
  auto apple = ETASetting::getQuestionDef(0);
  ASSERT_NE(apple, nullptr);
  EXPECT_EQ(apple->getName(), "apple");
  EXPECT_EQ(apple->getCharsVec(), std::vector<int>{0});
  EXPECT_EQ(apple->getTextureFileName(), "eta_mj_seiza_big_apple.png");
  EXPECT_EQ(apple->getSoundFileName(), "eta_mj_item_big_apple.mp3");
  auto zucchini = ETASetting::getQuestionDef(51);
  EXPECT_EQ(zucchini->getTextureFileName(), "eta_mj_seiza_small_zucchini.png");
  EXPECT_EQ(zucchini->getSoundFileName(), "eta_mj_item_small_zucchini.mp3");
  // Codes 23 and 49 are both the letter x, 49 being 23 + 26, yet the two cases have words of their
  // own.
  EXPECT_EQ(ETASetting::getQuestionDef(23)->getName(), "fox");
  EXPECT_EQ(ETASetting::getQuestionDef(49)->getName(), "box");
  // Two calls for one code give two distinct objects, so definitions cannot be matched by pointer.
  EXPECT_NE(ETASetting::getQuestionDef(3), ETASetting::getQuestionDef(3));
  EXPECT_EQ(ETASetting::getQuestionDef(52), nullptr);
  EXPECT_TRUE(ETASetting::_createQuestionCharsVec(-1).empty());
  // A set drops duplicates, so a size of 52 proves that no two letters share a picture, not even
  // the two cases of one letter.
  std::set<std::string> pictures;
  for (int code = 0; code < eta::kLetters; ++code)
    pictures.insert(ETASetting::getQuestionDef(code)->getTextureFileName());
  EXPECT_EQ(pictures.size(), 52u);
}

// Each case is cut into groups of 9, 9 and 8 letters: levels 1 to 3 for the capitals, 4 to 6 for
// the small ones. A level outside 1 to 6 draws from all 52.
TEST(RandomLetter, StaysInTheLevelsGroupUpToItsLastLetter) {
  struct Case {
    int level, first, last;
  };
  for (const Case& c : {Case{1, 0, 8}, Case{2, 9, 17}, Case{3, 18, 25}, Case{4, 26, 34}, Case{5, 35, 43},
                        Case{6, 44, 51}, Case{0, 0, 51}, Case{7, 0, 51}, Case{-1, 0, 51}}) {
    EXPECT_EQ(eta::letterForFraction(c.level, 0), c.first) << c.level;
    // This is the largest float below 1, so it must land on the group's last letter.
    EXPECT_EQ(eta::letterForFraction(c.level, 0.99999994f), c.last) << c.level;
    // Plain scaling would overrun here: at level 1, 0 + 1.0 * 9 is 9, a letter of level 2, so the
    // result has to be held at 8.
    EXPECT_EQ(eta::letterForFraction(c.level, 1.0f), c.last) << c.level;  // a generator's rounding to 1
  }
  // The fixed seed makes the draws repeat from run to run; 400 of them are ample for all eight
  // letters of level 3 to turn up.
  engine::seedRandom(7);
  std::set<int> drawn;
  for (int i = 0; i < 400; ++i) {
    int code = ETAUtil::createRandomMojiCode(3);
    ASSERT_GE(code, 18);
    ASSERT_LE(code, 25);
    drawn.insert(code);
  }
  EXPECT_EQ(drawn.size(), 8u);
}

TEST(Selection, CaseAndVisibleLettersFollowTheLevel) {
  // Only levels 0 to 3 of those tried give capitals; a level out of range, even a negative one,
  // gives the small letters.
  for (auto [level, small] : {std::pair{0, 0}, {1, 0}, {3, 0}, {4, 1}, {6, 1}, {9, 1}, {-2, 1}})
    EXPECT_EQ(eta::selectIsSmall(level), small) << level;
  // Counts the codes from `from` to `to`, both included, that the level shows.
  auto shown = [](int level, int from, int to) {
    int n = 0;
    for (int c = from; c <= to; ++c) n += eta::letterShown(level, c);
    return n;
  };
  EXPECT_EQ(shown(2, 0, 25), 9);
  EXPECT_TRUE(eta::letterShown(2, 9) && eta::letterShown(2, 17) && !eta::letterShown(2, 18));
  EXPECT_EQ(shown(5, 26, 51), 9);
  EXPECT_EQ(shown(1, 26, 51), 0);   // a level of the other case shows none ...
  EXPECT_EQ(shown(3, 26, 51), 26);  // ... or all, as the test is on the code alone
  EXPECT_EQ(shown(0, 0, 51), 52);
}

TEST(Layout, GuideAndDemonstrationStarsLieAlongTheStrokes) {
  engine::Vec2 none{0, 0};
  EXPECT_EQ(eta::guideOf(ETASetting::getMojiStrokeDef(34), none).starCount(), 49u);   // i
  EXPECT_EQ(eta::guideOf(ETASetting::getMojiStrokeDef(12), none).starCount(), 279u);  // M, the most
  for (int code = 0; code < eta::kLetters; ++code) {
    auto demo = eta::demonstrationOf(ETASetting::getMojiStrokeDef(code), none);
    EXPECT_GE(demo.starCount(), 10u) << code;
    EXPECT_LE(demo.starCount(), 54u) << code;
  }
  auto guide = eta::guideOf(ETASetting::getMojiStrokeDef(0), {0, 44});
  // The letter fills a 280-point square whose corner is at (20, 90), and the offset is added last.
  // Here x is 20 + 141.4 = 161.4. The table's y runs down and the screen's runs up, hence 1 - y:
  // 90 + 237.3 + 44 = 371.3.
  EXPECT_FLOAT_EQ(guide.big[0][0].x, 20 + 280 * 0.505f);
  EXPECT_FLOAT_EQ(guide.big[0][0].y, 90 + 280 * (1 - 0.1525f) + 44);
  // links[s][p] holds the small stars leading up to point p of stroke s, so the first point has
  // none.
  EXPECT_TRUE(guide.links[0][0].empty());
  const auto& between = guide.links[0][1];
  ASSERT_GE(between.size(), 5u);
  EXPECT_FALSE(between[0].middle);
  EXPECT_TRUE(between[4].middle);  // every fifth small star is a middle one
  int colours[3] = {};
  // A thousand evenly spaced fractions measure the shares directly, without chance: a half, a
  // quarter and a quarter.
  for (int i = 0; i < 1000; ++i) ++colours[eta::starColourFor(i / 1000.0f)];
  EXPECT_EQ(colours[0], 500);
  EXPECT_EQ(colours[1], 250);
  EXPECT_EQ(colours[2], 250);
}

TEST(TraceRules, AStrokeIsTracedFromItsFirstStarAndKeptOnlyWhenFinished) {
  // The list gives the number of points in each stroke: one of three, then a dot. The flag passed
  // to began and moved tells whether the finger is on the current target star.
  Trace t({3, 1});
  EXPECT_EQ(t.began(true), Step::None);  // locked until the guide is shown
  t.unlock();
  EXPECT_EQ(t.began(false), Step::None);  // beside the star: not followed ...
  EXPECT_EQ(t.moved(true), Step::None);   // ... and sliding onto it later does not start a trace
  EXPECT_EQ(t.began(true), Step::Advance);
  EXPECT_EQ(t.point(), 1);
  // Leaving the star makes no progress but does not give up the stroke; only the lift below does
  // that.
  EXPECT_EQ(t.moved(false), Step::None);
  EXPECT_EQ(t.ended(), Step::Rollback);  // lifted early: back to the stroke's first star
  EXPECT_EQ(t.point(), 0);
  // A rollback leaves the trace unlocked, so the stroke can be tried again at once.
  EXPECT_FALSE(t.locked());
  EXPECT_EQ(t.began(true), Step::Advance);
  EXPECT_EQ(t.moved(true), Step::Advance);
  EXPECT_EQ(t.moved(true), Step::Advance);
  EXPECT_TRUE(t.strokeDone());
  EXPECT_EQ(t.point(), 2);               // the target stays on the last star
  EXPECT_EQ(t.moved(true), Step::None);  // a finished stroke takes nothing more ...
  EXPECT_EQ(t.began(true), Step::None);  // ... not even a second finger
  EXPECT_EQ(t.ended(), Step::NextStroke);
  EXPECT_EQ(t.stroke(), 1);
  EXPECT_EQ(t.began(true), Step::Advance);  // a dot is finished by the touch that begins on it
  EXPECT_TRUE(t.strokeDone());
  EXPECT_EQ(t.ended(), Step::LetterDone);
  EXPECT_TRUE(t.letterDone());
  EXPECT_TRUE(t.locked());
  EXPECT_EQ(t.ended(), Step::None);
}

TEST(TraceRules, ACancelledTouchUndoesTheStrokeEvenWhenFinished) {
  Trace t({2, 2});
  t.unlock();
  // With no stroke under way there is nothing to undo.
  EXPECT_EQ(t.cancelled(), Step::None);
  t.began(true);
  EXPECT_EQ(t.cancelled(), Step::Rollback);
  EXPECT_FALSE(t.tracing());
  EXPECT_EQ(t.ended(), Step::None);  // the lift after a cancel changes nothing
  t.began(true);
  t.moved(true);
  ASSERT_TRUE(t.strokeDone());
  // Lifting the finger here would have given NextStroke; a cancel throws the finished stroke away
  // instead, and stroke 0 starts over from its first star.
  EXPECT_EQ(t.cancelled(), Step::Rollback);
  EXPECT_FALSE(t.strokeDone());
  EXPECT_EQ(t.stroke(), 0);
  EXPECT_EQ(t.began(true), Step::Advance);
}

TEST(Shine, FiveSoundsAtMostUntilASlotIsFree) {
  eta::ShineSlots slots;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(slots.take(), i);
  // A full set yields no slot, so the caller has to handle an empty result.
  EXPECT_EQ(slots.take(), std::nullopt);
  slots.free(2);
  EXPECT_EQ(slots.take(), 2);
}

TEST(HitAreas, StarBoxGrowsByTenAndTheZonesShareTheirBoundary) {
  // Points are measured from the star's centre. Half of 72 plus the margin of 10 gives 46, edge
  // included, and (46, 46) passes because the area is a box and not a circle.
  engine::Size star{72, 72};
  EXPECT_TRUE(eta::onStar({46, 46}, star));
  EXPECT_TRUE(eta::onStar({-46, 0}, star));
  EXPECT_FALSE(eta::onStar({46.5f, 0}, star));
  engine::Size picture{245, 256};
  // The zones meet a fifth of the height above the picture's bottom edge: -128 + 51.2 = -76.8. A
  // point exactly on that line is in both, so the order in which a caller asks decides which one
  // wins.
  float line = -128 + 256 / 5.0f;
  EXPECT_TRUE(eta::inPictureZone({0, line}, picture) && eta::inTextZone({0, line}, picture));
  EXPECT_TRUE(eta::inPictureZone({0, 100}, picture) && !eta::inTextZone({0, 100}, picture));
  EXPECT_TRUE(!eta::inPictureZone({0, -120}, picture) && eta::inTextZone({0, -120}, picture));
  // Half the width is 122.5, so 130 is outside; the star's margin of 10 does not apply to the
  // zones, or 132.5 would have let it in.
  EXPECT_FALSE(eta::inTextZone({130, -120}, picture));
}

TEST(Options, LastForTheProcessUntilPurged) {
  // The store is shared by the whole process, so it is purged first to start from the defaults
  // whatever ran before.
  ETADataStore::purgeInstance();
  auto* store = ETADataStore::instance();
  EXPECT_TRUE(store->getIsDispOtehon());
  EXPECT_TRUE(store->getIsPlayBGMOn());
  store->setIsPlayBGMOn(false);
  EXPECT_EQ(ETADataStore::instance(), store);
  EXPECT_FALSE(ETADataStore::instance()->getIsPlayBGMOn());
  ETADataStore::purgeInstance();
  // The options are read through instance() again, as the pointer taken before the purge must not
  // be used after it.
  EXPECT_TRUE(ETADataStore::instance()->getIsPlayBGMOn());
}

}  // namespace
