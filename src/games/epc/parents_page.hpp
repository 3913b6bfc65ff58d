// The colour-and-item game's page for parents: one information picture under a header, and a close button
// that fades back to the top screen.
#pragma once

#include "bridge/delegates.hpp"
#include "engine/scene.hpp"

class EPCOuchiLayer : public engine::Layer, public VDeviceBridgeBackKeyDelegate {
 public:
  static engine::Ptr<engine::Scene> scene();
  static engine::Ptr<EPCOuchiLayer> create();

  bool init();
  void onEnterTransitionDidFinish() override;
  void btnReturnCallback(engine::Ref*);
  void btnReturnCallback2();
  void backKeyCallback() override;

  bool isButtonBusy = false;
  bool isEntering = true;

 private:
  engine::Size visibleSize_;
};
