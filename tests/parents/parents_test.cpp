// The parental gate, the settings with the play-time limit, the alert and the parents' corner, driven
// by taps on the stepped clock.
#include <set>

#include "engine/actions.hpp"
#include "parents/alert_dialog.hpp"
#include "parents/hosts.hpp"
#include "parents/news_page.hpp"
#include "parents/ouchi_pages.hpp"
#include "parents/settings_pages.hpp"
#include "parents/shell_pages.hpp"
#include "parents_fixture.hpp"
#include "shell/menu_layer.hpp"

using namespace engine;

namespace {

// The listeners below capture this object's address, so an Opened has to stay in place for as long
// as a lock may still call back into it.
struct Opened {
  int completes = 0, closes = 0;
  void* data = nullptr;
  // Keeps the pointer the lock hands over, so a test can tell that what it gave to create comes
  // back untouched, and takes the lock off its parent as a host page would.
  LockListener complete() {
    return [this](Node* lock, void* d) {
      ++completes;
      data = d;
      lock->removeFromParent();
    };
  }
  LockListener close() {
    return [this](Node* lock, void*) {
      ++closes;
      lock->removeFromParent();
    };
  }
};

}  // namespace

TEST_F(ParentsTest, LockPassesOnlyTheShownCodeAndDrawsNewDigitsAfterAWrongOne) {
  Opened o;
  int tag = 3;
  auto lock = VNumberLock3GeneLayer::create(nullptr, o.complete(), &tag, o.close(), nullptr);
  scene->addChild(lock, 10000);
  std::set<std::array<int, 3>> seen;
  for (int round = 0; round < 20; ++round) {
    // A copy, taken before the wrong entry, because that entry replaces the lock's own digits.
    auto digits = lock->targetDigits();
    // The set drops repeats, so size 3 means all differ. enterCode leans on this: its wrong code
    // swaps the first two digits, so 4 7 2 becomes 7 4 2, which would still be right if those two
    // were equal.
    EXPECT_EQ(std::set<int>(digits.begin(), digits.end()).size(), 3u) << "three different digits";
    seen.insert(digits);
    Vec2 key0 = lock->keyFor(1)->getPosition();
    enterCode(lock.get(), false);
    EXPECT_TRUE(lock->isButtonBusy) << "no key works while the panel shakes";
    // A fourth press, of a digit that belongs to the code, during the shake; the count staying at
    // 3 shows it was dropped and not queued.
    tapOn(lock->keyFor(digits[0]));
    EXPECT_EQ(lock->enteredCount(), 3);
    play(0.3f);
    EXPECT_EQ(o.completes, 0);
    EXPECT_EQ(lock->enteredCount(), 0);
    EXPECT_EQ(lock->keyFor(1)->getPosition(), key0) << "the pad keeps its layout";
  }
  // Draws are random and may repeat, so more than 10 different codes in 20 rounds is asked for,
  // not 20.
  EXPECT_GT(seen.size(), 10u) << "wrong codes draw new digits";
  enterCode(lock.get(), true);
  play(0.2f);
  EXPECT_EQ(o.completes, 0) << "success waits 0.3 s";
  // The two steps straddle the wait: 0.2 s is short of 0.3 s, 0.4 s is past it.
  play(0.2f);
  EXPECT_EQ(o.completes, 1);
  EXPECT_EQ(o.data, &tag);
  EXPECT_EQ(o.closes, 0);
}

TEST_F(ParentsTest, LockClosesOnlyAfterEnteringAndNeverLeavesTheBackKeyPointingAtIt) {
  auto* dev = VLib::VDeviceBridgeEngine::sharedEngine();
  Opened o;
  auto lock = VNumberLock3GeneLayer::create(nullptr, o.complete(), nullptr, o.close(), nullptr);
  scene->addChild(lock, 10000);
  EXPECT_EQ(dev->getBackKeyDelegate(), lock.get());
  // The back key and the close button are both tried before the clock has moved, so neither route
  // gets round the opening delay.
  dev->deviceBackKeyCallback();
  tapOn(lock->closeButton());
  EXPECT_EQ(o.closes, 0) << "ignored in the first 0.5 s";
  play(0.1f);
  tapOn(lock->panel());  // on the panel between the keys: nothing
  EXPECT_EQ(o.closes, 0);
  // Brings the lock's age to 0.6 s, past the 0.5 s in which closing is ignored.
  play(0.5f);
  tap(5, 5);  // outside the panel
  EXPECT_EQ(o.closes, 1);
  EXPECT_EQ(dev->getBackKeyDelegate(), nullptr);

  // A lock that goes away with its scene, never answered, gives the key back.
  auto second = VNumberLock3GeneLayer::create(nullptr, o.complete(), nullptr, o.close(), nullptr);
  scene->addChild(second, 10000);
  EXPECT_EQ(dev->getBackKeyDelegate(), second.get());
  // The local pointer still holds the lock here, so the back key has to be given up on leaving the
  // scene; waiting for destruction would be too late.
  scene->removeChild(second.get());
  EXPECT_EQ(dev->getBackKeyDelegate(), nullptr);
}

TEST_F(ParentsTest, LargeLockWithoutItsSheetCutsTheSmallSheetWithTheSmallSheetsCells) {
  Opened o;
  auto lock = VNumberLockLayer::create(nullptr, o.complete(), nullptr, o.close(), nullptr);
  EXPECT_EQ(lock->getSheetPath(), "images/v_no_lock.png");
  const auto& small = VNumberLockBase::smallStyle();
  for (int d = 0; d < 10; ++d) {
    EXPECT_EQ(lock->style().cells[d].keyRect.origin, small.cells[d].keyRect.origin);
    EXPECT_EQ(lock->style().cells[d].targetRect.origin, small.cells[d].targetRect.origin);
  }
  // The small sheet is drawn for a width of 320 and this lock for 768, so the panel grows 2.4
  // times.
  EXPECT_FLOAT_EQ(lock->style().panelScale, 768.0f / 320.0f);
  scene->addChild(lock, 10000);
  // enterCode taps the middle of each key through its world position, so this also covers the
  // touch areas under that scale.
  enterCode(lock.get(), true);  // the keys are where they are drawn
  play(0.4f);
  EXPECT_EQ(o.completes, 1);
}

TEST_F(ParentsTest, CellsOfBothSheetsFollowTheirRows) {
  const auto& s = VNumberLockBase::smallStyle();
  const auto& l = VNumberLockBase::largeStyle();
  EXPECT_EQ(s.cells[1].keyRect.origin, Vec2(0, 320));
  EXPECT_EQ(s.cells[0].enteredRect.origin, Vec2(360, 420));
  // Zero comes after nine: the second row of targets runs 6 7 8 9 0, so 0 lies four columns of 64
  // after 6, at x 256.
  EXPECT_EQ(s.cells[6].targetRect.origin, Vec2(0, 480));
  EXPECT_EQ(s.cells[0].targetRect.origin, Vec2(256, 480));
  EXPECT_EQ(l.cells[9].keyPressedRect.origin, Vec2(1773, 125));
  EXPECT_EQ(l.cells[0].enteredRect.origin, Vec2(1637, 250));
  EXPECT_EQ(l.cells[6].targetRect.origin, Vec2(773, 394));
  EXPECT_EQ(l.cells[5].targetRect.origin, Vec2(1389, 346));
}

TEST_F(ParentsTest, MenuBarReachesSettingsOnlyThroughTheLockAndTheLimitAlertsOnTheSteppedClock) {
  parents::fillShellPages(parentsPages());
  Settings::instance().setInt(ECMMenuLayer::kTutorialKey, 1);
  auto menu = createLayer<ECMMenuLayer>();
  scene->addChild(menu);
  play(1.0f);
  menu->isEntering = false;
  const float settingsX = kW / 2 + 110, barY = 36;

  tap(settingsX, barY);
  auto* lock = find<VNumberLock3GeneLayer>(menu.get());
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->getLocalZOrder(), 10000);
  play(0.6f);
  enterCode(lock, false);
  // The lock stays open after a wrong code, which is why the same pointer can take the right one
  // next; the pause lets the shake end, as keys are dead until then.
  play(0.5f);
  EXPECT_EQ(find<ECMSettingsLayer>(menu.get()), nullptr) << "a wrong code opens nothing";
  enterCode(lock, true);
  play(0.5f);
  EXPECT_EQ(find<VNumberLock3GeneLayer>(menu.get()), nullptr);
  auto* settings = find<ECMSettingsLayer>(menu.get());
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->getLocalZOrder(), 30);

  tap(kW / 2, kH - 91);  // the play-time button
  auto* limit = find<ECMSettingsPlayjikanLayer>(settings);
  ASSERT_NE(limit, nullptr);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Settings::instance().getInt(ECMSettingsPlayjikanLayer::kSettingKey, -1), 0)
      << "first visit stores 0";
  // The switch of the current choice is the disabled one, so choosing another must enable it
  // again.
  EXPECT_FALSE(limit->switches()[0]->isEnabled());
  tap(kW / 2, kH - 135);  // five minutes
  // What is stored is the switch's index, not minutes: five minutes is 1, while the logged event
  // names the 5.
  EXPECT_EQ(Settings::instance().getInt(ECMSettingsPlayjikanLayer::kSettingKey), 1);
  EXPECT_FALSE(limit->switches()[1]->isEnabled());
  EXPECT_TRUE(limit->switches()[0]->isEnabled());
  EXPECT_TRUE(device.logged({"select_content", "timeralert_5"}));

  // The choice survives a restart of the store.
  Settings::instance().open(Settings::instance().path());
  EXPECT_EQ(Settings::instance().getInt(ECMSettingsPlayjikanLayer::kSettingKey), 1);

  // The same corner is tapped twice: the first tap reaches the play-time page on top, the second
  // the settings page under it.
  tap(20, kH - 20);  // back
  play(0.3f);
  EXPECT_EQ(find<ECMSettingsPlayjikanLayer>(settings), nullptr);
  tap(20, kH - 20);  // close
  play(0.3f);
  EXPECT_EQ(find<ECMSettingsLayer>(menu.get()), nullptr);
  EXPECT_FALSE(menu->isButtonBusy);

  // Five minutes are 300 s. Counted from the choice, the clock stands near 0.3 + 0.3 + 298 = 298.6
  // s at the first check and 301.6 s at the second, so the limit falls between them.
  play(298);
  // Called by hand to stand for the menu coming back on screen, the moment at which an expired
  // limit is looked for.
  menu->onEnterTransitionDidFinish();
  EXPECT_EQ(find<ECMAlertDialogLayer>(menu.get()), nullptr) << "not yet over";
  play(3);
  menu->onEnterTransitionDidFinish();
  auto* alert = find<ECMAlertDialogLayer>(menu.get());
  ASSERT_NE(alert, nullptr);
  // One above the settings page's 30, and still far below the lock's 10000.
  EXPECT_EQ(alert->getLocalZOrder(), 31);
  tap(kW / 2, kH / 2);
  EXPECT_NE(find<ECMAlertDialogLayer>(menu.get()), nullptr) << "taps wait for the pop-in";
  play(0.25f);
  tap(kW / 2, kH / 2);  // on the picture itself
  EXPECT_EQ(find<ECMAlertDialogLayer>(menu.get()), nullptr);
}

TEST_F(ParentsTest, OutsideLinksOpenOnlyWebAddressesAndLogFirst) {
  struct Case {
    const char* url;
    bool web, secure;
  };
  for (Case c : {Case{"https://lumeko.jp/faq/", true, true}, Case{"http://example.org", true, false},
                 Case{"HTTPS://Example.org/a?b=c", true, true}, Case{"javascript:alert(1)", false, false},
                 Case{"file:///etc/passwd", false, false}, Case{"intent://x#Intent;end", false, false},
                 Case{"https://", false, false}, Case{"https://a.org/ x", false, false},
                 Case{"https://a.org/\n", false, false}, Case{"https://-x.org", false, false},
                 Case{"https://a.org/\"; rm -rf ~", false, false}, Case{"", false, false}}) {
    EXPECT_EQ(parents::isWebLink(c.url), c.web) << c.url;
    EXPECT_EQ(parents::isSecureLink(c.url), c.secure) << c.url;
  }
  EXPECT_FALSE(parents::openWebLink("file:///etc/passwd"));
  EXPECT_TRUE(opened.empty());

  // A news server given for one run stands in for the setting without being written into it.
  Settings::instance().setString(parents::kNewsServerKey, "https://kept.example");
  // The trailing slash is dropped on reading.
  parents::setNewsServerForThisRun("https://run.example/");
  EXPECT_EQ(parents::newsServer(), "https://run.example");
  EXPECT_EQ(Settings::instance().getString(parents::kNewsServerKey), "https://kept.example");
  // A refused server for the run yields no server at all; it does not fall back to the stored
  // https one, which shows again only once the override is withdrawn.
  parents::setNewsServerForThisRun("http://plain.example");
  EXPECT_EQ(parents::newsServer(), "") << "news is never fetched in the clear";
  parents::setNewsServerForThisRun("");
  EXPECT_EQ(parents::newsServer(), "https://kept.example");
  Settings::instance().setString(parents::kNewsServerKey, "");

  Settings::instance().setString(parents::kProductSiteKey, "https://site.example/");
  auto page = ECMOuchiLayer::create(scene.get(), {}, nullptr, {}, nullptr);
  scene->addChild(page, 30);
  tapOn(page->button(ECMOuchiLayer::kFaq));
  // No time is played between the two taps, so a page that stayed busy after the first would lose
  // the second.
  tapOn(page->button(ECMOuchiLayer::kFaq));
  ASSERT_EQ(opened.size(), 2u) << "the page takes the next press at once";
  EXPECT_EQ(opened[0], "https://site.example/faq/faq-english/");
  EXPECT_TRUE(device.logged({"select_content", "ouchi_faq"}));
  tapOn(page->button(ECMOuchiLayer::kLegalNotice));
  EXPECT_EQ(opened.back(), "https://site.example/tokushou/") << "the hidden privacy button takes no tap";

  Settings::instance().setString(parents::kFacebookSiteKey, "javascript:void(0)");
  auto news = ECMNewsLayer::create(scene.get(), {}, nullptr, {}, nullptr);
  scene->addChild(news, 30);
  tapOn(news->button(2));
  EXPECT_EQ(opened.back(), "https://www.facebook.com/zup.lumeko")
      << "a bad setting falls back to the default";
  EXPECT_TRUE(device.logged({"select_content", "news_facebook"}));
}

TEST_F(ParentsTest, ListOpensEachGamesViewerAndViewerStacksPicturesFromTheTop) {
  // Heights add up to 2400 and centres are measured from the bottom: 2400 - 500 = 1900, then 2400
  // - 1000 - 400 = 1000, then 600 / 2 = 300.
  auto stack = ECMOuchiDetailLayer::stack({1000, 800, 600});
  EXPECT_EQ(stack.height, 2400);
  EXPECT_EQ(stack.centres, (std::vector<float>{1900, 1000, 300}));
  // Fractions are cut off, not rounded: half of 1001.7 is 500.85, yet the centre is 500.
  EXPECT_EQ(ECMOuchiDetailLayer::stack({1001.7f}).centres, std::vector<float>{500});

  auto list = ECMOuchiHowtoplayLayer::create(scene.get(), {}, nullptr, {}, nullptr);
  tapOn(list->button(5));
  EXPECT_EQ(find<ECMOuchiDetailLayer>(list.get()), nullptr) << "not before it has entered";
  scene->addChild(list, 30);
  for (int tag = 1; tag <= 8; ++tag) {
    // The handler is called directly, so the press does not depend on where the button lies on
    // screen. Button 1 opens page type 10 and button 8 type 17.
    list->_onBtnSubConfig(list->button(tag));
    auto* detail = find<ECMOuchiDetailLayer>(list.get());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getPageType(), tag + 9);
    EXPECT_FALSE(ECMOuchiDetailLayer::picturesOf(tag + 9).empty());
    // A second press while the viewer is open must not stack another; a single back tap leaving no
    // viewer behind proves it.
    list->_onBtnSubConfig(list->button(tag));
    EXPECT_EQ(detail->getParent(), list.get());
    tap(20, kH - 20);  // the viewer's back button
    play(0.3f);
    EXPECT_EQ(find<ECMOuchiDetailLayer>(list.get()), nullptr);
    // Were the list still busy here, the next button of the loop would open nothing.
    EXPECT_FALSE(list->isButtonBusy);
  }
}
