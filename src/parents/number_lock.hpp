// The parental gate: three shown digits above a ten-key pad. Only when the three are pressed in the
// shown order does the lock report "complete" to its opener; a wrong third digit shakes the panel and
// draws three new ones. Its close button, a tap outside the panel and the device back key report
// "close". The lock never removes itself: the opener's listeners do.
//
// Two looks share these rules: the small one (a 320-point panel) that the menu, the banner and the
// small news dialog open, and the large one (a 768-point panel) of the large news dialog.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "bridge/delegates.hpp"
#include "engine/menu.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"

using LockListener = std::function<void(engine::Node* lock, void* data)>;

class VNumberLockBase : public engine::Layer, public VDeviceBridgeBackKeyDelegate {
 public:
  // Where the pictures of one digit lie in the sheet, in sheet points from its top left.
  struct DigitCell {
    engine::Rect keyRect, keyPressedRect, enteredRect, targetRect;
  };
  // One look of the lock: its sheet, cells and where things stand.
  struct Style {
    const char* sheet;
    std::array<DigitCell, 10> cells;  // by digit
    engine::Rect panel, close, closePressed;
    bool keysOnPanel;      // keys and digits are children of the panel (else of the lock, around the centre)
    float panelScale = 1;  // the small sheet standing in for the large one is drawn larger, every piece
    engine::Vec2 key(int index) const;
    engine::Vec2 target(int k) const;
    engine::Vec2 entered(int k) const;
    engine::Vec2 closeAt() const;
  };
  static const Style& smallStyle();
  static const Style& largeStyle();
  // The large look with the small sheet, when the large sheet cannot be loaded: the small sheet's own
  // cells and layout, scaled to the large panel's size.
  static Style smallSheetAsLarge();

  static constexpr const char* kSound = "sounds/v_no_lock.mp3";
  static constexpr float kEnterWait = 0.5f;
  static constexpr float kSuccessWait = 0.3f;
  static constexpr float kShakeStep = 0.05f;

  ~VNumberLockBase() override;

  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void btnNumberCallback(engine::Ref* sender);
  void btnCloseCallback(engine::Ref* sender);
  void btnCompletedCallback();
  void dammyCallback(engine::Ref*) {}
  void backKeyCallback() override;
  void changeNumber();

  virtual engine::Ref* getCallbackTarget() const { return callbackTarget; }
  virtual void setCallbackTarget(engine::Ref* target) { callbackTarget = target; }
  virtual LockListener getCompleteEventListener() const { return completeEventListener; }
  virtual void setCompleteEventListener(LockListener l) { completeEventListener.swap(l); }
  virtual void* getCompletedData() const { return completedData; }
  virtual void setCompletedData(void* d) { completedData = d; }
  virtual LockListener getCloseEventListener() const { return closeEventListener; }
  virtual void setCloseEventListener(LockListener l) { closeEventListener.swap(l); }
  virtual void* getCloseData() const { return closeData; }
  virtual void setCloseData(void* d) { closeData = d; }

  // For tests and the driver: the digits to press now, the keys, and the panel.
  std::array<int, 3> targetDigits() const;
  engine::MenuItem* keyFor(int digit) const;
  engine::MenuItem* closeButton() const { return closeItem.get(); }
  engine::Sprite* panel() const { return panelSprite.get(); }
  const Style& style() const { return style_; }
  int enteredCount() const { return static_cast<int>(enteredDigits.size()); }

  bool isButtonBusy = false;
  bool isEntering = true;

 protected:
  bool initWithStyle(const Style& style);
  void onEnter2() { isEntering = false; }

  std::array<DigitCell, 10> digitCells{};
  engine::Ptr<engine::Sprite> panelSprite;
  std::vector<int> digitList;
  std::vector<int> enteredDigits;
  std::array<engine::Ptr<engine::Sprite>, 3> targetSprites;
  std::array<engine::Ptr<engine::Sprite>, 3> enteredSprites;
  engine::Ref* callbackTarget = nullptr;
  LockListener completeEventListener;
  void* completedData = nullptr;
  LockListener closeEventListener;
  void* closeData = nullptr;

 private:
  void setProtocol(engine::Ref* target, LockListener complete, void* cd, LockListener close, void* cld);
  engine::Node* digitParent() const;
  engine::Vec2 place(engine::Vec2 p) const;  // a style position in the digits' parent
  float artScale() const;                    // how large the large look's pieces are drawn
  engine::Ptr<engine::Sprite> cut(const engine::Rect& rect) const;

  Style style_{};
  float fit_ = 1;  // the large look, drawn smaller where its panel does not fit the visible area
  engine::Ptr<engine::Texture> sheet_;
  std::vector<engine::Ptr<engine::MenuItem>> keys_;
  engine::Ptr<engine::MenuItem> closeItem;

  template <class Lock>
  friend engine::Ptr<Lock> makeLock(engine::Ref*, LockListener, void*, LockListener, void*);
};

template <class Lock>
engine::Ptr<Lock> makeLock(engine::Ref* target, LockListener complete, void* cd, LockListener close,
                           void* cld) {
  auto lock = engine::make<Lock>();
  lock->setProtocol(target, std::move(complete), cd, std::move(close), cld);
  lock->init();
  return lock;
}

// Binds a member operation of the target as a listener; an empty operation gives an empty listener.
template <class T>
LockListener memberListener(T* target, void (T::*fn)(engine::Node*, void*)) {
  if (!target || !fn) return {};
  return [target, fn](engine::Node* lock, void* data) { (target->*fn)(lock, data); };
}

// The small lock, opened by the menu, the news banner and the small news dialog.
class VNumberLock3GeneLayer : public VNumberLockBase {
 public:
  static engine::Ptr<VNumberLock3GeneLayer> create(engine::Ref* target, LockListener complete,
                                                   void* completedData, LockListener close, void* closeData) {
    return makeLock<VNumberLock3GeneLayer>(target, std::move(complete), completedData, std::move(close),
                                           closeData);
  }
  template <class T>
  static engine::Ptr<VNumberLock3GeneLayer> create(T* target, void (T::*complete)(engine::Node*, void*),
                                                   void* completedData,
                                                   void (T::*close)(engine::Node*, void*), void* closeData) {
    return create(target, memberListener(target, complete), completedData, memberListener(target, close),
                  closeData);
  }
  virtual bool init() { return initWithStyle(smallStyle()); }
};

// The large lock of the large news dialog; it falls back to the small sheet when the large one is missing.
class VNumberLockLayer : public VNumberLockBase {
 public:
  static engine::Ptr<VNumberLockLayer> create(engine::Ref* target, const LockListener& complete,
                                              void* completedData, const LockListener& close,
                                              void* closeData) {
    return makeLock<VNumberLockLayer>(target, complete, completedData, close, closeData);
  }
  template <class T>
  static engine::Ptr<VNumberLockLayer> create(T* target, void (T::*complete)(engine::Node*, void*),
                                              void* completedData, void (T::*close)(engine::Node*, void*),
                                              void* closeData) {
    return create(target, memberListener(target, complete), completedData, memberListener(target, close),
                  closeData);
  }
  virtual bool init();
  const std::string& getSheetPath() const { return sheetPath; }
  // A sprite of one cell of the file, placed at the position.
  engine::Ptr<engine::Sprite> _createSprite(const std::string& file, const engine::Rect& rect,
                                            engine::Vec2 position) const;

 private:
  std::string sheetPath;
};
