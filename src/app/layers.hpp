// The common library's base layers, the splash that runs the app's start-up work, and the home layer
// every game's home button returns through.
#pragma once

#include "engine/scene.hpp"
#include "engine/sprite.hpp"

class VLayer : public engine::Layer {};

class VLayerColor : public engine::LayerColor {
 public:
  using engine::LayerColor::LayerColor;
};

class VSplashLayer : public VLayer {
 public:
  static constexpr const char* kLogoFile = "DefaultZup3rd.png";
  static constexpr float kLogoWait = 1.6f;
  static constexpr float kLogoFade = 0.5f;
  static constexpr const char* kLaunchCountKey = "ecm_kidou_kaisu";

  static engine::Ptr<engine::Scene> scene();
  bool init();
  void onEnterTransitionDidFinish() override;
  void onEnterCallback();
  // The start-up work, in its fixed order.
  static void appInit();
  engine::Sprite* logo() const { return logo_; }

 private:
  engine::Sprite* logo_ = nullptr;  // a child of the layer
};

class VHomeLayer : public VLayer {
 public:
  // The previous shelf, with the back key exiting the app again.
  static engine::Ptr<engine::Scene> scene();
  void onEnterLater() {}
};
