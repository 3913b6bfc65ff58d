// The shelves' scrolling list: a menu that lets every touch through to the scroll view behind it, and
// a scroll view that tells the menu when the touch has become a drag, so that a drag scrolls the list
// and never presses the button it began on.
#pragma once

#include <memory>
#include <vector>

#include "engine/menu.hpp"
#include "engine/scroll_view.hpp"

class ECMScrollMenu : public engine::Menu {
 public:
  static engine::Ptr<ECMScrollMenu> createWithArray(std::vector<engine::Ptr<engine::MenuItem>> items);
  bool initWithArray(std::vector<engine::Ptr<engine::MenuItem>> items);

  void setMenuInMoving() { isMenuInMoving = true; }
  bool menuInMoving() const { return isMenuInMoving; }
  // A menu with no scroll view behind it can tell a drag itself: a touch that has gone farther than this
  // from where it began presses nothing (0, the default, leaves it to the scroll view).
  void setDragDistance(float points) { dragDistance_ = points; }

  void onEnter() override;
  void onExit() override;

  virtual bool onTouchBegan(engine::Touch& touch);
  virtual void onTouchMoved(engine::Touch& touch);
  virtual void onTouchEnded(engine::Touch& touch);
  virtual void onTouchCancelled(engine::Touch& touch);

 private:
  engine::MenuItem* itemAt(engine::Vec2 world) const;
  bool isMenuInMoving = false;
  engine::Ptr<engine::MenuItem> selected_;
  int finger_ = -1;
  float dragDistance_ = 0;
  engine::Vec2 touchStart_;
  engine::TouchOneByOneListener* touchListener_ = nullptr;
};

class ECMScrollView : public engine::ScrollView {
 public:
  // A drag farther than this from where the touch began is no longer a press.
  static constexpr float kPressSlop = 5.0f;

  ECMScrollView();
  static engine::Ptr<ECMScrollView> create(engine::Ptr<ECMScrollMenu> menu);
  bool init(engine::Ptr<ECMScrollMenu> menu);

  void onEnter() override;
  void onExit() override;

  virtual bool onTouchBegan(engine::Touch& touch);
  virtual void onTouchMoved(engine::Touch& touch);

 private:
  engine::Vec2 touchStartInView;
  int finger_ = -1;
  engine::TouchOneByOneListener* watchListener_ = nullptr;
};
