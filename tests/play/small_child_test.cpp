// A small child at the screen: taps, double taps, drags, two fingers at once, touches the system takes
// back, the back key, the app sent to the background and back, and frames that take seconds, at any
// moment of any transition.
// Seeded, so a failure replays. The app must neither crash nor leak (the sanitizer build checks).
#include <algorithm>
#include <cstdlib>
#include <random>

#include "engine/director.hpp"
#include "engine/events.hpp"
#include "game_list.hpp"
#include "play.hpp"
#include "shell/base_submenu.hpp"
#include "shell/tolv_menu.hpp"
#include "shell/util.hpp"

namespace {

using play::Child;

void playFor(Child& child, std::uint32_t seed, double seconds) {
  static const std::vector<play::Content> contents = play::shippedContents();
  ASSERT_FALSE(contents.empty()) << "the game list is built by tools/content/build.sh";
  std::mt19937 rng(seed);
  auto& h = child.harness();
  float w = float(h.options().frameWidth), hgt = float(h.options().frameHeight);
  auto anywhere = [&] {
    return engine::Vec2{std::uniform_real_distribution<float>(0, w)(rng),
                        std::uniform_real_distribution<float>(0, hgt)(rng)};
  };
  auto& events = engine::Director::instance().eventDispatcher();
  for (double t = 0; t < seconds;) {
    int what = std::uniform_int_distribution<int>(0, 103)(rng);
    if (child.state()["dialog"].is_object() && what < 30) {
      auto buttons = child.state()["dialog"]["buttons"].size();
      if (buttons > 0) h.answer(std::uniform_int_distribution<int>(0, int(buttons) - 1)(rng));
    } else if (what < 55) {
      h.tap(anywhere());
    } else if (what < 62) {
      auto p = anywhere();
      h.tap(p);
      h.tap(p);  // a double tap
    } else if (what < 75) {
      h.drag({anywhere(), anywhere(), anywhere()});
    } else if (what < 82) {
      // Two fingers down together, one lifted, the other taken back by the system.
      h.touchBegin(1, anywhere());
      h.touchBegin(2, anywhere());
      h.tick();
      h.touchMove(2, anywhere());
      h.touchEnd(1, anywhere());
      events.cancelAllTouches();
    } else if (what < 90) {
      h.back();
    } else if (what < 94) {
      h.touchBegin(3, anywhere());
      h.background();
      h.tick();
      h.foreground();
    } else if (what < 100) {
      // Deep in the app: any content of the game list, as a shelf would start it.
      auto pick = std::uniform_int_distribution<std::size_t>(0, contents.size() - 1)(rng);
      h.hooks().startContent(contents[pick].code);
    } else {
      // A frame that takes seconds: the machine was busy, or a laptop woke up.
      h.stepOnce(std::uniform_real_distribution<double>(1, 5)(rng));
    }
    double pause = std::uniform_real_distribution<double>(0.05, 1.2)(rng);
    child.wait(pause);
    t += pause;
  }
}

// A few seeds briefly by default; LUMEKO_CHILD_SEEDS and LUMEKO_CHILD_SECONDS (a seed's app time)
// play longer by hand.
int fromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// On every clock: a device's even one, a slow machine's coarse steps and a busy one's uneven steps.
class SmallChild : public ::testing::TestWithParam<play::Clock> {};

TEST_P(SmallChild, PlaysAnyWhichWayWithoutBreakingAnything) {
  int seeds = fromEnvironment("LUMEKO_CHILD_SEEDS", 3), seconds = fromEnvironment("LUMEKO_CHILD_SECONDS", 90);
  int first = fromEnvironment("LUMEKO_CHILD_FIRST_SEED", 1);
  for (std::uint32_t seed = std::uint32_t(first); seed < std::uint32_t(first + seeds); ++seed) {
    SCOPED_TRACE(seed);
    Child child("720x1280", seed, {}, [](desktop::Options& o) { o.clock = GetParam().steps; });
    ASSERT_TRUE(child.started());
    playFor(child, seed, seconds);
    // Whatever happened, the child can still get home by the ways a screen offers.
    EXPECT_TRUE(child.home(10)) << "stuck on " << child.screen();
  }
}

INSTANTIATE_TEST_SUITE_P(Clocks, SmallChild, ::testing::ValuesIn(play::kClocks),
                         [](const auto& info) { return std::string(info.param.name); });

// Found by the child: a second content chosen while the first one's packs were coming started in
// their place, without its own packs. The content that starts is the one whose packs were fetched.
TEST(SmallChildDownload, TheContentThatStartsIsTheOneDownloaded) {
  Child child;
  child.intoMenu();
  ASSERT_TRUE(child.tap("ecm_menu_btn_games.png"));
  ASSERT_TRUE(child.waitFor("ECMGamesLayer"));
  ECMBaseSubMenuLayer* shelf = nullptr;
  for (auto& node : engine::Director::instance().getRunningScene()->getChildren())
    if (!shelf) shelf = dynamic_cast<ECMBaseSubMenuLayer*>(node.get());
  ASSERT_NE(shelf, nullptr);
  shelf->selectedGameName = "EGR1";
  shelf->goGameApp();
  shelf->selectedGameName = "EGR5";  // chosen while the dialog fetches EGR1's packs
  ASSERT_TRUE(child.waitFor("EGRTitleCreditLayer", 30));
  child.wait(2);
  child.expectNothingMissing();
  EXPECT_TRUE(child.lastHeard("egr_howareyou2").empty()) << "the title of a content never downloaded";
}

}  // namespace

// Found by the child on the monthly menu: a flick that began on an icon never paged, and one that
// ended on another icon started that content and stamped it. A touch that has gone a flick's way is a
// flick: it pages and starts nothing; a touch that stays put is a press.
TEST(SmallChild, AFlickOverTheMonthlyIconsPagesAndStartsNothing) {
  Child child;
  child.intoMenu();
  ASSERT_TRUE(child.harness().hooks().openScene(8));
  ASSERT_TRUE(child.waitFor("ECMTolvMenuLayer"));
  child.wait(1.5);
  // Held: the press at the end opens its content, and the menu leaves the scene.
  engine::Ptr<ECMTolvMenuLayer> menu(child.running<ECMTolvMenuLayer>());
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->monthIndex(), 0);
  const float w = float(child.harness().options().frameWidth);
  // The top row of the month on screen: the two icons highest up that stand wholly in the middle.
  std::vector<engine::Vec2> top;
  float topY = 1e9f;
  for (auto& s : child.state()["sprites"]) {
    std::string file = s["file"];
    if (file.find("ecm_appicon_") == std::string::npos || file.find("_on.png") != std::string::npos) continue;
    float x = s["rect"][0], y = s["rect"][1], sw = s["rect"][2], sh = s["rect"][3];
    if (x < 0 || x + sw > w) continue;
    if (y < topY - 1) top.clear(), topY = y;
    if (y <= topY + 1) top.push_back({x + sw / 2, y + sh / 2});
  }
  ASSERT_EQ(top.size(), 2u);
  std::sort(top.begin(), top.end(), [](auto a, auto b) { return a.x < b.x; });
  auto badges = [] {
    int n = 0;
    for (int month : ECMUtil::getTolvBacknumberYYYYMMList())
      for (int slot = 0; slot < 6; ++slot) n += ECMUtil::isExistTolvBadge(month, slot);
    return n;
  };

  // From the right icon onto the left one: the older month comes in, nothing starts.
  child.harness().drag({top[1], {(top[0].x + top[1].x) / 2, top[1].y}, top[0]});
  child.wait(1);
  EXPECT_EQ(menu->monthIndex(), 1);
  EXPECT_FALSE(menu->isButtonBusy);
  // From the left icon onto the right one: the newer month again, and still nothing starts.
  child.harness().drag({top[0], {(top[0].x + top[1].x) / 2, top[0].y}, top[1]});
  child.wait(1);
  EXPECT_EQ(menu->monthIndex(), 0);
  EXPECT_FALSE(menu->isButtonBusy);
  EXPECT_EQ(badges(), 0);
  EXPECT_EQ(child.screen(), "ECMTolvMenuLayer");

  // A finger that wobbles a little on an icon presses it.
  child.harness().drag({top[0], {top[0].x + 6, top[0].y + 4}, {top[0].x + 4, top[0].y + 2}});
  child.wait(1);
  EXPECT_TRUE(menu->isButtonBusy);
  EXPECT_TRUE(ECMUtil::isExistTolvBadge(201807, 0));
  EXPECT_EQ(badges(), 1);
}
