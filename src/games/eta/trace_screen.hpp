// The tracing screen: a letter is shown as stars in the night sky, first drawn by itself if the model
// guide is on, then traced by the child stroke by stroke from each stroke's blinking first star. A
// stroke left before its end dims again; the last one speaks the letter, and the word's
// constellation, its jingle and its spoken word follow, then the result menu and three meteors.
#pragma once

#include <array>
#include <vector>

#include "engine/particles.hpp"
#include "games/eta/game.hpp"
#include "games/eta/rules.hpp"
#include "games/eta/stars.hpp"

class ETAMojiLayer : public ETABaseLayer, public ETAPauseDelegate {
 public:
  enum Mode { kChosenLetter = 0, kRandomLetter = 1 };

  ~ETAMojiLayer() override;
  // Null for a code that is no letter, or a screen whose pictures are missing.
  static engine::Ptr<engine::Scene> sceneWith(int mode, int level, int isSmall, int code);
  bool _initWith(int mode, int level, int isSmall, int code);

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onTouchesBegan(const std::vector<engine::Touch*>& touches);
  void onTouchesMoved(const std::vector<engine::Touch*>& touches);
  void onTouchesEnded(const std::vector<engine::Touch*>& touches);
  void onTouchesCancelled(const std::vector<engine::Touch*>& touches);

  void _preLoadSounds() override;
  void _unLoadSounds() override;
  void _playTheme() override;
  void _stopTheme() override;

  void _btnPauseCallback(engine::Ref*);
  void dismissPauseWithCancel() override;
  void dismissPauseWithReturn() override;

  // What a play-through or a test reads of the screen.
  int mode() const { return mode_; }
  int level() const { return level_; }
  int isSmall() const { return isSmall_; }
  int mojiCode() const { return mojiCode_; }
  const eta::Trace& trace() const { return trace_; }
  const std::vector<std::vector<_eta_mj_Star*>>& strokeStars() const { return strokeStars_; }
  const std::vector<std::vector<std::vector<_eta_mj_Star*>>>& linkStars() const { return linkStars_; }
  _eta_mj_Star* targetStar() const { return targetStar_; }
  _eta_mj_Constellation* constellation() const { return constellation_; }
  engine::Sprite* cornerPanel() const { return cornerPanel_; }
  engine::Menu* resultMenu() const { return resultMenu_; }
  engine::Menu* pauseMenu() const { return pauseMenu_; }
  engine::MenuItem* btnNext() const { return btnNext_; }
  engine::MenuItem* btnRetry() const { return btnRetry_; }
  engine::MenuItem* btnOtherWord() const { return btnOtherWord_; }
  engine::MenuItem* btnGoTitle() const { return btnGoTitle_; }
  engine::MenuItem* btnHome() const { return btnHome_; }
  bool isResultShown = false;
  bool isPreviewing() const { return previewing_; }
  const std::string& wordSoundName() const { return wordSoundName_; }
  const std::string& charSoundName() const { return charSoundName_; }

  // The question's parts; the steps read the question directly.
  std::string _getCurrentCharsName() const { return questionDef_->getName(); }
  std::vector<int> _getCurrentChars() const { return questionDef_->getCharsVec(); }
  int _getCurrentChar() const { return questionDef_->getCharsVec().at(static_cast<std::size_t>(charIndex_)); }
  std::string _getCurrentCharsTexture() const { return questionDef_->getTextureFileName(); }
  std::string _getCurrentCharsSound() const { return questionDef_->getSoundFileName(); }

 private:
  // The question and its letters.
  void _doQuestion();
  void _doQuestionCallback();
  void _preview(int index, int code);
  void _previewCallback(int index);
  void _viewNextMojiGuide();
  // The finger.
  bool _onTarget(const engine::Touch& touch) const;
  void _apply(eta::Trace::Step step);
  void _goNextViewPoint();
  void _goNextStroke();
  void _goNextStrokeLater();
  void _rollbackStroke();
  void _playAvShinestar();
  void _playAvShinestar1Callback() { shineSlots_.free(0); }
  void _playAvShinestar2Callback() { shineSlots_.free(1); }
  void _playAvShinestar3Callback() { shineSlots_.free(2); }
  void _playAvShinestar4Callback() { shineSlots_.free(3); }
  void _playAvShinestar5Callback() { shineSlots_.free(4); }
  void _blinkFirstStar();
  // Stars.
  engine::Ptr<_eta_mj_Star> _createStar(engine::Vec2 position);
  engine::Ptr<_eta_mj_Star> _createMiddleStar(engine::Vec2 position);
  engine::Ptr<_eta_mj_Star> _createMiniStar(engine::Vec2 position);
  engine::Ptr<_eta_mj_BackgroundStar> _createBackgroundStar(engine::Vec2 position);
  void _clearStars();
  // The reward and the result menu (round_end of the screen).
  engine::Ptr<engine::Sprite> _createItemThumbnail();
  engine::Ptr<_eta_mj_Constellation> _createItemConstellation();
  void _viewConstellation();
  void _viewConstellationCallback();
  void _viewConstellationCallback2A();
  void _viewConstellationCallback2B();
  void _viewConstellationCallback2C();
  void _doFinish();
  void _btnNextCallback(engine::Ref*);
  void _btnNextCallbackLater();
  void _btnRetryCallback(engine::Ref*);
  void _btnRetryCallbackLater();
  void _btnOtherWordCallback(engine::Ref*);
  void _btnOtherWordCallbackLater();
  void _btnGoTitleCallback(engine::Ref*);
  void _btnGoTitleCallbackLater();
  void _btnHomeCallback(engine::Ref*);
  void _btnHomeCallbackLater();
  void _returnToSelect();
  void _leaveAfterClick(std::function<void()> next);
  void _moveMeteor(int n);
  void _moveMeteor1() { _moveMeteor(0); }
  void _moveMeteor2() { _moveMeteor(1); }
  void _moveMeteor3() { _moveMeteor(2); }
  engine::Ptr<engine::ParticleSystem> _createParticle(engine::Vec2 position);
  void _addResultMenu(engine::Ptr<engine::Texture> items, float W, float H);

  int mode_ = 0, level_ = 0, isSmall_ = 0, mojiCode_ = 0;
  engine::Ptr<ETAQuestionDef> questionDef_;
  engine::Ptr<ETAMojiDefs> mojiDefs_;
  int charIndex_ = -1;
  eta::Trace trace_;
  std::vector<std::vector<_eta_mj_Star*>> strokeStars_;
  std::vector<std::vector<std::vector<_eta_mj_Star*>>> linkStars_;
  std::vector<_eta_mj_Star*> previewStars_;
  _eta_mj_Star* targetStar_ = nullptr;
  engine::Sprite *cornerPanel_ = nullptr, *thumbnail_ = nullptr, *previewCaption_ = nullptr;
  _eta_mj_Constellation* constellation_ = nullptr;
  _eta_mj_Lumeko* mascotSprite_ = nullptr;
  std::array<engine::Sprite*, 3> meteors_{};
  std::array<engine::ParticleSystem*, 3> meteorTails_{};
  std::vector<std::string> charSoundNames_;
  engine::Menu *resultMenu_ = nullptr, *pauseMenu_ = nullptr;
  engine::MenuItem *btnNext_ = nullptr, *btnRetry_ = nullptr, *btnOtherWord_ = nullptr,
                   *btnGoTitle_ = nullptr, *btnHome_ = nullptr;
  engine::Ptr<engine::SpriteBatchNode> starBatch_, skyStarBatch_;
  engine::Ptr<engine::Texture> skySheet_;
  std::string charSoundName_, wordSoundName_;
  eta::ShineSlots shineSlots_;
  bool previewing_ = false;
};
