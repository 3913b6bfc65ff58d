// One story of the greeting game played on one screen: eight pictures shown one after another with the
// story's music, spoken lines and effects; page 5 records the child's greeting (recording_page.cpp);
// the analysis and the scoring show, the ending menu and the replay screen follow (scoring_show.cpp).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "games/egr/game.hpp"
#include "games/egr/rules.hpp"

class EGRMicSprite;

class EGRMainLayer : public EGRBaseLayer {
 public:
  static engine::Ptr<engine::Scene> sceneWith(int pattern, int story);
  static engine::Ptr<EGRMainLayer> create();
  ~EGRMainLayer() override;

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void _preLoadSounds() override;
  void _unLoadSounds() override;
  void _playTheme() override;
  void _stopTheme() override;

  // Pages.
  void _createCurrentPage(int page);
  void _createNextPage(int page);
  void _pageStep();
  void _playVoice();
  void _playSE();
  void _doNextPage();
  void _doNextPageLater();
  void _btnHomeCallback(engine::Ref*);
  void _btnHomeCallbackLater();
  // Kept for a caller that builds the screen in two steps or drives it page by page; the screen's own
  // flow does not use them.
  void _initWith(int pattern, int story);
  void _btnHomeEnabled(bool on);
  std::string _createThemeFileName() const;
  std::string _createSEFileName(int page) const;
  std::string _createVoiceFileName(int page) const;
  std::string _createPageImgFileName(int page) const;
  double _playVoiceAtPageNo(int page);  // the line's length in seconds, 0 where the page has none

  // The recording page.
  void _recordInit();
  void _recordStartLater();
  void _recordStartLater2();
  void _recordStep(float);
  void _recordFinish();
  // The recording's steps one at a time, for a caller of its own; the page itself runs them together.
  void _recordStart();
  void _recordStop();
  void _recordEnd();
  void _talkingStep();

  // Analysis, scoring show, ending menu and replay.
  void _doKaiseki();
  void _doKaisekiLater();
  void _doKaisekiLater2();
  void _doSaiten();
  void _doSaitenLater();
  void _doSaitenLater2();
  void _doSaitenLater3();
  void _doSaitenLater4(int bar);
  void _doSaitenLater5();
  void _playSaitenBGM();
  void _doEnding();
  void _btnTitleCallback(engine::Ref*);
  void _btnTitleCallbackLater();
  void _btnRetryCallback(engine::Ref*);
  void _btnRetryCallbackLater();
  void _btnOboeruCallback(engine::Ref*);
  void _btnReplayCallback(engine::MenuItem* sender);
  void _btnEndReplayCallback(engine::Ref*);
  void _btnEndReplayCallbackLater();
  // The cell of one digit of `number` on the scoring sheet: the ones with `which` 1, else the tens.
  static engine::Rect _createSaitenNumberRect(int number, int which);

  int pattern() const { return pattern_; }
  int story() const { return story_; }
  int pageNo() const { return pageNo_; }
  int score() const { return score_; }
  bool isRecording() const { return isRecording_; }
  bool isRecordFinished() const { return isRecordFinished_; }
  int talkCount() const { return talkCount_; }
  EGRMicSprite* micSprite() const { return micSprite_; }

 private:
  std::string storyImage(int page) const;
  std::string storySound(const std::string& file) const;
  std::string themePath() const;
  void _endRecording();  // stops and ends the recorder; nothing more
  void _leaveFor(const std::function<engine::Ptr<engine::Scene>()>& build, bool& busy);

  int pattern_ = 0, story_ = 0, pageNo_ = 1;
  int score_ = -1, saitenRank_ = -1;
  std::optional<egr::Saiten> saiten_;
  std::vector<engine::Sprite*> tensionBars_;
  engine::Sprite* saitenCharacter_ = nullptr;
  engine::Sprite* saitenComment_ = nullptr;
  engine::Sprite* scoreTensDigit_ = nullptr;
  engine::Sprite* scoreOnesDigit_ = nullptr;
  engine::Sprite* scoreUnit_ = nullptr;
  engine::Ptr<engine::Texture> saitenSheet_;
  engine::Sprite* kaisekiLabel_ = nullptr;
  engine::Sprite* kaisekiMeter_ = nullptr;
  engine::Sprite* kaisekiMeterFill_ = nullptr;
  engine::Sprite* kaisekiMeterEnd_ = nullptr;
  engine::Sprite* kaisekiMeterIcon_ = nullptr;
  std::vector<std::string> tensionSEPaths_;
  bool isEndReplayBusy_ = false;
  bool isHomeLocked_ = false;
  bool isRecording_ = false;
  bool isRecordFinished_ = false;
  int talkCount_ = 0;
  EGRMicSprite* micSprite_ = nullptr;
  engine::Sprite* currentPageSprite_ = nullptr;
  engine::Sprite* nextPageSprite_ = nullptr;
  engine::LayerColor* dimLayer_ = nullptr;
  engine::MenuItem* titleButton_ = nullptr;
  engine::MenuItem* homeButton_ = nullptr;
  engine::MenuItem* retryButton_ = nullptr;
  engine::MenuItem* oboeruButton_ = nullptr;
  engine::MenuItem* endReplayButton_ = nullptr;
};

namespace egr {
inline constexpr const char* kTheme = "egr_theme.mp3";
inline constexpr const char* kScoringMusic = "egr_tension_bgm.mp3";
inline constexpr const char* kMicrophone = "egr_microphone.png";
inline constexpr const char* kRecordFile = "recording_save.wav";
std::string tensionSound(int n);  // "egr_tension_se_NN.mp3", 0 before the bars, 1 to 20 for the bars
}  // namespace egr
