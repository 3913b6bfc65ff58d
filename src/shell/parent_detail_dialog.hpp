// The game-family information dialog of the shelves: one picture for the family and a close button.
#pragma once

#include <string>

#include "shell/base_dialog.hpp"

// Holds the family name that selects both the picture and the tracked view name. Open it through
// create, which sets the name and the opener's listeners before init builds the card.
class ECMParentDetailDialogLayer : public ECMBaseDialogLayer {
 public:
  static engine::Ptr<ECMParentDetailDialogLayer> create(const std::string& family, engine::Node* target,
                                                        DialogListener complete, void* completeData,
                                                        DialogListener close, void* closeData);
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  virtual std::string getParentGameName() const { return parentGameName; }
  // Changing the name after init leaves the picture as it was; only the tracked view name would
  // follow.
  virtual void setParentGameName(std::string name) { parentGameName = std::move(name); }

  void _onBtnClose(engine::Ref* sender);

 private:
  void _onEnterTransitionDidFinish2();
  void _onBtnCloseLater();

  std::string parentGameName;
  // A plain pointer that holds no reference; null until init has built the card.
  engine::Node* contentLayer = nullptr;
};
