/*
 * Shows the monthly contents as a row of panels, of which three at most exist at a time: the
 * current month in the middle and its neighbours peeking in from the sides. A flick slides the
 * panels by one, reuses two of them and builds the third. Tapping an icon at rest stamps its slot
 * and opens the download dialog, whose outcome replaces the scene. isMoving guards a slide and
 * isButtonBusy a press, and each path that stays on this screen has to clear the flag again.
 */
#include "shell/tolv_menu.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "shell/base_dialog.hpp"
#include "shell/base_menu.hpp"
#include "shell/download_dialog.hpp"
#include "shell/frame.hpp"
#include "shell/parents_pages.hpp"
#include "shell/scroll_list.hpp"
#include "shell/tolv_detail_dialog.hpp"
#include "shell/util.hpp"

using namespace engine;

namespace {
constexpr int kPanelZ = 3, kNeighbourZ = 2, kIconMenuZ = 4;
constexpr int kSlotsAcross = 2;
constexpr float kColumnStep = 79, kRowStep = 93, kTopRow = 155;
constexpr Vec2 kClearStampOnIcon{65, 67};
}  // namespace

Ptr<Scene> ECMTolvMenuLayer::scene() {
  return sceneWithLayer<ECMTolvMenuLayer>();
}

ECMTolvMenuLayer::~ECMTolvMenuLayer() = default;

bool ECMTolvMenuLayer::init() {
  if (!ECMBaseLayer::init()) return false;
  _preLoadSounds();
  currentMonthIndex = ECMUtil::getLastSelectedQzMenuIndex();
  // The two lists run side by side: one index gives the month number, which selects pictures and
  // contents, and the year with month, under which the stamps are kept. Both need at least one
  // entry, since the header and the panel read them at once.
  monthNumbers = ECMUtil::getTolvBacknumberMMList();
  yearMonths = ECMUtil::getTolvBacknumberYYYYMMList();
  int count = static_cast<int>(monthNumbers.size());
  // The remembered index may no longer fit the list; it then falls back to the first month.
  if (currentMonthIndex < 0 || currentMonthIndex >= count) currentMonthIndex = 0;
  Vec2 vs = visibleSize();
  std::string haikei = ecmImage("ecm_qzmenu_haikei.png"), wood = ecmImage("ecm_qzmenu_wood.png");
  std::string base = ecmImage("ecm_qzmenu_base.png"), allclear = ecmImage("ecm_qzmenu_allclear.png");
  std::string ouchi = ecmImage("ecm_qzmenu_btn_ouchinokata.png"),
              ouchiOn = ecmImage("ecm_qzmenu_btn_ouchinokata_on.png");
  if (auto s = createSprite(haikei, Vec2{vs.x / 2, vs.y - 284})) addChild(s, 0);
  if (auto s = createSprite(wood, Vec2{vs.x / 2, vs.y - 50})) addChild(s, 2);
  auto bar = createSprite(base, Vec2{vs.x / 2, 30});
  Size barSize = bar ? bar->getContentSize() : Size{vs.x, kBarBand};
  if (bar) addChild(bar, 10);
  Ptr<Sprite> stamp = createSprite(allclear, Vec2{vs.x / 2 - 87, vs.y - 60});
  // An empty box takes the place of a picture that fails to load, because _replaceHeader uses
  // allClearStamp without a null check.
  if (!stamp) stamp = Sprite::createBox({0, 0}, Color3B{0, 0, 0});
  allClearStamp = stamp.get();
  addChild(stamp, 3);

  // An invisible item without a callback covers the bar. Its menu lies at 10, above the panels at
  // 2 and 3 and below the real buttons at 11.
  auto catcher = MenuItemSprite::create(
      Ptr<Node>(LayerColor::create({0, 0, 0, 0}, barSize.width, barSize.height)), nullptr, nullptr);
  catcher->setPosition(vs.x / 2, 30);
  auto catcherMenu = Menu::create({catcher});
  catcherMenu->setPosition(0, 0);
  addChild(catcherMenu, 10);

  auto help =
      createMenuItem(ecmImage("ecm_qzmenu_btn_question.png"), ecmImage("ecm_qzmenu_btn_question_on.png"),
                     Vec2{vs.x / 2 + 98, vs.y - 53}, [this](Ref* s) { _btnHelpCallback(s); });
  helpButton = help.get();
  auto parents =
      createMenuItem(ouchi, ouchiOn, Vec2{vs.x / 2, 30}, [this](Ref* s) { _btnConfigCallback(s); });
  // _btnConfigCallback sends its event only for this tag.
  parents->setTag(1);
  auto buttons = Menu::create({help, parents});
  buttons->setPosition(0, 0);
  addChild(buttons, 11);
  uncacheTextures({haikei, wood, base, ouchi, ouchiOn, allclear});

  // Needs allClearStamp, so it has to come after the stamp has been made.
  _replaceHeader();
  auto panel = _createPanel(currentMonthIndex);
  currentPanel = panel.get();
  addChild(panel, kPanelZ);
  _createPrev();
  _createNext();
  return true;
}

// Builds the panel at the origin; the callers move the neighbours aside. An empty slot gets no
// icon, but the others keep their places because position and tag come from the slot number.
Ptr<Node> ECMTolvMenuLayer::_createPanel(int i) {
  Vec2 vs = visibleSize();
  int m = yearMonths[static_cast<std::size_t>(i)];
  auto slots = ECMUtil::getTolvBacknumber(monthNumbers[static_cast<std::size_t>(i)]);
  auto panel = Layer::create();
  std::string base = ecmImage("ecm_qzmenu_dialog_base.png");
  if (auto s = createSprite(base, Vec2{vs.x / 2, vs.y - 230})) panel->addChild(s, 1);
  std::vector<Ptr<MenuItem>> icons;
  for (std::size_t s = 0; s < slots.size(); ++s)
    if (!slots[s].empty())
      icons.push_back(
          _createAppBtn(static_cast<int>(s), slots[s], ECMUtil::isExistTolvBadge(m, static_cast<int>(s))));
  // The icons let every touch through to the flick. A touch that has moved farther than a press may
  // wander, as on the shelves, is a slide: it starts no content, neither the one it began on nor the
  // one it ends on, though only a slide of a flick's distance turns the page.
  auto menu = ECMScrollMenu::createWithArray(std::move(icons));
  menu->setDragDistance(ECMScrollView::kPressSlop);
  menu->setPosition(0, 0);
  panel->addChild(menu, kIconMenuZ);
  uncacheTextures({base});
  return panel;
}

Ptr<MenuItemSprite> ECMTolvMenuLayer::_createAppBtn(int s, const std::string& code, bool stamped) {
  Vec2 vs = visibleSize();
  std::string name = ECMUtil::getGameNameForIcon(code);
  std::string normal = ecmImage("appicon/normal/ecm_appicon_" + name + ".png");
  std::string pressed = ecmImage("appicon/normal/ecm_appicon_" + name + "_on.png");
  // Slots fill two columns, row by row. On a screen of 320 by 568, slot 0 lies at (157, 413) and
  // slot 3, second column and second row, at (236, 320).
  float x = vs.x / 2 + static_cast<float>((s % kSlotsAcross) * static_cast<int>(kColumnStep) - 3);
  float y =
      vs.y - static_cast<float>((s / kSlotsAcross) * static_cast<int>(kRowStep) + static_cast<int>(kTopRow));
  auto item = createMenuItem(normal, pressed, Vec2{x, y}, [this](Ref* sender) { _btnAppCallback(sender); });
  item->setTag(s);
  if (stamped) {
    std::string clear = ecmImage("ecm_qzmenu_clear.png");
    if (auto c = createSprite(clear, kClearStampOnIcon)) item->addChild(c, 5);
    uncacheTextures({clear});
  }
  uncacheTextures({normal, pressed});
  return item;
}

void ECMTolvMenuLayer::_createPrev() {
  // Cleared first, so that at the first month the pointer does not go on naming a panel that now
  // has another role. _createNext does the same at the last month.
  prevPanel = nullptr;
  if (currentMonthIndex <= 0) return;
  auto panel = _createPanel(currentMonthIndex - 1);
  panel->setPosition(kPeek - visibleSize().x, 0);
  prevPanel = panel.get();
  addChild(panel, kNeighbourZ);
}

void ECMTolvMenuLayer::_createNext() {
  nextPanel = nullptr;
  if (currentMonthIndex >= static_cast<int>(monthNumbers.size()) - 1) return;
  auto panel = _createPanel(currentMonthIndex + 1);
  panel->setPosition(visibleSize().x - kPeek, 0);
  nextPanel = panel.get();
  addChild(panel, kNeighbourZ);
}

void ECMTolvMenuLayer::_replaceHeader() {
  Vec2 vs = visibleSize();
  auto i = static_cast<std::size_t>(currentMonthIndex);
  int m = yearMonths[i];
  auto slots = ECMUtil::getTolvBacknumber(monthNumbers[i]);
  if (monthHeader) removeChild(monthHeader, true);
  // Reset before loading, so a missing picture leaves null here and the next call does not remove
  // a header that is already gone.
  monthHeader = nullptr;
  std::string file = ecmImage(fmt::format("ecm_qzmenu_monthly_{:02d}.png", monthNumbers[i]));
  if (auto s = createSprite(file, Vec2{vs.x / 2 + 1, vs.y - 60})) {
    monthHeader = s.get();
    addChild(s, 3);
  }
  uncacheTextures({file});
  // Only filled slots count: with slots 0 and 2 filled, stamps on both are enough. A month without
  // any filled slot also counts as clear.
  bool allClear = true;
  for (std::size_t s = 0; s < slots.size(); ++s)
    if (!slots[s].empty()) allClear = allClear && ECMUtil::isExistTolvBadge(m, static_cast<int>(s));
  allClearStamp->setVisible(allClear);
}

void ECMTolvMenuLayer::onEnterTransitionDidFinish() {
  ECMBaseLayer::onEnterTransitionDidFinish();
  trackView("qzmenu");
  ECMUtil::setPreviousMenu(previous_menu::kMonthly);
  _playTheme();
  // Registered once per stay on screen; onExit removes it and clears the pointer, so that a return
  // registers it anew.
  if (!touchListener) {
    auto l = std::make_shared<TouchAllAtOnceListener>();
    l->onTouchesBegan = [this](std::vector<Touch*>& t) { onTouchesBegan(t); };
    l->onTouchesMoved = [this](std::vector<Touch*>& t) { onTouchesMoved(t); };
    touchListener = static_cast<TouchAllAtOnceListener*>(
        Director::instance().eventDispatcher().addWithSceneGraphPriority(l, this));
  }
  isEntering = false;
  // A game of this menu that could not open has its packs fetched again, and starts.
  after(0, [this] {
    // A button may have been pressed before this runs; the press wins, and the content is not even
    // asked for.
    if (isButtonBusy) return;
    std::string code = ECMResourceDownloadLayer::takeContentToFetchAgain();
    if (code.empty()) return;
    isButtonBusy = true;
    selectedGameName = code;
    _goGameApp();
  });
}

void ECMTolvMenuLayer::onExit() {
  if (touchListener) Director::instance().eventDispatcher().remove(touchListener);
  touchListener = nullptr;
  ECMBaseLayer::onExit();
}

void ECMTolvMenuLayer::onTouchesBegan(std::vector<Touch*>& touches) {
  // Only the finger with id 0 turns pages. The start point is left alone during a slide.
  for (Touch* t : touches)
    if (t->id == 0 && !isEntering && !isButtonBusy && !isMoving) touchStart = t->location;
}

void ECMTolvMenuLayer::onTouchesMoved(std::vector<Touch*>& touches) {
  for (Touch* t : touches)
    if (t->id == 0 && !isEntering && !isButtonBusy) _pagedBy(t->location);
}

void ECMTolvMenuLayer::_flickedCheck(Vec2 point) {
  _pagedBy(point);
}

// Turns the page during the move, without waiting for the finger to lift. From x 200 to 120 counts
// as left, towards the next month, if 80 reaches kFlickDistance. Points below kBarBand belong to
// the bar and never turn a page. The result is also true at the end of the list, where nothing
// slides.
bool ECMTolvMenuLayer::_pagedBy(Vec2 p) {
  if (isMoving || std::fabs(p.x - touchStart.x) < kFlickDistance || p.y < kBarBand) return false;
  // Set before the move, because _moveLeft and _moveRight clear it again when there is no further
  // month.
  isMoving = true;
  if (p.x <= touchStart.x)
    _moveLeft();
  else
    _moveRight();
  // A finger that stays down has to travel the full distance again from here before the next page
  // turns.
  touchStart = p;
  return true;
}

// With months 0 to 4 and 2 showing: panel 1 is removed, 2 becomes the previous one, 3 the current
// one, and 4 is built as the next. The check against the last month also guarantees that nextPanel
// is not null.
void ECMTolvMenuLayer::_moveLeft() {
  int count = static_cast<int>(monthNumbers.size());
  if (currentMonthIndex >= count - 1) {
    isMoving = false;
    return;
  }
  ECMUtil::setLastSelectedQzMenuIndex(++currentMonthIndex);
  if (prevPanel) removeChild(prevPanel, true);
  // The order matters: the old current panel must be saved as prevPanel before currentPanel is
  // overwritten, and _createNext may replace nextPanel only after currentPanel has taken it over.
  prevPanel = currentPanel;
  reorderChild(prevPanel, kNeighbourZ);
  currentPanel = nextPanel;
  reorderChild(currentPanel, kPanelZ);
  _createNext();
  Vec2 vs = visibleSize();
  prevPanel->runAction(moveTo(kSlideSeconds, {kPeek - vs.x, 0}));
  // Both panels slide for the same time, but only the middle one reports the end, so _moveLater
  // runs once.
  currentPanel->runAction(sequence({moveTo(kSlideSeconds, {0, 0}), callFunc([this] { _moveLater(); })}));
}

// The mirror image of _moveLeft: the next panel is dropped, the other two shift over and a new
// previous one is built from the lowered index.
void ECMTolvMenuLayer::_moveRight() {
  if (currentMonthIndex < 1) {
    isMoving = false;
    return;
  }
  ECMUtil::setLastSelectedQzMenuIndex(--currentMonthIndex);
  if (nextPanel) removeChild(nextPanel, true);
  nextPanel = currentPanel;
  reorderChild(nextPanel, kNeighbourZ);
  currentPanel = prevPanel;
  reorderChild(currentPanel, kPanelZ);
  _createPrev();
  Vec2 vs = visibleSize();
  nextPanel->runAction(moveTo(kSlideSeconds, {vs.x - kPeek, 0}));
  currentPanel->runAction(sequence({moveTo(kSlideSeconds, {0, 0}), callFunc([this] { _moveLater(); })}));
}

void ECMTolvMenuLayer::_moveLater() {
  // The header and the stamp change only when the slide is over, though the index changed at its
  // start.
  _replaceHeader();
  isMoving = false;
}

int ECMTolvMenuLayer::_getPrevIndex() const {
  int count = static_cast<int>(monthNumbers.size());
  return currentMonthIndex == 0 ? count - 1 : currentMonthIndex - 1;
}

int ECMTolvMenuLayer::_getNextIndex() const {
  int count = static_cast<int>(monthNumbers.size());
  return currentMonthIndex == count - 1 ? 0 : currentMonthIndex + 1;
}

void ECMTolvMenuLayer::_btnAppCallback(Ref* sender) {
  auto* item = static_cast<Node*>(sender);
  // Only the month on screen, at rest, may start a content: an icon of a peeking or sliding panel
  // would stamp and start the slot of another month.
  Node* panel = item->getParent() ? item->getParent()->getParent() : nullptr;
  // Tested before acceptPress, so a tap that is turned down here does not leave the buttons
  // locked.
  if (isMoving || panel != currentPanel) return;
  if (!acceptPress()) return;
  selectedSlot = item->getTag();
  after(kLaterDelay, [this] { _btnAppCallbackLater(); });
}

void ECMTolvMenuLayer::_btnAppCallbackLater() {
  auto i = static_cast<std::size_t>(currentMonthIndex);
  auto slots = ECMUtil::getTolvBacknumber(monthNumbers[i]);
  if (selectedSlot < 0 || selectedSlot >= static_cast<int>(slots.size())) {
    isButtonBusy = false;
    return;
  }
  // The slot is turned into a content only now, after the delay, using the month then current. The
  // stamp goes under year and month, the content lookup under the month number alone.
  selectedGameName = slots[static_cast<std::size_t>(selectedSlot)];
  ECMUtil::addTolvBadge(yearMonths[i], selectedSlot);
  _goGameApp();
}

void ECMTolvMenuLayer::_goGameApp() {
  ECMUtil::setSelectedGameName(selectedGameName);
  addChild(ECMResourceDownloadLayer::create(
               selectedGameName, this, [this](Node* d, void* p) { _downloadComplete(d, p); }, nullptr,
               [this](Node* d, void* p) { _downloadCancel(d, p); }, nullptr),
           dialog_z::kDialog);
}

void ECMTolvMenuLayer::_downloadComplete(Node* dialog, void*) {
  // Keeps this layer alive to the end of the method, though the dialog and then the whole scene
  // are taken away in it.
  Ptr<Node> keep(this);
  // What starts is what the dialog fetched, whatever was selected since.
  if (auto* download = dynamic_cast<ECMResourceDownloadLayer*>(dialog))
    selectedGameName = download->getGameName();
  if (dialog) removeChild(dialog, true);
  _unLoadSounds();
  trackEvent("contents_start", selectedGameName);
  if (auto s = VSceneSwitchLayer::sceneWithSwitch(selectedGameName)) Director::instance().replaceScene(s);
}

void ECMTolvMenuLayer::_downloadCancel(Node* dialog, void*) {
  Ptr<Node> keep(this);
  if (dialog) removeChild(dialog, true);
  _unLoadSounds();
  if (auto s = VSceneSwitchLayer::sceneWithSwitch(7)) Director::instance().replaceScene(s);
}

void ECMTolvMenuLayer::_btnHelpCallback(Ref*) {
  if (!acceptPress()) return;
  after(kLaterDelay, [this] { _btnHelpCallbackLater(); });
}

void ECMTolvMenuLayer::_btnHelpCallbackLater() {
  // Both outcomes of the help dialog do the same thing: remove it and free the buttons.
  auto close = [this](Node* d, void* p) { _otherConfigClose(d, p); };
  addChild(ECMTolvMonthlyDetailDialogLayer::create(monthNumbers[static_cast<std::size_t>(currentMonthIndex)],
                                                   this, close, nullptr, close, nullptr),
           dialog_z::kDialog);
}

// The number lock comes first, and the parents' page opens only from its completion callback. The
// buttons stay locked through both; _otherConfigClose frees them when either is closed. Both hooks
// are optional, and where the lock or the page is lacking the buttons are freed at once.
void ECMTolvMenuLayer::_btnConfigCallback(Ref* sender) {
  if (!acceptPress()) return;
  if (static_cast<Node*>(sender)->getTag() == 1) trackEvent("ouchi", "");
  auto& pages = parentsPages();
  Ptr<Node> lock;
  if (pages.numberLock)
    lock = pages.numberLock(
        this,
        [this](Node* l, void*) {
          Ptr<Node> keep(this);
          if (l) removeChild(l, true);
          auto close = [this](Node* d, void* p) { _otherConfigClose(d, p); };
          Ptr<Node> page =
              parentsPages().ouchi ? parentsPages().ouchi(this, close, nullptr, close, nullptr) : nullptr;
          if (page)
            addChild(page, dialog_z::kPage);
          else
            isButtonBusy = false;
        },
        nullptr, [this](Node* l, void* p) { _otherConfigClose(l, p); }, nullptr);
  if (!lock) {
    isButtonBusy = false;
    return;
  }
  addChild(lock, dialog_z::kNumberLock);
}

void ECMTolvMenuLayer::_otherConfigClose(Node* dialog, void*) {
  // Accepts a null dialog, and frees the buttons in that case too.
  if (dialog) removeChild(dialog, true);
  isButtonBusy = false;
}

void ECMTolvMenuLayer::_preLoadSounds() {
  auto* sound = ECMSoundManager::instance();
  sound->preloadEffect(ecmSound(kButtonSound));
  sound->preloadBackgroundMusic(ecmSound(kMenuMusic));
}

void ECMTolvMenuLayer::_playTheme() {
  ECMSoundManager::instance()->playBackgroundMusic(ecmSound(kMenuMusic), true);
}
void ECMTolvMenuLayer::_stopTheme() {
  ECMSoundManager::instance()->stopBackgroundMusic();
}

void ECMTolvMenuLayer::_unLoadSounds() {
  // Everything is silenced first, and the button sound is unloaded only after that.
  _stopTheme();
  auto* sound = ECMSoundManager::instance();
  sound->stopAllEffects();
  sound->unloadEffect(ecmSound(kButtonSound));
}
