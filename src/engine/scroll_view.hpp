// A window onto a larger container that a finger drags, clipped to the window; and the table view,
// a scroll view of cells that a data source supplies.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/events.hpp"
#include "engine/node.hpp"

namespace engine {

enum class ScrollDirection { Horizontal, Vertical, Both };

class ScrollView : public Node {
 public:
  ScrollView(Size viewSize, Ptr<Node> container);
  static Ptr<ScrollView> create(Size viewSize, Ptr<Node> container = nullptr) {
    return make<ScrollView>(viewSize, std::move(container));
  }
  Node* getContainer() const { return container_.get(); }
  void setContainer(Ptr<Node> container);
  void setViewSize(Size s);
  Size getViewSize() const { return viewSize_; }
  void setDirection(ScrollDirection d) { direction_ = d; }
  ScrollDirection getDirection() const { return direction_; }
  void setBounceable(bool b) { bounceable_ = b; }
  void setClippingToBounds(bool c) { clipping_ = c; }
  void setTouchEnabled(bool on) { touchEnabled_ = on; }
  bool isDragging() const { return dragging_; }
  bool isTouchMoved() const { return moved_; }
  // Container offset: where the container's origin sits in the view.
  void setContentOffset(Vec2 offset, bool animated = false);
  void setContentOffsetInDuration(Vec2 offset, float seconds);
  Vec2 getContentOffset() const;
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const;
  std::function<void(ScrollView*)> onScroll;

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void visit(RenderContext& ctx, const Affine& parentToWorld, bool parentDirty) override;

 protected:
  // A touch that ended where it began, without dragging.
  virtual void tapped(Vec2) {}
  Vec2 clampOffset(Vec2 o) const;
  Size viewSize_;
  Ptr<Node> container_;
  ScrollDirection direction_ = ScrollDirection::Both;
  bool bounceable_ = true, clipping_ = true, touchEnabled_ = true, dragging_ = false, moved_ = false;
  Vec2 velocity_;        // points a 60th of a second
  Vec2 movedSinceStep_;  // how far the finger has dragged the content since the last step
  // The last steps of a drag, newest first: how long each was and how far the finger went in it.
  struct DragStep {
    float seconds = 0;
    Vec2 moved;
  };
  std::array<DragStep, 8> recent_{};
  int finger_ = -1;
  TouchOneByOneListener* listener_ = nullptr;
};

class TableView;

class TableViewCell : public Node {
 public:
  static Ptr<TableViewCell> create() { return make<TableViewCell>(); }
  long getIdx() const { return idx_; }
  void setIdx(long i) { idx_ = i; }

 private:
  long idx_ = -1;
};

struct TableViewDataSource {
  virtual ~TableViewDataSource() = default;
  virtual Size cellSizeForIndex(TableView* table, long idx) = 0;
  virtual Ptr<TableViewCell> cellAtIndex(TableView* table, long idx) = 0;
  virtual long numberOfCells(TableView* table) = 0;
};

struct TableViewDelegate {
  virtual ~TableViewDelegate() = default;
  virtual void cellTouched(TableView* table, TableViewCell* cell) = 0;
};

class TableView : public ScrollView {
 public:
  explicit TableView(Size viewSize);
  static Ptr<TableView> create(TableViewDataSource* source, Size viewSize);
  void setDataSource(TableViewDataSource* s) { source_ = s; }
  void setDelegate(TableViewDelegate* d) { delegate_ = d; }
  // Vertical tables fill from the top down.
  void reloadData();
  TableViewCell* cellAtIndex(long idx) const;
  Ptr<TableViewCell> dequeueCell();

 private:
  void tapped(Vec2 world) override;
  std::vector<Ptr<TableViewCell>> cells_, free_;
  TableViewDataSource* source_ = nullptr;
  TableViewDelegate* delegate_ = nullptr;
  std::vector<float> offsets_;
};

}  // namespace engine
