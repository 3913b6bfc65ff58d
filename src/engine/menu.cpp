/*
 * Follows one finger over a menu's items and runs the callback of the item it lifts from. The menu
 * registers a touch listener when it enters the scene and removes it when it leaves; in between,
 * `finger_` and `active_` hold the touch being followed and the item under it. The listener drives
 * items only through selected(), unselected() and activate(), and the item classes override these
 * to swap pictures or pass the state on to a sub-item.
 */
#include "engine/menu.hpp"

#include "engine/director.hpp"
#include "engine/sprite.hpp"

namespace engine {

MenuItem::MenuItem() {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
}

Ptr<MenuItem> MenuItem::createInvisible(Size size, Callback cb) {
  auto item = make<MenuItem>();
  item->setContentSize(size);
  item->callback_ = std::move(cb);
  return item;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  Ptr<MenuItem> keep(this);  // the callback may remove the item or its menu
  // Called through a copy, because the callback may call setCallback() on this item and so replace
  // the function while it runs.
  auto cb = callback_;
  cb(this);
}

// Uses position, anchor and unscaled size only; scale and rotation do not count. An item of 100 by
// 40 at (200, 100) with an anchor offset of (50, 20) gives the rectangle from (150, 80).
Rect MenuItem::rect() const {
  Vec2 ap = getAnchorPointInPoints();
  return {position_.x - ap.x, position_.y - ap.y, size_.width, size_.height};
}

Ptr<MenuItemSprite> MenuItemSprite::create(Ptr<Node> normal, Ptr<Node> pressed, Ptr<Node> disabled,
                                           Callback cb) {
  auto item = make<MenuItemSprite>();
  item->setNormalImage(normal);
  item->setSelectedImage(pressed);
  item->setDisabledImage(disabled);
  item->callback_ = std::move(cb);
  return item;
}

// The old picture is detached before the new one is added, so passing the same node again works:
// addChild ignores a node that still has a parent. The item's size, and with it the touch area,
// follows the normal picture alone; a null picture leaves the size as it was.
void MenuItemSprite::setNormalImage(Ptr<Node> n) {
  if (normal_) removeChild(normal_.get());
  normal_ = n;
  if (n) {
    n->setAnchorPoint({0, 0});
    n->setPosition(0, 0);
    addChild(n);
    setContentSize(n->getContentSize());
  }
  updateImages();
}
void MenuItemSprite::setSelectedImage(Ptr<Node> n) {
  if (pressed_) removeChild(pressed_.get());
  pressed_ = n;
  if (n) {
    n->setAnchorPoint({0, 0});
    n->setPosition(0, 0);
    addChild(n);
  }
  updateImages();
}
void MenuItemSprite::setDisabledImage(Ptr<Node> n) {
  if (disabled_) removeChild(disabled_.get());
  disabled_ = n;
  if (n) {
    n->setAnchorPoint({0, 0});
    n->setPosition(0, 0);
    addChild(n);
  }
  updateImages();
}

void MenuItemSprite::updateImages() {
  // Show exactly one picture: disabled, pressed or normal, falling back to normal when one is absent.
  Node* shown = normal_.get();
  // The pressed picture needs an enabled item, so one disabled in mid-press without a disabled
  // picture shows the normal one.
  if (!enabled_ && disabled_)
    shown = disabled_.get();
  else if (enabled_ && selected_ && pressed_)
    shown = pressed_.get();
  for (Node* n : {normal_.get(), pressed_.get(), disabled_.get()})
    if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  updateImages();
}
void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImages();
}
void MenuItemSprite::setEnabled(bool on) {
  MenuItem::setEnabled(on);
  updateImages();
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                         const std::string& disabled, Callback cb) {
  auto item = make<MenuItemImage>();
  item->setNormalImage(normal.empty() ? nullptr : Ptr<Node>(Sprite::create(normal)));
  item->setSelectedImage(pressed.empty() ? nullptr : Ptr<Node>(Sprite::create(pressed)));
  item->setDisabledImage(disabled.empty() ? nullptr : Ptr<Node>(Sprite::create(disabled)));
  item->callback_ = std::move(cb);
  return item;
}

// `label` must not be null. The item takes its size from the label here, so text, font and box
// should be settled first.
Ptr<MenuItemLabel> MenuItemLabel::create(Ptr<Label> label, Callback cb) {
  auto item = make<MenuItemLabel>();
  item->label_ = label;
  label->setAnchorPoint({0, 0});
  label->setPosition(0, 0);
  item->addChild(label);
  item->setContentSize(label->getContentSize());
  item->callback_ = std::move(cb);
  return item;
}

Ptr<MenuItemToggle> MenuItemToggle::create(std::vector<Ptr<MenuItem>> items, Callback cb) {
  auto t = make<MenuItemToggle>();
  for (auto& i : items) t->addSubItem(i);
  t->callback_ = std::move(cb);
  t->setSelectedIndex(0);
  return t;
}

void MenuItemToggle::addSubItem(Ptr<MenuItem> item) {
  if (!item) return;
  items_.push_back(item);
  if (items_.size() == 1) setSelectedIndex(0);
}

// Only the chosen sub-item is a child of the toggle; the others live in `items_` alone. An index
// out of range changes nothing, and the callback is not called.
void MenuItemToggle::setSelectedIndex(std::size_t i) {
  if (i >= items_.size()) return;
  // Removed without cleanup, so the sub-item keeps its actions and scheduled calls for its next
  // turn. It must go before the add below, even when the same index is chosen again, or addChild
  // would ignore it.
  if (Node* old = getChildByTag(kCurrentItemTag)) removeChild(old, false);
  index_ = i;
  Ptr<MenuItem> item = items_[i];
  item->setAnchorPoint({0, 0});
  item->setPosition(0, 0);
  addChild(item, 0, kCurrentItemTag);
  setContentSize(item->getContentSize());
}

void MenuItemToggle::activate() {
  if (!enabled_ || items_.empty()) return;
  // Advances before the callback runs, so the callback reads the new index. With three sub-items,
  // index 2 goes to (2 + 1) % 3 = 0.
  setSelectedIndex((index_ + 1) % items_.size());
  MenuItem::activate();
}
void MenuItemToggle::selected() {
  MenuItem::selected();
  if (auto* i = getSelectedItem()) i->selected();
}
void MenuItemToggle::unselected() {
  MenuItem::unselected();
  if (auto* i = getSelectedItem()) i->unselected();
}
void MenuItemToggle::setEnabled(bool on) {
  MenuItem::setEnabled(on);
  // Hidden sub-items get the state too, so each one is right when its turn comes.
  for (auto& i : items_) i->setEnabled(on);
}

// Since the anchor is ignored for placement, the menu's origin lies at the middle of the window:
// in a window of 960 by 640 it is at (480, 320), and an item at (0, 0) appears in the centre.
Menu::Menu() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  Size win = Director::instance().getWinSize();
  setContentSize(win);
  setPosition(win.width / 2, win.height / 2);
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
}

Ptr<Menu> Menu::create(std::vector<Ptr<MenuItem>> items) {
  auto m = make<Menu>();
  for (auto& i : items) m->addChild(i);
  return m;
}

void Menu::addChild(Ptr<Node> child, int z, int tag) {
  Node::addChild(std::move(child), z, tag);
}

// The reverse walk finds the front-most item only when `children_` is sorted, which is why
// onTouchBegan calls sortChildren() first. Children that are not menu items may be added but are
// passed over.
MenuItem* Menu::itemAt(Vec2 world) const {
  // Front-most first: the reverse of the draw order.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(it->get());
    if (item && item->isVisible() && item->isEnabled() && item->hitTest(world)) return item;
  }
  return nullptr;
}

namespace {
// An item's or menu's own flag says nothing of its ancestors, while drawing stops at a hidden one;
// the whole chain has to be checked.
bool visibleUpTo(const Node* n) {
  for (; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}
}  // namespace

void Menu::onEnter() {
  Node::onEnter();
  if (listener_) return;
  auto l = std::make_shared<TouchOneByOneListener>();
  l->swallowTouches = swallow_;
  l->onTouchBegan = [this](Touch& t) {
    // A touch is declined while another finger is being followed; -1 in `finger_` means none.
    if (!enabled_ || !visibleUpTo(this) || finger_ >= 0) return false;
    sortChildren();
    MenuItem* item = itemAt(t.location);
    if (!item) return false;
    finger_ = t.id;
    active_ = item;
    item->selected();
    return true;
  };
  l->onTouchMoved = [this](Touch& t) {
    MenuItem* item = itemAt(t.location);
    // Still on the same item, or still on none: nothing to change. Otherwise the pressed state
    // moves along with the finger.
    if (item == active_.get()) return;
    if (active_) active_->unselected();
    active_ = item;
    if (active_) active_->selected();
  };
  l->onTouchEnded = [this](Touch&) {
    Ptr<Menu> keep(this);
    // The state is cleared before activate(), because the callback may remove the menu and so run
    // onExit(). The local pointers keep menu and item alive until the call returns.
    finger_ = -1;
    Ptr<MenuItem> item = std::move(active_);
    active_ = nullptr;
    if (item) {
      item->unselected();
      item->activate();
    }
  };
  l->onTouchCancelled = [this](Touch&) {
    finger_ = -1;
    if (active_) active_->unselected();
    active_ = nullptr;
  };
  listener_ = static_cast<TouchOneByOneListener*>(
      Director::instance().eventDispatcher().addWithSceneGraphPriority(l, this));
}

// The listener's functions hold a plain `this`, so it is removed here. Resetting `finger_` matters
// for a menu that leaves in mid-touch: with the old id kept, it would decline touches after
// entering again.
void Menu::onExit() {
  if (listener_) {
    Director::instance().eventDispatcher().remove(listener_);
    listener_ = nullptr;
  }
  if (active_) active_->unselected();
  active_ = nullptr;
  finger_ = -1;
  Node::onExit();
}

void Menu::setSwallowTouches(bool swallow) {
  swallow_ = swallow;
  if (listener_) listener_->swallowTouches = swallow;
}

// Stacks the children downwards in their current order, centred on y = 0; they are placed by their
// middle, which fits the items' default anchor. Heights 40, 20 and 40 with padding 5 total 110, so
// y starts at 55 and the centres fall at 35, 0 and -35. Starting at -padding cancels the gap after
// the last child.
void Menu::alignItemsVertically(float padding) {
  float height = -padding;
  for (auto& c : children_) height += c->getContentSize().height * c->getScaleY() + padding;
  float y = height / 2;
  for (auto& c : children_) {
    float h = c->getContentSize().height * c->getScaleY();
    c->setPosition(0, y - h / 2);
    y -= h + padding;
  }
}

// The same from left to right: widths 100 and 60 with padding 10 total 170, so x starts at -85 and
// the centres fall at -35 and 55.
void Menu::alignItemsHorizontally(float padding) {
  float width = -padding;
  for (auto& c : children_) width += c->getContentSize().width * c->getScaleX() + padding;
  float x = -width / 2;
  for (auto& c : children_) {
    float w = c->getContentSize().width * c->getScaleX();
    c->setPosition(x + w / 2, 0);
    x += w + padding;
  }
}

}  // namespace engine
