// The shell's screens driven by touch on the stepped clock: the button guard, the dialogs' protocol,
// the parents' bar behind the lock, the terms of use, the tutorial, the drag-safe list, the shelves and
// the monthly menu.
#include <cmath>

#include "engine/plist.hpp"
#include "shell/base_submenu.hpp"
#include "shell/download_dialog.hpp"
#include "shell/menu_layer.hpp"
#include "shell/parent_detail_dialog.hpp"
#include "shell/scroll_list.hpp"
#include "shell/shelves.hpp"
#include "shell/title_layer.hpp"
#include "shell/tolv_menu.hpp"
#include "shell/tutorial_dialog.hpp"
#include "shell/util.hpp"
#include "shell_fixture.hpp"

using namespace engine;

namespace {

// A stand-in for the parents' corner: a plain node whose callbacks the test calls.
struct FakeLock {
  // Captured at the moment the lock is opened, so that a test can end it either way by calling one
  // of them itself.
  DialogListener solved, closed;
  // The pointer that came with `solved`; it has to go back unchanged when that listener is called.
  void* solvedData = nullptr;
  // Does not own the node: it holds good only while whoever received the node from the factory
  // keeps it alive.
  Node* node = nullptr;
  // Counts runs of the factory, which is how a swallowed second press is told from one that opened
  // another lock.
  int opened = 0;
};

// Overwrites entries of the shared parentsPages() table with lambdas that hold `lock` and `pages`
// by reference, so both must outlive every press that can reach the table. The lock hands its
// listeners to the test instead of asking anything.
void installLock(FakeLock& lock, std::vector<Node*>& pages) {
  parentsPages().numberLock = [&lock](Node*, DialogListener solved, void* data, DialogListener closed,
                                      void*) {
    auto n = Node::create();
    lock.node = n.get();
    lock.solved = solved;
    lock.closed = closed;
    lock.solvedData = data;
    ++lock.opened;
    return n;
  };
  // One factory serves all three pages. It keeps the close listener and drops the other one, since
  // these pages are ended through closePage alone.
  auto page = [&pages](ECMBaseLayer*, DialogListener, void*, DialogListener close, void*) {
    auto n = Node::create();
    n->setUserObject(nullptr);
    pages.push_back(n.get());
    n->setName("page");
    // User data is a bare pointer, so the listener is copied to the heap to outlive this call;
    // closePage reads it back as the same type and deletes it.
    n->setUserData(new DialogListener(close));
    return n;
  };
  parentsPages().ouchi = page;
  parentsPages().news = page;
  parentsPages().settings = page;
}

// Ends a page as its own close button would. Call it once a page: it clears the user data, and a
// second call would dereference null.
void closePage(Node* page) {
  auto* close = static_cast<DialogListener*>(page->getUserData());
  // The listener is copied, its heap original freed and the pointer cleared before the call,
  // because the listener may take the page out of the scene and destroy it. Nothing may touch
  // `page` after that call.
  DialogListener copy = *close;
  delete close;
  page->setUserData(nullptr);
  copy(page, nullptr);
}

// Returns the first node of type T, or a type derived from it, in draw order, and null when there
// is none. The walk goes on after a match, so the check on `found` is what keeps the first one.
template <class T>
T* find(Node* root) {
  T* found = nullptr;
  forEachInDrawOrder(root, [&](Node* n) {
    if (!found) found = dynamic_cast<T*>(n);
  });
  return found;
}

}  // namespace

TEST_F(ShellTest, PictureDialogIgnoresTapsWhileGrowingThenClosesOnceOnTheBackground) {
  int closes = 0;
  auto dialog = ECMParentDetailDialogLayer::create(
      "EHMB", scene.get(), [](Node*, void*) { FAIL() << "never completes"; }, nullptr,
      [&](Node*, void* data) {
        // The address itself is compared: the dialog must hand back the very pointer given to
        // create.
        EXPECT_EQ(data, &closes);
        ++closes;
      },
      &closes);
  scene->addChild(dialog, 20);
  step(0);
  tap(5, 5);
  play(0.1f);
  EXPECT_EQ(closes, 0) << "a tap during the growth is ignored";
  play(0.2f);
  EXPECT_FALSE(dialog->isEntering);
  EXPECT_TRUE(device.logged({"showScreen_submenu_appdetail_EHMB"}));
  // The test resources lack this picture, so its path is noted among the missing assets, which
  // shows the name the dialog builds from the code.
  EXPECT_TRUE(std::find(missingAssets().begin(), missingAssets().end(),
                        "ECM/images/ecm_parentdialog_EHMB.png") != missingAssets().end());
  // The listener here only counts and leaves the dialog in the scene, so the second tap does reach
  // it and the busy flag has to stop it.
  tap(5, 5);
  tap(5, 5);
  EXPECT_EQ(closes, 1) << "the first background tap closes at once, the second finds the dialog busy";
}

// Leaving the scene is the listener's work, not the dialog's: with a null listener the tap still
// marks the dialog busy, and its parent stays the same.
TEST_F(ShellTest, DialogWithoutCloseListenerStaysAndIgnoresFurtherTaps) {
  auto dialog = ECMParentDetailDialogLayer::create("EEK", scene.get(), nullptr, nullptr, nullptr, nullptr);
  scene->addChild(dialog, 20);
  play(0.4f);
  tap(5, 5);
  EXPECT_TRUE(dialog->isButtonBusy);
  EXPECT_EQ(dialog->getParent(), scene.get());
}

// Seven taps land on the button and four count. One during the growth, one during a slide and one
// after closing has begun are swallowed; three of the others turn pages 1 to 4 and the last
// closes.
TEST_F(ShellTest, TutorialPagesOnEachPressAndClosesAfterTheFourth) {
  int closes = 0;
  auto dialog = ECMTutorialDialogLayer::create(
      scene.get(), nullptr, nullptr, [&](Node*, void*) { ++closes; }, nullptr);
  scene->addChild(dialog, 31);
  Vec2 next{kW / 2, kH / 2 - 125};
  tap(next.x, next.y);
  play(0.3f);
  EXPECT_EQ(dialog->shownPages(), 1) << "pressing during the growth does nothing";
  tap(next.x, next.y);
  tap(next.x, next.y);  // during the slide
  play(0.3f);
  EXPECT_EQ(dialog->shownPages(), 2);
  tap(5, 5);  // beside the pictures: never closes
  tap(next.x, next.y);
  play(0.3f);
  tap(next.x, next.y);
  play(0.3f);
  EXPECT_EQ(dialog->shownPages(), 4);
  tap(next.x, next.y);
  tap(next.x, next.y);
  play(0.3f);
  EXPECT_EQ(closes, 1);
}

TEST_F(ShellTest, ScrollListPressesOnlyWhenTheFingerStaysWithinFivePoints) {
  struct Case {
    float moveBy;
    bool presses;
  };
  // 5 and 5.5 bracket the limit: a move of exactly five points still presses.
  for (Case c : {Case{3, true}, Case{5, true}, Case{5.5f, false}, Case{40, false}}) {
    int presses = 0;
    auto item = MenuItem::createInvisible({100, 100}, [&](MenuItem*) { ++presses; });
    item->setPosition(160, 300);
    auto menu = ECMScrollMenu::createWithArray({item});
    // Taller than the 400-point view, so the list has room to scroll under the finger.
    menu->setContentSize({kW, 1000});
    menu->setPosition(0, 0);
    auto view = ECMScrollView::create(menu);
    view->setDirection(ScrollDirection::Vertical);
    view->setBounceable(false);
    view->setViewSize({kW, 400});
    view->setPosition(0, 60);
    scene->addChild(view);
    step(0);
    // The middle of the 100-point item, converted once it hangs in the scene so that the offsets
    // of the menu and the view are counted.
    Vec2 on = item->convertToWorldSpace({50, 50});
    // Out and back onto the button: a drag past the slop never presses, even ending where it began.
    drag({on, on + Vec2{0, c.moveBy}, on});
    EXPECT_EQ(presses, c.presses ? 1 : 0) << "moved by " << c.moveBy;
    tap(on.x, on.y);
    // The tap adds one press in either case, 1 to 2 or 0 to 1, so the mark left by a long drag
    // does not outlive its touch.
    EXPECT_EQ(presses, c.presses ? 2 : 1) << "a new touch starts unmarked";
    scene->removeChild(view.get());
  }
}

TEST_F(ShellTest, ParentsBarOpensAPageOnlyBehindTheLock) {
  FakeLock lock;
  std::vector<Node*> pages;
  installLock(lock, pages);
  auto menu = createLayer<ECMMenuLayer>();
  scene->addChild(menu);
  play(0.1f);
  menu->onEnterTransitionDidFinish();
  // Ended by hand, so that the presses below are not taken for presses during the entrance.
  menu->isEntering = false;
  Settings::instance().setInt(ECMMenuLayer::kTutorialKey, 1);
  auto settings = Node::create(), news = Node::create();
  // The callback is called directly with plain nodes, and the sender's tag tells it which page was
  // asked for.
  settings->setTag(ECMBaseMenuLayer::kSettings);
  news->setTag(ECMBaseMenuLayer::kNews);
  menu->_btnConfigCallback(settings.get());
  // The second press comes while the lock is open and must not open another, hence the count of 1
  // below.
  menu->_btnConfigCallback(settings.get());
  EXPECT_EQ(lock.opened, 1);
  EXPECT_EQ(lock.node->getLocalZOrder(), 10000);
  EXPECT_TRUE(device.logged({"select_content", "settings"}));
  // Closed without being solved: the bar is freed and no page is made.
  lock.closed(lock.node, nullptr);
  EXPECT_FALSE(menu->isButtonBusy) << "closing the lock leaves the bar live";
  EXPECT_TRUE(pages.empty());

  menu->_btnConfigCallback(news.get());
  ASSERT_EQ(lock.opened, 2);
  // Solving makes the page at order 30, and the bar stays busy until that page's own close
  // listener has run.
  lock.solved(lock.node, lock.solvedData);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0]->getLocalZOrder(), 30);
  EXPECT_TRUE(menu->isButtonBusy);
  closePage(pages[0]);
  EXPECT_FALSE(menu->isButtonBusy);
}

TEST_F(ShellTest, MainMenuOpensTheTutorialOnceAndShowsTheBadgeUntilTheExercisesAreOpened) {
  auto menu = createLayer<ECMMenuLayer>();
  EXPECT_TRUE(menu->hasNewExercise);
  scene->addChild(menu);
  menu->onEnterTransitionDidFinish();
  EXPECT_EQ(Settings::instance().getInt(ECMMenuLayer::kTutorialKey), 1);
  EXPECT_NE(find<ECMTutorialDialogLayer>(menu.get()), nullptr);
  EXPECT_TRUE(device.logged({"showScreen_menu"}));

  // A new layer shares nothing with the first but the stored settings, so the tutorial staying
  // away proves that the key was saved.
  auto again = createLayer<ECMMenuLayer>();
  scene->removeChild(menu.get());
  scene->addChild(again);
  again->onEnterTransitionDidFinish();
  EXPECT_EQ(find<ECMTutorialDialogLayer>(again.get()), nullptr);
  // Opening the exercises stores the app's version. The badge compares that with the current one,
  // so 3.0.0 against 3.0.0 hides it and 3.0.0 against 3.1.0 shows it.
  again->_btnExerciseCallback(nullptr);
  EXPECT_EQ(Settings::instance().getString(ECMMenuLayer::kExerciseVersionKey), "3.0.0");
  EXPECT_FALSE(createLayer<ECMMenuLayer>()->hasNewExercise);
  device.textAnswers["getVersionName"] = "3.1.0";
  // Reset after the answer changes, so that nothing the bridge may hold from 3.0.0 decides the
  // badge.
  VLib::VDeviceBridgeEngine::resetForTesting();
  EXPECT_TRUE(createLayer<ECMMenuLayer>()->hasNewExercise) << "an app update brings the badge back";
}

TEST_F(ShellTest, TitleAsksForTheTermsUntilAcceptedAndRemembersTheAnswer) {
  auto title = ECMTitleLayer::create();
  scene->addChild(title);
  title->onEnterTransitionDidFinish();
  play(0.4f);
  // Either native dialog would count, so nothing at all has been asked at 0.4 s; the question
  // comes between there and 0.6 s.
  EXPECT_EQ(device.count("showDialogWithTitleAndButtons") + device.count("showDialog"), 0);
  play(0.2f);
  // Counts texts, not calls: a question carrying the words in both title and message would count
  // twice.
  auto asked = [&] {
    int n = 0;
    for (auto& c : device.calls)
      for (auto& t : c.texts)
        if (t.find("利用規約") != std::string::npos) ++n;
    return n;
  };
  EXPECT_EQ(asked(), 1);
  EXPECT_FALSE(title->getStartMenu()->isVisible());
  // The answer comes back the way the device sends it.
  VAlertDialogManager::sharedManager()->alertViewCallback(0);
  play(0.6f);
  EXPECT_EQ(asked(), 2) << "refusing asks again after 0.5 s";
  // A refusal stores nothing, so it cannot be mistaken for an answer later on.
  EXPECT_FALSE(Settings::instance().has(ECMTitleLayer::kTermsKey));
  // Button 1 is the accepting one, so the tag alone makes this call count for nothing.
  title->dialogButtonCallback(999, 1);
  EXPECT_TRUE(title->isEntering) << "a foreign tag changes nothing";
  VAlertDialogManager::sharedManager()->alertViewCallback(1);
  EXPECT_EQ(Settings::instance().getInt(ECMTitleLayer::kTermsKey), 1);
  EXPECT_TRUE(title->getStartMenu()->isVisible());
  EXPECT_FALSE(title->isEntering);

  // A second title reads the stored answer: the count stays at 2 after the delay and the start
  // menu shows without a question.
  auto next = ECMTitleLayer::create();
  scene->addChild(next);
  next->onEnterTransitionDidFinish();
  play(0.6f);
  EXPECT_EQ(asked(), 2) << "accepted once and for all";
  EXPECT_TRUE(next->getStartMenu()->isVisible());
}

TEST_F(ShellTest, ShelfStacksDownwardAndIgnoresIconsMissingFromTheGameList) {
  addGame("EEK3", 203, "EEK");
  auto shelf = createLayer<ECMGamesLayer>();
  shelf->layoutX = 160;
  shelf->layoutY = 500;
  // The board is 100 points high. Hung from layoutY 500 its centre is at 500 - 50 = 450, and
  // layoutY moves to 400 for whatever comes below. The icons are made afterwards because they are
  // placed from the moved value: 357 is 400 - 43.
  auto board = shelf->_createWoodPanel(Director::instance().textureCache().addImage(
      Image{1, 100, std::vector<std::uint8_t>(400, 255)}, "board"));
  EXPECT_FLOAT_EQ(board->getPositionY(), 450);
  EXPECT_FLOAT_EQ(shelf->layoutY, 400);
  auto known = shelf->_createAppBtn(1, "EEK3");
  auto unknown = shelf->_createAppBtn(-1, "NOPE");
  EXPECT_FLOAT_EQ(known->getPositionY(), 357);
  EXPECT_FLOAT_EQ(known->getPositionX(), 250);
  EXPECT_EQ(known->getTag(), 203);
  EXPECT_EQ(unknown->getTag(), -1);
  shelf->isEntering = false;
  // The unknown icon is pressed first: had it taken the busy flag, the known one after it would
  // have been ignored.
  shelf->_btnAppCallback(unknown.get());
  EXPECT_FALSE(shelf->isButtonBusy) << "nothing to start";
  shelf->_btnAppCallback(known.get());
  shelf->_btnAppCallback(known.get());
  EXPECT_TRUE(shelf->isButtonBusy);
  EXPECT_EQ(shelf->tappedGameCode, 203);
}

TEST_F(ShellTest, MonthlyMenuPagesByFlicksOfFiftyPointsAndStartsOnlyTheMonthOnScreen) {
  auto menu = createLayer<ECMTolvMenuLayer>();
  scene->addChild(menu);
  menu->onEnterTransitionDidFinish();
  EXPECT_EQ(menu->previous(), nullptr);
  ASSERT_NE(menu->next(), nullptr);
  // From 200 to 151 is 49 points; the drags to 150 further down are the first of exactly 50.
  drag({{200, 300}, {151, 300}});
  EXPECT_FALSE(menu->moving()) << "49 points do not page";
  // Twice the distance needed, so the height of the touch is the only thing that can refuse it.
  drag({{200, 40}, {100, 40}});
  EXPECT_FALSE(menu->moving()) << "not in the bottom bar's band";
  drag({{200, 300}, {150, 300}}, 1);
  EXPECT_FALSE(menu->moving()) << "a second finger does not page";
  drag({{200, 300}, {150, 300}});
  EXPECT_TRUE(menu->moving());
  EXPECT_EQ(menu->monthIndex(), 1);
  // If this flick were taken as well, the index would be 2 after the slide instead of 1.
  drag({{200, 300}, {100, 300}});
  play(0.3f);
  EXPECT_EQ(menu->monthIndex(), 1) << "no paging during a slide";
  EXPECT_FALSE(menu->moving());
  // The page is also kept outside the layer, in ECMUtil.
  EXPECT_EQ(ECMUtil::getLastSelectedQzMenuIndex(), 1);

  // A peeking neighbour's icon belongs to another month: it starts nothing.
  auto* peekMenu = menu->next()->getChildren().back().get();
  ASSERT_FALSE(peekMenu->getChildren().empty());
  menu->_btnAppCallback(peekMenu->getChildren().front().get());
  EXPECT_FALSE(menu->isButtonBusy);
  // Fetched after the slide, so panel() is now index 1, which is 201806 in the back number list.
  // The stamp must be filed under that month and not under 201807, where the menu began.
  auto* ownMenu = menu->panel()->getChildren().back().get();
  menu->_btnAppCallback(ownMenu->getChildren()[2].get());  // slot 2 of 201806
  play(0.3f);
  EXPECT_TRUE(ECMUtil::isExistTolvBadge(201806, 2));
  EXPECT_FALSE(ECMUtil::isExistTolvBadge(201807, 2));
  EXPECT_EQ(ECMUtil::getSelectedGameName(), "ETA_BIG1");
}

// An icon starts only from a touch that stays within the shelves' press slop: a slide from one icon
// onto the next starts neither, however short, and only 50 points turn the page.
TEST_F(ShellTest, MonthlyIconStartsOnlyFromATouchThatStaysWithinThePressSlop) {
  struct Case {
    const char* name;
    float slide;
    bool starts;
  };
  // The first two slides end on the neighbour; 5.5 ends past the slop but still on the first icon
  // (62 + 5.5 = 67.5 of 72), so there the distance alone refuses the start.
  for (Case c : {Case{"a 19-point slide onto the next icon", 19, false}, Case{"a 49-point slide", 49, false},
                 Case{"a slide of the slop and a little", 5.5f, false}, Case{"a tap", 0, true},
                 Case{"a wobble", 4, true}, Case{"a slide of exactly the slop", 5, true}}) {
    SCOPED_TRACE(c.name);
    // No badge of an earlier case may answer for this one.
    VDataStore::instance()->setMapTolvBadge({});
    // Stamps live both in the data store and in this file, and clearing just one could let the
    // other bring them back; the assertion below confirms that both are gone.
    std::filesystem::remove(root / "docs/ECM/tolv_badge_save.plist");
    ASSERT_FALSE(ECMUtil::isExistTolvBadge(201807, 0));
    auto menu = createLayer<ECMTolvMenuLayer>();
    scene->addChild(menu);
    menu->onEnterTransitionDidFinish();
    auto& icons = menu->panel()->getChildren().back()->getChildren();
    ASSERT_GE(icons.size(), 2u);
    // Icons the size of the shipped ones: 72 points wide in columns 79 points apart.
    for (auto& icon : icons) icon->setContentSize({72, 72});
    // Ten points from the icon's right edge. The next icon begins at 79, so a 19-point slide ends
    // at 62 + 19 = 81, two points inside it.
    Vec2 from = icons[0]->convertToWorldSpace({62, 36});
    Vec2 to = from + Vec2{c.slide, 0};
    // Guards the geometry: if a long slide missed the neighbour, the check that the neighbour got
    // no stamp would prove nothing.
    ASSERT_EQ(c.slide >= 19, icons[1]->hitTest(to)) << "the slide must end on the next icon";
    drag({from, from + Vec2{c.slide / 2, 0}, to});
    EXPECT_EQ(menu->isButtonBusy, c.starts);
    // Time for a page slide or a late stamp to show before the checks.
    play(0.3f);
    EXPECT_EQ(menu->monthIndex(), 0) << "only 50 points page";
    EXPECT_FALSE(ECMUtil::isExistTolvBadge(201807, 1)) << "the icon the slide ended on was stamped";
    EXPECT_EQ(ECMUtil::isExistTolvBadge(201807, 0), c.starts);
    scene->removeChild(menu.get());
  }
}

TEST_F(ShellTest, CatalogueBadgesAndLookups) {
  EXPECT_EQ(
      ECMUtil::getTolvBacknumberYYYYMMList(),
      (std::vector<int>{201807, 201806, 201804, 201802, 201801, 201712, 201711, 201710, 201709, 201708}));
  // The same order as the list above, newest first. No month number occurs twice, so
  // getTolvBacknumber can be asked by month alone.
  EXPECT_EQ(ECMUtil::getTolvBacknumberMMList(), (std::vector<int>{7, 6, 4, 2, 1, 12, 11, 10, 9, 8}));
  // 3 and 5 are gaps in the list, 0 and 13 are no months at all; both kinds give an empty result.
  for (int month : {0, 3, 5, 13}) EXPECT_TRUE(ECMUtil::getTolvBacknumber(month).empty()) << month;
  EXPECT_EQ(ECMUtil::getTolvBacknumber(1)[1], "");
  EXPECT_EQ(ECMUtil::getTolvBacknumber(4)[5], "");
  EXPECT_EQ(ECMUtil::getTolvBacknumber(7)[3], "EEK1");
  // Not a plain cut at the underscore: EPC_EXERCISE loses its ending while EPC_4 keeps it.
  for (auto [code, icon] : std::vector<std::pair<std::string, std::string>>{{"EPC_EXERCISE", "EPC"},
                                                                            {"ETA_SMALL2", "ETA"},
                                                                            {"EHMB_1TO20", "EHMB"},
                                                                            {"EEK3", "EEK3"},
                                                                            {"EPC_4", "EPC_4"}})
    EXPECT_EQ(ECMUtil::getGameNameForIcon(code), icon);
  // Only the Latin letters change; the bytes of the Japanese text must come through whole.
  EXPECT_EQ(ECMUtil::toLowerCase("EGR ルメコ"), "egr ルメコ");

  addGame("EEK3", 203, "EEK");
  // The same name under a second code: the name finds 203, yet code 999 still finds the name.
  addGame("EEK3", 999, "EEK");
  EXPECT_EQ(ECMUtil::convertGameNameToCode("EEK3"), 203) << "the earlier entry wins";
  EXPECT_EQ(ECMUtil::convertGameNameToCode("EEK4"), -1);
  EXPECT_EQ(ECMUtil::convertGameCodeToName(999), "EEK3");
  EXPECT_EQ(ECMUtil::convertGameCodeToName(5), "");

  ECMUtil::addTolvBadge(201807, 3);
  // Stamping twice leaves one entry, keyed by month and slot as "201807_3", with the value 1.
  ECMUtil::addTolvBadge(201807, 3);
  EXPECT_TRUE(ECMUtil::isExistTolvBadge(201807, 3));
  EXPECT_FALSE(ECMUtil::isExistTolvBadge(201806, 3));
  ValueMap file = plist::mapFromFile(ECMUtil::tolvBadgeFilePath());
  EXPECT_EQ(file.size(), 1u);
  EXPECT_EQ(file["201807_3"].asInt(), 1);
  // A stamp file with another value shows no stamp, and survives into a new run.
  file["201708_0"] = Value(2);
  plist::writeMap(file, ECMUtil::tolvBadgeFilePath());
  // Drops the copy in memory, so the lookups below must read the file just written.
  VDataStore::purgeInstance();
  EXPECT_TRUE(ECMUtil::isExistTolvBadge(201807, 3));
  EXPECT_FALSE(ECMUtil::isExistTolvBadge(201708, 0));
}

TEST_F(ShellTest, AnalyticsSendsEmptyItemIdsAndNumberedScreens) {
  ECMTrackUtil::fbTrackEvent("news", "");
  // Asserted, not expected, because the first logged call is indexed below.
  ASSERT_EQ(device.count("logEvent"), 1);
  EXPECT_TRUE(device.logged({"select_content", "news"}));
  EXPECT_NE(device.named("logEvent")[0].texts.back().find("item_id"), std::string::npos);
  ECMTrackUtil::fbshowScreen("menu", 3);
  EXPECT_TRUE(device.logged({"showScreen_menu_3"}));
  ECMTrackUtil::fbscreenTime("title", 0);
  EXPECT_TRUE(device.logged({"screen_time_title", "value"}));
}

TEST_F(ShellTest, SpriteSheetTextureNameComesFromTheSheetOrItsOwnName) {
  std::filesystem::create_directories(root / "resources/a");
  plist::writeMap({{"frames", Value(ValueMap{})}}, (root / "resources/a/b.plist").string());
  plist::writeMap({{"metadata", Value(ValueMap{{"textureFileName", Value("c.png")}})}},
                  (root / "resources/a/d.plist").string());
  // Without a texture name in the sheet, its own path is used with the ending changed to .png.
  EXPECT_EQ(ECMBaseLayer::textureFileOfSheet("a/b.plist"), "a/b.png");
  // The name in the sheet is taken relative to the sheet's folder, so c.png becomes a/c.png.
  EXPECT_EQ(ECMBaseLayer::textureFileOfSheet("a/d.plist"), "a/c.png");
  // A sheet that does not exist gives an empty name and not a guess made from its path.
  EXPECT_EQ(ECMBaseLayer::textureFileOfSheet("a/none.plist"), "");
}
