// The game's first screen for one greeting pattern: a short opening (jingle, the title dropping in and
// shrinking into place, the spoken title and caption), then the pattern's stories to choose from, home,
// the grown-ups' page and the music and scoring panel.
#pragma once

#include <array>

#include "games/egr/game.hpp"

class EGRTitleCreditLayer : public EGRBaseLayer {
 public:
  static engine::Ptr<engine::Scene> sceneWith(int pattern, bool skip);
  // Straight into a story, past the title; nothing in the game opens it this way.
  static engine::Ptr<engine::Scene> sceneWithSkipTitle(int pattern, int story);
  bool init() override;
  void _initWith(int pattern, bool skip);
  void onEnterTransitionDidFinish() override;

  void _btnSelectCallback(engine::MenuItem* sender);
  void _btnSelectCallbackLater(int story);
  void _btnHomeCallback(engine::Ref*);
  void _btnHomeCallbackLater();
  void _btnHelpCallback(engine::Ref*);

  // The settings panel (settings_panel.cpp).
  void _btnConfigCallback(engine::Ref*);
  void _btnConfigBGMONPlusCallback(engine::Ref*) { _setFlag(Row::Music, false); }
  void _btnConfigBGMONMinusCallback(engine::Ref*) { _setFlag(Row::Music, true); }
  void _btnConfigBGMOFFPlusCallback(engine::Ref*) { _setFlag(Row::Music, true); }
  void _btnConfigBGMOFFMinusCallback(engine::Ref*) { _setFlag(Row::Music, false); }
  void _btnConfigSaitenONPlusCallback(engine::Ref*) { _setFlag(Row::Scoring, false); }
  void _btnConfigSaitenONMinusCallback(engine::Ref*) { _setFlag(Row::Scoring, true); }
  void _btnConfigSaitenOFFPlusCallback(engine::Ref*) { _setFlag(Row::Scoring, true); }
  void _btnConfigSaitenOFFMinusCallback(engine::Ref*) { _setFlag(Row::Scoring, false); }
  void _btnConfigCloseCallback(engine::Ref*);
  void _controllConfigButtons();
  std::string _createBackgroundImgFileName() const;
  std::string _createItemImgFileName() const;
  std::string _createSubtitleSoundFileName() const;
  // The finished screen at once, as an opening with skip set shows it.
  void _onEnterWithoutAnimation();

  void _preLoadSounds() override;
  void _unLoadSounds() override;
  void _playTheme() override;
  void _stopTheme() override;

  int pattern() const { return pattern_; }
  bool isConfigOpen() const { return configMenu_ && configMenu_->isVisible(); }
  engine::MenuItem* itemButton(int i) const {
    return std::array{itemButton1_, itemButton2_, itemButton3_}[i];
  }

 private:
  enum class Row { Music, Scoring };
  void _buildConfigPanel(engine::Ptr<engine::Texture> sheet);
  void _setFlag(Row row, bool on);
  void _onEnterLater();
  void _onEnterLater2();
  void _onEnterLater3();
  void _onEnterLater4();
  void _onEnterLater5();
  void _onEnterLater6();
  void _showFinished();
  std::string _subtitleSound() const;

  bool isConfigBusy_ = true;
  int pattern_ = 0;
  bool isSkipOpening_ = false;
  engine::Sprite* subtitleSprite_ = nullptr;
  engine::Sprite* titleSprite_ = nullptr;
  engine::Sprite* bigTitleSprite_ = nullptr;
  engine::Menu* buttonMenu_ = nullptr;
  engine::Menu* itemMenu_ = nullptr;
  engine::MenuItem *itemButton1_ = nullptr, *itemButton2_ = nullptr, *itemButton3_ = nullptr;
  engine::Sprite* configPanelSprite_ = nullptr;
  engine::Menu* configMenu_ = nullptr;
  engine::MenuItem *bgmOnPlusButton_ = nullptr, *bgmOnMinusButton_ = nullptr, *bgmOffPlusButton_ = nullptr,
                   *bgmOffMinusButton_ = nullptr;
  engine::MenuItem *saitenOnPlusButton_ = nullptr, *saitenOnMinusButton_ = nullptr,
                   *saitenOffPlusButton_ = nullptr, *saitenOffMinusButton_ = nullptr;
  engine::MenuItem* configCloseButton_ = nullptr;
  // The panel's eight place buttons: ON Plus, ON Minus, OFF Plus, OFF Minus of the music row, then of
  // the scoring row.
  std::array<engine::MenuItem**, 8> _configButtons() {
    return {&bgmOnPlusButton_,    &bgmOnMinusButton_,    &bgmOffPlusButton_,    &bgmOffMinusButton_,
            &saitenOnPlusButton_, &saitenOnMinusButton_, &saitenOffPlusButton_, &saitenOffMinusButton_};
  }
};

namespace egr {
inline constexpr const char* kTitleSheet = "egr_title.png";
inline constexpr const char* kSettingsSheet = "egr_settei.png";
inline constexpr const char* kJingle = "egr_jingle.mp3";
inline constexpr const char* kTitleCall = "egr_titlecall.mp3";
}  // namespace egr
