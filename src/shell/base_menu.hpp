// The base of the screens a child moves between (the main menu and the shelves): the parents' button
// bar along the bottom, each button behind the number lock, and the play-time alert on every entry
// once the play time is over.
#pragma once

#include "shell/base_layer.hpp"

class ECMBaseMenuLayer : public ECMBaseLayer {
 public:
  enum PageCode { kOuchi = 1, kNews = 2, kSettings = 3 };

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;

  void _btnConfigCallback(engine::Ref* sender);
  void _btnNBLOK(engine::Node* lock, void* data);
  void _btnNBLNG(engine::Node* lock, void* data);
  void _otherConfigClose(engine::Node* page, void* data);
  void _settingClose(engine::Node* page, void* data);
  void _alertClose(engine::Node* alert, void* data);

  bool isThemeContinuing = false;

 protected:
  void removeAndIdle(engine::Node* node);
};

inline constexpr const char* kMenuMusic = "ecm_bgm_menu.mp3";
