// The reader's tables, drag rules and pager without the engine's scene graph, and the stories' texts
// (the source the packs are built from) against the tables the screens read.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/json.hpp"
#include "games/eps/catalogue.hpp"
#include "games/eps/game.hpp"
#include "games/eps/rules.hpp"

namespace {

TEST(EpsCatalogue, CodesOutsideTheLibraryGiveTheNeutralAnswers) {
  for (int code : {-1, 19, 1000}) {
    EXPECT_EQ(EPSUtil::getStoryName(code), "") << code;
    EXPECT_EQ(EPSUtil::getLastPageSoundType(code), 1) << code;
    EXPECT_EQ(EPSUtil::getLastPageSoundTime(code), 0) << code;
    EXPECT_EQ(EPSUtil::getStoryNameSoundTime(code), 0) << code;
    EXPECT_EQ(EPSUtil::getMaxPageNo(code), 8) << code;
  }
  EXPECT_EQ(EPSUtil::getStoryName(18), "see");
  EXPECT_EQ(EPSUtil::getLastPageSoundType(8), 3);
  EXPECT_FLOAT_EQ(EPSUtil::getLastPageSoundTime(18), 7.0f);
}

TEST(EpsCatalogue, TitleAndClosingPagesHaveNoSubtitleAndOneNarrationFile) {
  for (int code = 0; code < eps::kStories; ++code) {
    EXPECT_EQ(EPSUtil::SubtitleLines[code][0], 0);
    EXPECT_EQ(EPSUtil::SubtitleLines[code][9], 0);
    EXPECT_EQ(EPSUtil::VoiceNum[code][0], 1);
    for (int page = 1; page <= 8; ++page) {
      EXPECT_TRUE(EPSUtil::getSubtitleLine(code, page) == 1 || EPSUtil::getSubtitleLine(code, page) == 2);
      EXPECT_TRUE(EPSUtil::voiceCount(code, page) == 1 || EPSUtil::voiceCount(code, page) == 2);
    }
    EXPECT_EQ(EPSUtil::voiceCount(code, 10), 0);
  }
}

TEST(EpsCatalogue, FileNamesAndNarrationPlans) {
  EXPECT_EQ(EPSUtil::pageImageFile(12, 3), "eps_shorttrip_page_03.png");
  EXPECT_EQ(EPSUtil::storyImage(12, "x.png").ends_with("/EPS12/images/x.png"), true);
  EXPECT_EQ(EPSUtil::parentsPictureFile(6), "eps_ouchi_bg_dandelion.png");
  EXPECT_EQ(eps::narrationOf(6, 3).files,
            (std::vector<std::string>{"eps_dandelion_voice_03_1.mp3", "eps_dandelion_voice_03_2.mp3"}));
  EXPECT_EQ(eps::narrationOf(6, 6).files, (std::vector<std::string>{"eps_dandelion_voice_06.mp3"}));
  EXPECT_TRUE(eps::narrationOf(6, 12).files.empty());
}

TEST(EpsSettings, SwitchesOutliveTheReaderAndStartOnAfterAPurge) {
  EPSDataStore::purgeInstance();
  EPSDataStore::instance()->setIsPlayNAOn(false);
  EXPECT_FALSE(EPSDataStore::instance()->getIsPlayNAOn());
  EXPECT_TRUE(EPSDataStore::instance()->getIsSubtitleOn());
  EPSDataStore::purgeInstance();
  EXPECT_TRUE(EPSDataStore::instance()->getIsPlayNAOn());
}

TEST(EpsRules, DragAreaFollowsTheTouchOffset) {
  struct Case {
    engine::Vec2 touch, diff;
    bool inside;
  } cases[] = {
      {{25, 65}, {0, 0}, true},    {{455, 305}, {0, 0}, true},  {{24, 100}, {0, 0}, false},
      {{100, 306}, {0, 0}, false}, {{60, 100}, {44, 0}, false}, {{69, 100}, {44, 0}, true},
      {{200, 70}, {0, 20}, false}, {{200, 85}, {0, 20}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(eps::inDragArea(c.touch, c.diff), c.inside) << c.touch.x << "," << c.touch.y;
}

TEST(EpsRules, APageMovesOnlyLeftAndTurnsPastHalfItsWidth) {
  eps::PageDrag drag(284);
  drag.begin(400, 284);
  EXPECT_FALSE(drag.move(420).has_value());  // never right of its resting place
  auto small = drag.move(300);
  ASSERT_TRUE(small);
  EXPECT_FLOAT_EQ(small->x, 184);
  EXPECT_FALSE(small->turn);
  EXPECT_FALSE(drag.move(160)->turn);  // exactly half a page is not yet past it
  EXPECT_TRUE(drag.move(159)->turn);
  // A later drag goes on from where the page was left.
  drag.begin(300, 184);
  EXPECT_TRUE(drag.move(159)->turn);
}

TEST(EpsRules, PagerDotsStandEvenlyAroundTheCentre) {
  const float expected[] = {-98, -70, -42, -14, 14, 42, 70, 98};
  for (int i = 1; i <= 8; ++i) {
    EXPECT_FLOAT_EQ(eps::pagerOffset(i, 8).x, expected[i - 1]);
    EXPECT_FLOAT_EQ(eps::pagerOffset(i, 8).y, -131);
  }
  EXPECT_FLOAT_EQ(eps::pagerOffset(2, 3).x, 0);  // an odd count puts the middle dot on the centre
}

// The stories' texts are the source of the subtitle strips and the narration files: every page's
// lines and parts must be what the tables make the screens cut and play.
TEST(EpsStories, EveryPageFitsItsSubtitleLinesAndNarrationParts) {
  std::ifstream in(std::string(LUMEKO_SOURCE_DIR) + "/content/eps/stories.json");
  ASSERT_TRUE(in);
  auto stories = engine::json::Json::parse(in)["stories"];
  ASSERT_EQ(stories.size(), std::size_t(eps::kStories));
  for (int code = 0; code < eps::kStories; ++code) {
    const auto& story = stories[code];
    EXPECT_EQ(story["name"].get<std::string>(), EPSUtil::getStoryName(code));
    ASSERT_EQ(story["pages"].size(), std::size_t(eps::kPages)) << code;
    for (int page = 1; page <= eps::kPages; ++page) {
      const auto& say = story["pages"][page - 1]["say"];
      int parts = say.is_array() ? int(say.size()) : 1;
      std::string text;
      if (say.is_array())
        for (const auto& part : say) text += part.get<std::string>() + "\n";
      else
        text = say.get<std::string>() + "\n";
      int lines = int(std::count(text.begin(), text.end(), '\n'));
      EXPECT_EQ(parts, EPSUtil::voiceCount(code, page)) << story["name"] << " page " << page;
      EXPECT_EQ(lines, EPSUtil::getSubtitleLine(code, page)) << story["name"] << " page " << page;
    }
  }
}

}  // namespace
