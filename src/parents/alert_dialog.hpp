// The play-time alert: a picture that grows out of the middle of the screen to tell the child that the
// play time a parent chose is used up. After it has grown, any tap closes it.
#pragma once

#include "shell/base_dialog.hpp"

class ECMAlertDialogLayer : public ECMBaseDialogLayer {
 public:
  static constexpr float kPopSeconds = 0.2f;

  static engine::Ptr<ECMAlertDialogLayer> create(engine::Node* parent, DialogListener complete,
                                                 void* completedData, DialogListener close, void* closeData);

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;

  void _onEnterTransitionDidFinish2() { isEntering = false; }
  // A closing step with a shrinking picture and the button sound; the alert itself closes at once.
  void _onBtnClose(engine::Ref* sender);
  void _onBtnCloseLater() { closeCallback(); }

  engine::Layer* content() const { return contentLayer.get(); }

 private:
  engine::Ptr<engine::Layer> contentLayer;
};
