// The letter selection: the capitals or the small letters as a grid of buttons. At level 0 a tab
// switches between the two cases; at the other levels only the level's group can be tapped.
#pragma once

#include <array>
#include <vector>

#include "games/eta/game.hpp"
#include "games/eta/stars.hpp"

class _eta_sl_Lumeko : public engine::Sprite {
 public:
  ~_eta_sl_Lumeko() override { stopAllActions(); }
  static engine::Ptr<_eta_sl_Lumeko> createLumeko(engine::Ptr<engine::Texture> texture, engine::Rect rect);
  void startYurayura();
};

class ETASelectLayer : public ETABaseLayer {
 public:
  ~ETASelectLayer() override;
  // Null when the screen's pictures are missing.
  static engine::Ptr<engine::Scene> sceneWith(int level, int isSmall);

  bool init() override;
  bool _initWith(int level, int isSmall);
  void onEnterTransitionDidFinish() override;
  void _preLoadSounds() override;
  void _unLoadSounds() override;
  void _playTheme() override;
  void _stopTheme() override;

  void _btnBackCallback(engine::Ref*);
  void _btnSmallCallback(engine::Ref*);
  void _btnBigCallback(engine::Ref*);
  void _btnMojiCallback(engine::Ref* item);
  void _btnBackCallbackLater();
  void _btnSmallCallbackLater();
  void _btnBigCallbackLater();
  // The letter code rides in the second argument.
  void _btnMojiCallbackLater(engine::Ref* item, void* code);
  engine::Ptr<_eta_mj_BackgroundStar> _createBackgroundStar(engine::Vec2 position);

  int level() const { return level_; }
  int isSmall() const { return isSmall_; }
  // The button of a letter code of the screen's case; null for another case.
  engine::MenuItem* letterButton(int code) const;
  engine::Menu* tabMenu() const { return tabMenu_; }

 protected:
  void stayAfterFailedLeave() override;

 private:
  void _switchCase(int isSmall);

  int level_ = 0, isSmall_ = 0;
  _eta_sl_Lumeko* mascot_ = nullptr;
  // small-mode left, capitals-mode right, capitals-mode left, small-mode right
  std::array<engine::Sprite*, 4> tabHalves_{};
  engine::Menu* tabMenu_ = nullptr;
  std::vector<engine::MenuItem*> letters_;
  engine::Ptr<engine::SpriteBatchNode> starBatch_;
  // The sheet of the header, the tabs and the letter buttons: read once for both steps of the build.
  engine::Ptr<engine::Texture> items_;
};
