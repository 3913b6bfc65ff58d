// The title screen: title picture, logo, version and a start button that stays hidden until the terms
// of use have been accepted once in a native dialog; then on to the main menu.
#pragma once

#include "bridge/delegates.hpp"
#include "shell/base_layer.hpp"

class ECMTitleLayer : public ECMBaseLayer, public VDeviceBridgeDialogDelegate {
 public:
  static constexpr int kTermsDialogTag = 5512;
  static constexpr const char* kTermsKey = "jux_ver3_eula";

  static engine::Ptr<engine::Scene> scene();
  static engine::Ptr<ECMTitleLayer> create();

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;
  void _preLoadSounds() override;
  void _unLoadSounds() override;
  void _playTheme() override;
  void _stopTheme() override;
  void dialogButtonCallback(int tag, int buttonIndex) override;

  void _agreeKiyaku(bool agreed);
  void _btnStartCallback(engine::Ref* sender);
  engine::Node* getStartMenu() const { return startMenu; }
  // Where the start button lies, in world points.
  engine::Rect startButtonArea() const;

 private:
  void _onEnterLater();
  void _onEnterLater2();
  void _showKiyaku();
  void _btnStartCallbackLater();
  void _becomeReady();

  engine::Node* startMenu = nullptr;
};
