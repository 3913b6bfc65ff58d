// Every content of the game list, one after the other as a child would take them: found on the shelf
// that shows it and touched there, downloaded from the pack folder, started, played for a round of its
// own kind (a right card, a right box, a pulled animal, a traced letter, a turned page, a blown bubble,
// a story read to the microphone), and left by the back key for the shelf it came from, with no
// picture or sound asked for and absent. One app a family, so the shell's start-up is paid once.
#include <fmt/format.h>

#include <map>

#include "app/data_store.hpp"
#include "desktop/recorder.hpp"
#include "engine/random.hpp"
#include "game_list.hpp"
#include "games/eek/play_screen.hpp"
#include "games/egr/catalogue.hpp"
#include "games/egr/story_screen.hpp"
#include "games/egr/title_screen.hpp"
#include "games/ehmb/bubble.hpp"
#include "games/ehmb/count_screen.hpp"
#include "games/ehmb/title_screen.hpp"
#include "games/eist/quiz_screen.hpp"
#include "games/eist/title_screen.hpp"
#include "games/epc/catalogue.hpp"
#include "games/eps/book_frame.hpp"
#include "games/eps/page_body.hpp"
#include "games/eps/story_screen.hpp"
#include "games/eta/trace_screen.hpp"
#include "games/ewta/search_screen.hpp"
#include "play.hpp"
#include "shell/shelves.hpp"
#include "shell/tolv_menu.hpp"
#include "shell/util.hpp"

namespace {

using engine::Vec2;
using play::cardFor;
using play::Child;
using play::json;

Vec2 visible() {
  auto s = engine::Director::instance().getVisibleSize();
  return {s.width, s.height};
}
Vec2 worldOf(const engine::Node* node) {
  return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                           : node->getPosition();
}

// Where a child finds a content: the shelf screen, the button that opens it from the main menu (none
// for the back-number menu, which only its scene code opens), and the picture to touch on it.
struct Place {
  std::string screen, button, picture;
  int month = -1;  // the back-number menu's page
};

bool onBoard(const BoardShelf& shelf, const std::string& code) {
  for (auto& family : shelf.families)
    for (auto& row : family.rows)
      for (auto& c : row)
        if (c == code) return true;
  return false;
}

std::optional<Place> placeOf(const std::string& code) {
  std::string icon = "ecm_appicon_" + code + ".png";
  if (onBoard(gamesShelf(), code)) return Place{"ECMGamesLayer", "ecm_menu_btn_games.png", icon};
  if (onBoard(readingLibraryShelf(), code))
    return Place{"ECMReadingLibraryLayer", "ecm_menu_btn_readinglibrary.png", icon};
  auto month = ECMUtil::getCurrentMonthExercises();
  for (std::size_t i = 0; i < month.size(); ++i)
    if (month[i] == code)
      return Place{"ECMExerciseLayer", "ecm_menu_btn_exercise_01.png",
                   fmt::format("ecm_submenu_exercise_btn_01_{}.png", i + 1)};
  auto months = ECMUtil::getTolvBacknumberMMList();
  for (std::size_t m = 0; m < months.size(); ++m)
    for (auto& c : ECMUtil::getTolvBacknumber(months[m]))
      if (c == code)
        return Place{"ECMTolvMenuLayer", "", "ecm_appicon_" + ECMUtil::getGameNameForIcon(code) + ".png",
                     int(m)};
  return std::nullopt;
}

// The centre of a picture that stands wholly inside the frame (the back-number menu shows the
// neighbouring months' icons peeking in at its edges).
std::optional<Vec2> inFrame(Child& child, const std::string& name) {
  float w = float(child.harness().options().frameWidth);
  for (auto& s : child.state()["sprites"]) {
    std::string file = s["file"];
    if (file.size() < name.size() || file.compare(file.size() - name.size(), name.size(), name) != 0)
      continue;
    auto r = s["rect"];
    float x = r[0].get<float>(), width = r[2].get<float>();
    if (x >= 0 && x + width <= w) return Vec2{x + width / 2, r[1].get<float>() + r[3].get<float>() / 2};
  }
  return std::nullopt;
}

// Opens the content's shelf from the main menu and touches the content there.
bool startFromShelf(Child& child, const Place& place) {
  if (place.button.empty()) {
    if (!child.harness().hooks().openScene(8) || !child.waitFor(place.screen)) return false;
    child.wait(1.5);
    float w = float(child.harness().options().frameWidth), h = float(child.harness().options().frameHeight);
    // A swipe to the left turns to the next month, to the right to the one before, once the last turn
    // has settled. It starts at the frame's edge, clear of the icons: a touch that begins on an icon
    // belongs to the icon's menu, and the page under it never hears it.
    for (int swipe = 0; swipe < 24; ++swipe) {
      auto* menu = child.running<ECMTolvMenuLayer>();
      if (!menu) return false;
      if (menu->monthIndex() == place.month && !menu->moving()) break;
      if (!menu->moving()) {
        if (menu->monthIndex() < place.month)
          child.harness().drag({{w * 0.97f, h * 0.4f}, {w * 0.6f, h * 0.4f}});
        else
          child.harness().drag({{w * 0.03f, h * 0.4f}, {w * 0.4f, h * 0.4f}});
      }
      child.wait(0.8);
    }
    auto at = inFrame(child, place.picture);
    if (!at) {
      std::string icons;
      for (auto& s : child.state()["sprites"])
        if (s["file"].get<std::string>().find("appicon") != std::string::npos) icons += s.dump() + "\n";
      ADD_FAILURE() << place.picture << " is not on month page " << place.month << ":\n" << icons;
      return false;
    }
    child.harness().tap(*at);
    child.look();
    return true;
  }
  if (!child.tap(place.button) || !child.waitFor(place.screen)) return false;
  child.wait(1.5);
  return child.scrollToAndTap(place.picture);
}

void playCards(Child& child) {
  child.wait(5);                                                   // the opening
  ASSERT_TRUE(child.tap("eek_tc_settei.png", {0, 180, 163, 65}));  // "あそぶ"
  ASSERT_TRUE(child.waitFor("EEKMainLayer"));
  child.forget();
  std::string card;
  for (double t = 0; t < 15 && card.empty(); t += 0.1) {
    child.wait(0.1);
    card = cardFor(child.lastHeard("_voice_"));
  }
  ASSERT_FALSE(card.empty()) << "no word was spoken";
  ASSERT_TRUE(child.tap(card)) << card;
  child.wait(1.5);
  auto* game = child.running<EEKMainLayer>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->round().answered(), 1) << card << " was the spoken word's card";
}

// The box that holds a spoken answer "epc_na_item_<n>_<c>.mp3": "epc_item_<n>.png" in colour c's cell.
void playColours(Child& child) {
  child.wait(5);
  if (child.find("epc_title.png", {0, 481, 82, 81}))
    ASSERT_TRUE(child.tap("epc_title.png", {0, 481, 82, 81}));  // free mode: the first level
  else
    ASSERT_TRUE(child.tap("epc_title.png", {164, 540, 163, 65}));  // a fixed level: start
  ASSERT_TRUE(child.waitFor("EPCGameLayer"));
  child.forget();
  int item = -1, colour = -1;
  for (double t = 0; t < 15 && item < 0; t += 0.1) {
    child.wait(0.1);
    auto voice = child.lastHeard("epc_na_item_");
    auto file = voice.substr(voice.find_last_of('/') + 1);
    if (std::sscanf(file.c_str(), "epc_na_item_%d_%d.mp3", &item, &colour) != 2) item = -1;
  }
  ASSERT_GE(item, 0) << "no answer was spoken";
  auto r = epc::itemPictureCell(colour);
  child.forget();
  ASSERT_TRUE(child.tap(epc::itemPictureFile(item), {int(r.origin.x), int(r.origin.y), 95, 95}, 3));
  for (double t = 0; t < 10 && child.lastHeard("epc_se_maru").empty(); t += 0.1) child.wait(0.1);
  EXPECT_FALSE(child.lastHeard("epc_se_maru").empty()) << "the right box is heard as right";
}

// The asked animal (the first of the three) pulled inward from a point of it no other animal covers.
void playAnimals(Child& child) {
  child.wait(3);
  ASSERT_TRUE(child.tap("ewta_tc_title.png", {148, 240, 163, 65}));  // "スタート"
  ASSERT_TRUE(child.waitFor("EWTASearchAnimalLayer"));
  EWTASearchAnimalLayer* game = nullptr;
  ASSERT_TRUE(child.until(
      [&] {
        game = child.running<EWTASearchAnimalLayer>();
        return game && game->inputEnabled() && !game->isButtonBusy && game->answered() == 0;
      },
      15));
  const auto* asked = game->animals()[0];
  ASSERT_EQ(asked->getAnimalKey(), game->target());
  Vec2 p = asked->getInitialPosition(), inward{-1, 0};
  auto size = asked->getContentSize();
  Vec2 at{p.x - size.width / 2 + 10, p.y};
  if (asked->getCurrentStatus() == ewta::kTop) {
    at = {p.x, p.y - size.height / 2 + 10};
    inward = {0, -1};
  } else if (asked->getCurrentStatus() == ewta::kLeft) {
    at = {p.x + size.width / 2 - 10, p.y};
    inward = {1, 0};
  }
  Vec2 across{inward.y, inward.x};
  for (float shift : {0.f, 20.f, -20.f, 40.f, -40.f, 60.f, -60.f}) {
    engine::Touch probe{0, at + across * shift, {}, {}};
    bool alone = asked->containsTouchLocation(probe);
    for (int k = 1; k < 3; ++k) alone = alone && !game->animals()[k]->containsTouchLocation(probe);
    if (alone) {
      at = probe.location;
      break;
    }
  }
  std::vector<Vec2> moves;
  for (float d = 20; d <= 260; d += 20) moves.push_back(at + inward * d);
  child.touchAt(at, moves);
  EXPECT_TRUE(child.until([&] { return game->answered() == 1; }, 10)) << "the asked animal was pulled out";
}

// A letter, chosen at random from the title, traced over every star of every stroke.
void playLetters(Child& child) {
  ASSERT_TRUE(child.waitFor("ETATitleCreditLayer", 10));
  child.wait(8);  // the opening, then the menu
  Vec2 s = visible();
  child.touchAt({s.x / 2 + 3, 81});  // random
  ETAMojiLayer* screen = nullptr;
  ASSERT_TRUE(child.until(
      [&] {
        screen = child.running<ETAMojiLayer>();
        return screen && !screen->trace().locked() && !screen->strokeStars().empty();
      },
      20))
      << "no letter offered its guide on " << child.screen();
  for (std::size_t stroke = 0; stroke < screen->strokeStars().size(); ++stroke) {
    ASSERT_TRUE(
        child.until([&] { return !screen->trace().locked() && screen->trace().stroke() == int(stroke); }));
    const auto& stars = screen->strokeStars()[stroke];
    std::vector<Vec2> moves;
    for (std::size_t p = 1; p < stars.size(); ++p) moves.push_back(stars[p]->getPosition());
    child.touchAt(stars[0]->getPosition(), moves);
  }
  EXPECT_TRUE(screen->trace().letterDone());
}

// The book opened and its first page turned by a swipe to the left.
void playBook(Child& child) {
  EPSMainLayer* book = nullptr;
  ASSERT_TRUE(child.until(
      [&] {
        book = child.running<EPSMainLayer>();
        return book && !book->frame()->isEntering && book->frame()->titleMenu()->isVisible();
      },
      20))
      << "the book's title never offered its start";
  Vec2 s = visible();
  child.touchAt({s.x / 2, s.y / 2 - 64});  // start
  child.wait(3.5);                         // the title page flips away and page 1 settles
  ASSERT_EQ(book->getCurrentPageNo(), 1);
  child.touchAt({s.x * 0.85f, s.y / 2},
                {{s.x * 0.6f, s.y / 2}, {s.x * 0.35f, s.y / 2}, {s.x * 0.1f, s.y / 2}});
  child.wait(2);
  EXPECT_EQ(book->getCurrentPageNo(), 2) << "a swipe to the left turns the page";
}

// The content's one range, or the first range of the full menu's first group, the bubbles blown up by the
// microphone's WAV, one popped.
void playBubbles(Child& child) {
  EHMBTopLayer* top = nullptr;
  ASSERT_TRUE(child.until([&] { return (top = child.running<EHMBTopLayer>()) && !top->isEntering; }, 15));
  Vec2 diff = VDataStore::instance()->getTouchDiff();
  ASSERT_NE(top->firstMenu(), nullptr);
  if (top->firstMenu()->getChildrenCount() == 1) {
    child.touchAt(diff + Vec2{160, 132});  // a content of one range: its start button
  } else {
    if (!top->secondMenu()) {
      child.touchAt(diff + Vec2{70, 99});  // the first group
      ASSERT_TRUE(child.until([&] { return top->secondMenu() && !top->isButtonBusy; }, 3));
    }
    child.touchAt(diff + Vec2{72, 121});  // the group's first range
  }
  EHMBCountLayer* count = nullptr;
  ASSERT_TRUE(child.until([&] { return (count = child.running<EHMBCountLayer>()) != nullptr; }, 5));
  ASSERT_TRUE(child.until([&] { return count->sceneState == EHMBCountLayer::kWaitingForBlow; }, 8));
  ASSERT_TRUE(
      child.until([&] { return count->sceneState == EHMBCountLayer::kPlaying && count->isTapEnabled; }, 12))
      << "the blow in the microphone's WAV never started the bubbles";
  ASSERT_FALSE(count->stageBubbles().empty());
  auto* bubble = count->stageBubbles().front();
  child.touchAt(worldOf(bubble));
  EXPECT_TRUE(bubble->isPopped());
}

// The first story of the title read to its recording page, where the microphone is heard.
void playStory(Child& child) {
  EGRTitleCreditLayer* title = nullptr;
  ASSERT_TRUE(child.until([&] { return (title = child.running<EGRTitleCreditLayer>()) != nullptr; }, 15));
  // The opening, which a slow machine's clock stretches by a step at each of its turns.
  ASSERT_TRUE(child.until([&] { return !title->isEntering; }, 15));
  child.touchAt(worldOf(title->itemButton(0)));
  EGRMainLayer* story = nullptr;
  ASSERT_TRUE(child.until([&] { return (story = child.running<EGRMainLayer>()) != nullptr; }, 5));
  EXPECT_TRUE(child.until([&] { return story->pageNo() >= egr::kRecordingPage; }, 25))
      << "the story stopped on page " << story->pageNo();
  child.wait(2);
}

// The quiz's first question answered rightly: the match button when word and picture match.
void playQuiz(Child& child) {
  EISTTitleCreditLayer* title = nullptr;
  ASSERT_TRUE(
      child.until([&] { return (title = child.running<EISTTitleCreditLayer>()) && !title->isEntering; }, 25))
      << "the title's opening never gave way to its menu";
  Vec2 m = visible() / 2;
  child.touchAt(m + Vec2{3.5f, -172.5f});  // start
  EISTMainLayer* quiz = nullptr;
  ASSERT_TRUE(
      child.until([&] { return (quiz = child.running<EISTMainLayer>()) && quiz->isAnswerEnabled; }, 20))
      << "the first question never opened for answers";
  bool match = quiz->isMatchQuestion;
  child.touchAt(m + Vec2{match ? -78.5f : 78.5f, -210});
  EXPECT_FALSE(quiz->isAnswerEnabled) << "the answer was taken";
  EXPECT_TRUE(child.until([&] { return quiz->questionIndex == 1; }, 15)) << "the quiz went on";
}

struct Family {
  const char* code;
  const char* screen;  // its first screen, where the download hands over
  void (*play)(Child&);
};

// A family is named by its code in the test's messages, not by its bytes.
void PrintTo(const Family& family, std::ostream* out) {
  *out << family.code;
}

constexpr Family kFamilies[] = {
    {"EEK", "EEKTitleCreditLayer", playCards},
    {"EPC", "EPCTopLayer", playColours},
    {"EWTA", "EWTATitleCreditLayer", playAnimals},
    {"ETA", "ETATitleCreditLayer", playLetters},
    {"EPS", "EPSMainLayer", playBook},
    {"EHMB", "EHMBTopLayer", playBubbles},
    {"EGR", "EGRTitleCreditLayer", playStory},
    {"EIST", "EISTTitleCreditLayer", playQuiz},
};

// A blow for the microphone: a second of the room, then three of breath.
play::fs::path blowWav() {
  static play::fs::path file = [] {
    std::vector<std::int16_t> samples;
    engine::seedRandom(5);
    for (int i = 0; i < 8000; ++i) samples.push_back(std::int16_t(engine::randomInt(-60, 60)));
    for (int i = 0; i < 3 * 8000; ++i) samples.push_back(std::int16_t(engine::randomInt(-12000, 12000)));
    auto path = play::fs::temp_directory_path() / ("lumeko-blow-" + std::to_string(::getpid()) + ".wav");
    desktop::writeWavMono8k(path, samples);
    return path;
  }();
  return file;
}

// Each family on every clock: a device's even one, a slow machine's coarse steps, a busy one's uneven.
class EveryContent : public ::testing::TestWithParam<std::tuple<Family, play::Clock>> {};

TEST_P(EveryContent, IsDownloadedFromItsShelfPlayedAndLeftWithNothingMissing) {
  const auto& [family, clock] = GetParam();
  Child child("720x1280", 3, {}, [&](desktop::Options& o) {
    o.micFile = blowWav().string();
    o.clock = clock.steps;
  });
  ASSERT_TRUE(child.started());
  std::vector<std::string> codes;
  for (auto& c : play::shippedContents())
    if (c.family == family.code) codes.push_back(c.code);
  ASSERT_FALSE(codes.empty()) << "the game list is built by tools/content/build.sh";
  child.intoMenu();
  for (auto& code : codes) {
    SCOPED_TRACE(code);
    auto place = placeOf(code);
    std::string shelf;
    if (place) {
      ASSERT_TRUE(startFromShelf(child, *place));
      shelf = place->screen;
    } else {
      // No shelf offers this content: it is started as a shelf would start it.
      ASSERT_TRUE(child.harness().hooks().startContent(code));
    }
    ASSERT_TRUE(child.waitFor(family.screen, 30)) << "the download did not hand over to the game";
    family.play(child);
    if (::testing::Test::HasFatalFailure()) return;
    if (!shelf.empty()) {
      EXPECT_TRUE(child.leaveFor(shelf)) << "stuck on " << child.screen();
    }
    child.expectNothingMissing();
    ASSERT_TRUE(child.home()) << "stuck on " << child.screen();
  }
}

INSTANTIATE_TEST_SUITE_P(Families, EveryContent,
                         ::testing::Combine(::testing::ValuesIn(kFamilies),
                                            ::testing::ValuesIn(play::kClocks)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).code) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
