// The greeting game's tables and rules, without the scene graph.
#include <gtest/gtest.h>

#include "games/egr/catalogue.hpp"
#include "games/egr/rules.hpp"

namespace {

TEST(EgrCatalogue, NamesAndPagesAreEmptyOrTenOutsideTheLibrary) {
  EXPECT_EQ(EGRUtil::getPatternName(0), "hello");
  EXPECT_EQ(EGRUtil::getPatternName(13), "thankyou");
  EXPECT_EQ(EGRUtil::getStoryName(30), "doyouhave1");
  // Both ends are probed: 14 is the first index past pattern 13, and -1 lies below the table, so a
  // check of the upper bound alone would not pass.
  for (int bad : {14, -1}) EXPECT_EQ(EGRUtil::getPatternName(bad), "");
  EXPECT_EQ(EGRUtil::getStoryName(36), "");
  EXPECT_EQ(EGRUtil::getMaxPageNo(35), 8);
  EXPECT_EQ(EGRUtil::getMaxPageNo(36), 10);
  EXPECT_EQ(EGRUtil::getMaxPageNo(-1), 10);
}

TEST(EgrCatalogue, EveryStoryRecordsOnPageFiveOnlyAndSpeaksOnTwoAndSix) {
  for (int s = 0; s < egr::kStories; ++s)
    for (int p = 1; p <= egr::kPages; ++p) {
      SCOPED_TRACE(testing::Message() << "story " << s << " page " << p);
      EXPECT_EQ(EGRUtil::getIsRecVoice(s, p), p == 5);
      EXPECT_EQ(EGRUtil::getIsPlayVoice(s, p), p == 2 || p == 6);
      // Page effects belong to story 11 alone, on its pages 1 and 8.
      EXPECT_EQ(EGRUtil::getIsPlaySE(s, p), s == 11 && (p == 1 || p == 8));
      int length = EGRUtil::getRecVoiceLength(s, p);
      if (p == 5) {
        // The bounds are tight: the next test finds 4 at story 15 and 18 at story 29.
        EXPECT_GE(length, 4);
        EXPECT_LE(length, 18);
      } else {
        EXPECT_EQ(length, 0);
      }
    }
}

TEST(EgrCatalogue, PageTimesFollowTheUsualRowAndItsExceptions) {
  struct Case {
    int story, page;
    float delay, fade;
  };
  // The cases set the same page of different stories side by side: page 2 waits 1.5 for story 0
  // but 1.0 for story 7, and page 3 differs between stories 1 and 3 in both delay and fade. Times
  // looked up by page alone would fail here.
  for (auto c : {Case{0, 2, 1.5f, .5f}, Case{7, 2, 1.f, .5f}, Case{1, 3, .5f, .1f}, Case{3, 3, 3.f, .5f},
                 Case{6, 3, 3.f, .5f}, Case{20, 1, 3.f, .5f}, Case{20, 6, .2f, .1f}, Case{2, 4, .5f, .1f}}) {
    SCOPED_TRACE(testing::Message() << "story " << c.story << " page " << c.page);
    EXPECT_FLOAT_EQ(EGRUtil::getPageDelayTime(c.story, c.page), c.delay);
    EXPECT_FLOAT_EQ(EGRUtil::getPageTransitionTime(c.story, c.page), c.fade);
  }
  EXPECT_EQ(EGRUtil::getRecVoiceLength(15, 5), 4);
  EXPECT_EQ(EGRUtil::getRecVoiceLength(29, 5), 18);
  EXPECT_EQ(EGRUtil::getRecVoiceLength(25, 5), 14);
}

TEST(EgrCatalogue, PatternsOfferEachStoryOnceInOrder) {
  // Runs on across the patterns, so each one must continue where the last stopped: pattern 0 holds
  // stories 0 to 2, pattern 1 holds 3 and 4.
  int next = 0;
  for (int p = 0; p < egr::kPatterns; ++p) {
    int count = EGRUtil::storyCount(p);
    EXPECT_EQ(count, (p == 4 || p == 6) ? 1 : (p == 1 || p == 2) ? 2 : 3) << "pattern " << p;
    // The counter moves only for filled slots. Pattern 4 has story 10 first and kNoStory in the
    // rest, so a gap before a story fails.
    for (int i = 0; i < egr::kItemsPerPattern; ++i)
      EXPECT_EQ(EGRUtil::PatternStories[p][i], i < count ? next++ : egr::kNoStory);
  }
  // Catches stories left out at the end, which the slot checks cannot see.
  EXPECT_EQ(next, egr::kStories);
  EXPECT_TRUE(EGRUtil::hasOriginalTitleBackground(4) && EGRUtil::hasOriginalTitleBackground(6));
  EXPECT_FALSE(EGRUtil::hasOriginalTitleBackground(5));
  EXPECT_TRUE(EGRUtil::hasOriginalTheme(4) && EGRUtil::hasOriginalTheme(10));
  EXPECT_FALSE(EGRUtil::hasOriginalTheme(11));
}

TEST(EgrCatalogue, LocalPathsNameThePatternFolderAndTheStory) {
  // The kind of folder is passed with its own trailing slash, while the slash after the story name
  // is added by the function.
  EXPECT_EQ(EGRUtil::getResourcesPathByLocal(12, "sounds/", 30, "x.mp3"), "EGR12/sounds/doyouhave1/x.mp3");
  EXPECT_EQ(EGRUtil::getPatternResourcesPathByLocal(4, "images/", "y.png"), "EGR4/images/y.png");
  EXPECT_EQ(EGRUtil::pageImageFile(0, 8), "egr_goodmorning_page_08.png");
  EXPECT_EQ(EGRUtil::voiceFile(11, 2), "egr_imhungry_voice_02.mp3");
  EXPECT_EQ(EGRUtil::effectFile(11, 1), "egr_imhungry_se_01.mp3");
  EXPECT_EQ(EGRUtil::themeFile(4), "egr_happybirthday_theme.mp3");
}

TEST(EgrRecording, ListensUntilTheHeardTicksPassTheLength) {
  // Length 4: heard ticks in pieces count up; the tick after the fifth heard one ends the recording.
  const bool heard[] = {true, false, true, true, false, false, true, true, true, true};
  int talkCount = 0, ticks = 0;
  for (bool h : heard) {
    ++ticks;
    // Asked before the tick is counted as heard. The count reaches 4 on tick 7 and listening goes
    // on; it reaches 5 on tick 8, so tick 9 breaks and the tenth entry is not read.
    if (!egr::stillListening(talkCount, 4)) break;
    if (h) ++talkCount;
  }
  EXPECT_EQ(talkCount, 5);
  EXPECT_EQ(ticks, 9);
}

TEST(EgrSaiten, ScoresRanksBarsAndDigits) {
  struct Case {
    int result, shown, rank, bars;
    float reaction;
  };
  // The cases sit on the edges. Ranks change just above multiples of 20 (80 is rank 3, 81 rank 4),
  // and each started 5 points adds a bar, so 6 gives 2. The delay is 0.5 plus 0.3 per bar, except
  // that 20 bars wait 6.2 like 19. A result of 100 is shown as 99, which fits two digits.
  for (auto c : {Case{100, 99, 4, 20, 6.2f}, Case{81, 81, 4, 17, 5.6f}, Case{80, 80, 3, 16, 5.3f},
                 Case{21, 21, 1, 5, 2.0f}, Case{20, 20, 0, 4, 1.7f}, Case{6, 6, 0, 2, 1.1f},
                 Case{5, 5, 0, 1, .8f}, Case{1, 1, 0, 1, .8f}, Case{95, 95, 4, 19, 6.2f}}) {
    SCOPED_TRACE(testing::Message() << "result " << c.result);
    auto s = egr::saitenOf(c.result);
    EXPECT_EQ(s.score, c.shown);
    EXPECT_FALSE(s.noVoice());
    EXPECT_EQ(s.rank(), c.rank);
    EXPECT_EQ(s.bars(), c.bars);
    EXPECT_NEAR(s.reactionDelay(), c.reaction, 1e-4);
    EXPECT_EQ(s.tens(), c.shown / 10);
    EXPECT_EQ(s.ones(), c.shown % 10);
  }
  // A score below 10 keeps its leading zero.
  EXPECT_EQ(egr::scoreDigitCell(6, false), egr::digitCell(0));
  // Digits lie five to a row in 35x40 cells, so 6 is in the second row, second column.
  EXPECT_EQ(egr::scoreDigitCell(6, true), (egr::Cell{375 + 35, 40, 35, 40}));
  EXPECT_EQ(egr::digitCell(4), (egr::Cell{375 + 140, 0, 35, 40}));
}

// Silence and every failure of the analysis show the no-voice pictures: no rank, no bars, and no
// digit cell is ever cut from the negative number.
TEST(EgrSaiten, SilenceAndFailuresShowNoVoiceWithoutDigits) {
  // Zero counts as no voice; the lowest scored result is 1.
  for (int result : {0, -1, -13, -92, -99}) {
    SCOPED_TRACE(result);
    auto s = egr::saitenOf(result);
    EXPECT_TRUE(s.noVoice());
    // Empty rather than 0, because 0 is the real rank of scores 1 to 20.
    EXPECT_EQ(s.rank(), std::nullopt);
    EXPECT_EQ(s.bars(), 0);
    EXPECT_FLOAT_EQ(s.reactionDelay(), .5f);
    EXPECT_EQ(s.tens(), std::nullopt);
    EXPECT_EQ(egr::scoreDigitCell(s.score, false), std::nullopt);
    EXPECT_EQ(egr::scoreDigitCell(s.score, true), std::nullopt);
    auto r = egr::reactionOf(s);
    // 725 is 5 x 145, the column after those of the five ranks.
    EXPECT_EQ(r.frames[0], (egr::Cell{725, 135, 145, 135}));
    EXPECT_EQ(r.comment, (egr::Cell{0, 530, 175, 125}));
  }
}

TEST(EgrSaiten, SheetCellsOfRanksAndBars) {
  auto top = egr::reactionOf(egr::saitenOf(99));
  EXPECT_EQ(top.frames[0], (egr::Cell{0, 135, 145, 135}));
  EXPECT_EQ(top.frames[1], (egr::Cell{0, 270, 145, 135}));
  EXPECT_EQ(top.comment, (egr::Cell{0, 405, 175, 125}));
  auto low = egr::reactionOf(egr::saitenOf(3));
  // Columns run from the best rank to the worst: rank 4 is at x 0, rank 0 at 4 x 145 = 580.
  EXPECT_EQ(low.frames[0], (egr::Cell{580, 135, 145, 135}));
  EXPECT_EQ(low.comment, (egr::Cell{700, 405, 175, 125}));
  // Bars are indexed from 0 to 19, and the lowest takes the bottom row of the two checked.
  EXPECT_EQ(egr::barCell(0), (egr::Cell{290, 60, 85, 15}));
  EXPECT_EQ(egr::barCell(19), (egr::Cell{290, 0, 85, 15}));
}

}  // namespace
