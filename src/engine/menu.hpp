// Buttons: a menu follows one finger over its items; an item shows its pressed picture while the
// finger is on it and acts when the finger lifts there.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/events.hpp"
#include "engine/label.hpp"
#include "engine/node.hpp"

namespace engine {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(MenuItem*)>;
  MenuItem();
  // An item with no picture: a tappable rectangle of the given size.
  static Ptr<MenuItem> createInvisible(Size size, Callback cb);
  virtual void activate();
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  virtual void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }
  void setCallback(Callback cb) { callback_ = std::move(cb); }
  Rect rect() const;  // in the menu's space

 protected:
  Callback callback_;
  bool enabled_ = true, selected_ = false;
};

// Two or three pictures: normal, pressed and (optionally) disabled.
class MenuItemSprite : public MenuItem {
 public:
  static Ptr<MenuItemSprite> create(Ptr<Node> normal, Ptr<Node> pressed, Ptr<Node> disabled, Callback cb);
  static Ptr<MenuItemSprite> create(Ptr<Node> normal, Ptr<Node> pressed, Callback cb) {
    return create(std::move(normal), std::move(pressed), nullptr, std::move(cb));
  }
  void selected() override;
  void unselected() override;
  void setEnabled(bool on) override;
  void setNormalImage(Ptr<Node> n);
  void setSelectedImage(Ptr<Node> n);
  void setDisabledImage(Ptr<Node> n);
  Node* getNormalImage() const { return normal_.get(); }
  Node* getSelectedImage() const { return pressed_.get(); }
  Node* getDisabledImage() const { return disabled_.get(); }

 protected:
  void updateImages();
  Ptr<Node> normal_, pressed_, disabled_;
};

class MenuItemImage : public MenuItemSprite {
 public:
  // Null pictures that are missing are recorded; the item still exists with what could be loaded.
  static Ptr<MenuItemImage> create(const std::string& normal, const std::string& pressed,
                                   const std::string& disabled, Callback cb);
  static Ptr<MenuItemImage> create(const std::string& normal, const std::string& pressed, Callback cb) {
    return create(normal, pressed, "", std::move(cb));
  }
};

class MenuItemLabel : public MenuItem {
 public:
  static Ptr<MenuItemLabel> create(Ptr<Label> label, Callback cb);
  Label* label() const { return label_.get(); }

 private:
  Ptr<Label> label_;
};

// Cycles through its sub-items on each tap; the selected index says which one shows.
class MenuItemToggle : public MenuItem {
 public:
  static Ptr<MenuItemToggle> create(std::vector<Ptr<MenuItem>> items, Callback cb);
  void activate() override;
  void selected() override;
  void unselected() override;
  void setEnabled(bool on) override;
  void setSelectedIndex(std::size_t i);
  std::size_t getSelectedIndex() const { return index_; }
  MenuItem* getSelectedItem() const { return items_.empty() ? nullptr : items_[index_].get(); }
  void addSubItem(Ptr<MenuItem> item);

 private:
  static constexpr int kCurrentItemTag = 0xC0FFEE;
  std::vector<Ptr<MenuItem>> items_;
  std::size_t index_ = 0;
};

class Menu : public Node {
 public:
  Menu();
  static Ptr<Menu> create(std::vector<Ptr<MenuItem>> items = {});
  void addChild(Ptr<Node> child, int z, int tag) override;
  using Node::addChild;
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  // Whether a touch the menu takes is kept from the nodes behind it (it is by default).
  void setSwallowTouches(bool swallow);
  bool swallowsTouches() const { return swallow_; }
  void alignItemsVertically(float padding = 5);
  void alignItemsHorizontally(float padding = 5);
  void onEnter() override;
  void onExit() override;

 private:
  MenuItem* itemAt(Vec2 world) const;
  TouchOneByOneListener* listener_ = nullptr;
  Ptr<MenuItem> active_;
  bool enabled_ = true, swallow_ = true;
  int finger_ = -1;
};

}  // namespace engine
