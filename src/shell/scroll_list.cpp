/*
 * Lets a list of buttons be scrolled and pressed with the same finger. The menu highlights the
 * item under the finger and activates it on lifting, while the view around it watches the same
 * touch and measures how far it has gone. Past the view's limit it sets the menu's moving flag,
 * which turns the press into a drag that activates nothing. Both listeners are added in onEnter
 * and removed in onExit, and each follows one finger at a time, with finger_ at -1 when there is
 * none.
 */
#include "shell/scroll_list.hpp"

#include "engine/director.hpp"

using namespace engine;

namespace {
// A node's own flag is not enough: a visible menu inside a hidden parent must not take touches.
bool visibleUpTo(const Node* n) {
  for (; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}
}  // namespace

Ptr<ECMScrollMenu> ECMScrollMenu::createWithArray(std::vector<Ptr<MenuItem>> items) {
  auto menu = make<ECMScrollMenu>();
  if (!menu->initWithArray(std::move(items))) return nullptr;
  return menu;
}

bool ECMScrollMenu::initWithArray(std::vector<Ptr<MenuItem>> items) {
  setEnabled(true);
  Size win = Director::instance().getWinSize();
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(win);
  setPosition(win.width / 2, win.height / 2);
  int z = 0;
  // Later items get a higher z and so lie on top; null entries are skipped and use up no z.
  for (auto& item : items)
    if (item) addChild(item, z++);
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

MenuItem* ECMScrollMenu::itemAt(Vec2 world) const {
  // Walks from the last child back, so where items overlap the topmost one wins. This relies on
  // the children being in drawing order, which onTouchBegan ensures by sorting first.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(it->get());
    if (item && item->isVisible() && item->isEnabled() && item->hitTest(world)) return item;
  }
  return nullptr;
}

void ECMScrollMenu::onEnter() {
  // The engine menu's own listener swallows; this one lets the scroll view hear every touch too.
  Node::onEnter();
  // Entering again without an exit keeps the listener already registered instead of adding a
  // second.
  if (touchListener_) return;
  auto l = std::make_shared<TouchOneByOneListener>();
  l->swallowTouches = false;
  l->onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
  l->onTouchMoved = [this](Touch& t) { onTouchMoved(t); };
  l->onTouchEnded = [this](Touch& t) { onTouchEnded(t); };
  l->onTouchCancelled = [this](Touch& t) { onTouchCancelled(t); };
  touchListener_ = static_cast<TouchOneByOneListener*>(
      Director::instance().eventDispatcher().addWithSceneGraphPriority(l, this));
}

void ECMScrollMenu::onExit() {
  // The listener's callbacks capture this menu by plain pointer, so it is taken out before the
  // menu can go away. A button still held is released too.
  if (touchListener_) Director::instance().eventDispatcher().remove(touchListener_);
  touchListener_ = nullptr;
  if (selected_) selected_->unselected();
  selected_ = nullptr;
  finger_ = -1;
  Node::onExit();
}

bool ECMScrollMenu::onTouchBegan(Touch& t) {
  isMenuInMoving = false;
  if (!isEnabled() || !visibleUpTo(this) || finger_ >= 0) return false;
  sortChildren();
  MenuItem* item = itemAt(t.location);
  if (!item) return false;
  finger_ = t.id;
  touchStart_ = t.location;
  selected_ = item;
  item->selected();
  return true;
}

void ECMScrollMenu::onTouchMoved(Touch& t) {
  // A distance of 0 turns this check off and leaves drags to the view. With a distance of 10, a
  // move of (6, 8) is exactly 10 long and still a press, while (6, 9) is a drag.
  if (dragDistance_ > 0 && (t.location - touchStart_).length() > dragDistance_) isMenuInMoving = true;
  if (isMenuInMoving) {
    // A drag: no button shows pressed under the finger, and none acts when it lifts.
    if (selected_) selected_->unselected();
    selected_ = nullptr;
    return;
  }
  // Sliding onto another button moves the highlight there; sliding off all of them leaves none
  // selected, so lifting does nothing.
  MenuItem* item = itemAt(t.location);
  if (item == selected_.get()) return;
  if (selected_) selected_->unselected();
  selected_ = item;
  if (selected_) selected_->selected();
}

void ECMScrollMenu::onTouchEnded(Touch& t) {
  if (isMenuInMoving) {
    onTouchCancelled(t);
    return;
  }
  // The button's action may remove this menu from its scene; this reference keeps it alive until
  // the call is over.
  Ptr<ECMScrollMenu> keep(this);
  finger_ = -1;
  // Taken out of the member before activate, so the action finds the menu with no finger and no
  // selection.
  Ptr<MenuItem> item = std::move(selected_);
  selected_ = nullptr;
  if (item) {
    item->unselected();
    item->activate();
  }
}

void ECMScrollMenu::onTouchCancelled(Touch&) {
  finger_ = -1;
  if (selected_) selected_->unselected();
  selected_ = nullptr;
}

ECMScrollView::ECMScrollView() : ScrollView({0, 0}, nullptr) {}

Ptr<ECMScrollView> ECMScrollView::create(Ptr<ECMScrollMenu> menu) {
  auto view = make<ECMScrollView>();
  if (!view->init(std::move(menu))) return nullptr;
  return view;
}

bool ECMScrollView::init(Ptr<ECMScrollMenu> menu) {
  if (!menu) return false;
  setClippingToBounds(true);
  getContainer()->setContentSize(menu->getContentSize());
  // The name has to match the one onTouchMoved looks up; otherwise drags would no longer cancel
  // presses.
  getContainer()->addChild(menu, 1, "menu");
  return true;
}

void ECMScrollView::onEnter() {
  ScrollView::onEnter();
  if (watchListener_) return;
  // A second, silent listener of this view: it only watches how far the finger has gone.
  auto l = std::make_shared<TouchOneByOneListener>();
  l->onTouchBegan = [this](Touch& t) { return onTouchBegan(t); };
  l->onTouchMoved = [this](Touch& t) { onTouchMoved(t); };
  l->onTouchEnded = [this](Touch&) { finger_ = -1; };
  l->onTouchCancelled = [this](Touch&) { finger_ = -1; };
  watchListener_ = static_cast<TouchOneByOneListener*>(
      Director::instance().eventDispatcher().addWithSceneGraphPriority(l, this));
}

void ECMScrollView::onExit() {
  if (watchListener_) Director::instance().eventDispatcher().remove(watchListener_);
  watchListener_ = nullptr;
  finger_ = -1;
  ScrollView::onExit();
}

bool ECMScrollView::onTouchBegan(Touch& t) {
  // Touches starting outside the view, or a second finger, are not watched.
  if (!visibleUpTo(this) || finger_ >= 0 || !hitTest(t.location)) return false;
  finger_ = t.id;
  touchStartInView = t.location;
  return true;
}

void ECMScrollView::onTouchMoved(Touch& t) {
  if (t.id != finger_) return;
  // Measured straight from where the touch began, not along its path. Coming back to the start
  // does not undo a drag, because the menu's flag stays set until a touch begins again.
  if ((t.location - touchStartInView).length() > kPressSlop)
    if (auto* menu = dynamic_cast<ECMScrollMenu*>(getContainer()->getChildByName("menu")))
      menu->setMenuInMoving();
}
