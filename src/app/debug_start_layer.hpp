// A plain scrolling list of every game-list entry for development: a tap on a row starts that content
// through the scene switch.
#pragma once

#include <string>

#include "app/layers.hpp"
#include "engine/scroll_view.hpp"

// Adds nothing to the engine's cell; it gives this list's rows a type of their own.
class VCustomTableViewCell : public engine::TableViewCell {};

class VDebugStartLayer : public VLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  // Used for the reported cell size, the cell's own size, its background and its label, so a
  // change here keeps the drawn row and its tap area together.
  static constexpr float kRowHeight = 100;
  static constexpr float kFontSize = 40;
  static constexpr const char* kFont = "Helvetica";
  static constexpr engine::Color3B kEvenRow{80, 80, 80};
  static constexpr engine::Color3B kOddRow{40, 40, 40};

  static engine::Ptr<engine::Scene> scene();
  bool init();
  static int getAppTotal();
  static std::string getAppNameWithIndex(int index);
  static void startApp(int index);

  engine::Size cellSizeForIndex(engine::TableView* table, long idx) override;
  engine::Ptr<engine::TableViewCell> cellAtIndex(engine::TableView* table, long idx) override;
  long numberOfCells(engine::TableView* table) override;
  void cellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  bool isTouched() const { return touched_; }
  engine::TableView* table() const { return table_; }

 private:
  // Turns true at the first tap on a row, and later taps are then ignored.
  bool touched_ = false;
  // Not owned: the table lives as a child of this layer, and the pointer is null until init() has
  // run.
  engine::TableView* table_ = nullptr;
};
