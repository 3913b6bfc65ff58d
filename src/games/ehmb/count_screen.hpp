// The play scene of the bubble game: the child blows into the microphone (or taps the hidden spot
// over the mascot five times), the mascot blows a cloud of bubbles, and stage after stage of floating
// bubbles scrolls in; every pop shows and speaks the next number of the mode, and the final number
// ends in a clear show with an end menu.
#pragma once

#include <memory>
#include <vector>

#include "bridge/delegates.hpp"
#include "engine/value.hpp"
#include "games/ehmb/bubble.hpp"
#include "games/ehmb/game.hpp"
#include "games/ehmb/rules.hpp"

// Besides the screen base it takes three delegate bases, so a bubble's tap, the pause dialog's two
// answers and the back key all arrive as overridden calls on this one object.
class EHMBCountLayer : public EHMBLayer,
                       public EHMBAwaSpriteDelegate,
                       public EHMBPauseDelegate,
                       public VDeviceBridgeBackKeyDelegate {
 public:
  // Starts at 1, so a zero is none of the states. sceneState below holds one of these as a plain
  // int, which means the compiler does not check what is written there.
  enum State { kSetUp = 1, kWaitingForBlow, kBlown, kChangingStage, kPlaying, kCleared };
  // Seconds between two microphone checks. Blow counts answers, not time, so this value sets how
  // long a child must blow: at 0.2 the seven answers needed would take 1.4 s.
  static constexpr float kCheckEvery = 0.1f;
  static constexpr int kBurstBubbles = 160;

  static engine::Ptr<engine::Scene> scene();
  static void sceneEndFunc();
  static int getDefaultCount();
  static int getFinalNum();
  static int getLastStage();
  static engine::ValueVector createAwaHaichiTable();

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  // The blow.
  void onEnterCallback();
  void huhuStart();
  void huhuTime();
  void huhuTime2();
  void huhuTime3();
  void checkVolume(float);
  void huhuTouch(engine::Ref*);
  void huhuOshii();
  void huhuOk();
  void huhuOk2();
  void huhuAwaDashi();
  void huhuOk3();
  void huhuToMain();

  // The stages and the count.
  void mainNextStageCallback();
  void mainNextStageCallback2();
  void mainNextStageCallback3();
  void shabonAwaCallBack(int tag) override;
  void shabonAwaCallBack2();
  void countup();
  void countupCallback();
  void seSuusyouPlay(int number);
  // Static and handed its path, so it can run without a layer to call it on.
  static void seSuusyouUnload(const std::string& path);
  // False while there is no count yet, so both questions can be asked before the game has one.
  bool isStageClear() const { return count_ && count_->isStageClear(); }
  bool isGameClear() const { return count_ && count_->isGameClear(); }

  // The clear shows and the end menu.
  void sonobadeClearAction();
  void lumekoBatabataClearAction();
  void sonobadeClearActionCallback();
  void lumekoBatabataClearActionCallback();
  void gameClear();
  void mainToClear();
  void gameClear10();
  void gameClearR1();
  void gameClearR2();
  void gameClearR3();
  void gameClearR4();
  // Whichever show has run, its callback comes down to the same step, visibleMenu.
  void gameClear10Callback() { visibleMenu(); }
  void gameClearR1Callback() { visibleMenu(); }
  void gameClearR2Callback() { visibleMenu(); }
  void gameClearR3Callback() { visibleMenu(); }
  void gameClearR4Callback() { visibleMenu(); }
  void visibleMenu();
  void missionClearCallback(engine::Node*);
  void menuCallback();
  void onemoreButtonCallBack(engine::Ref*);
  void onemoreButtonCallBack2();
  void toTitleButtonCallBack(engine::Ref*);
  void toTitleButtonCallBack2();
  void homeButtonCallback(engine::Ref*);
  void homeButtonCallback2();

  // Pause and back key.
  void btnPauseCallback(engine::Ref*);
  void dismissPauseWithCancel() override;
  void dismissPauseWithReturn() override;
  void backKeyCallback() override;

  int sceneState = kSetUp;
  bool isTapEnabled = false;
  // The initial 0 lies outside the 1 to 4 that ehmb::drawClearShow returns, so it cannot be
  // mistaken for one of its draws.
  int clearShowNumber = 0;
  // Follows the pointer unchecked, so call it only once the count exists; isStageClear and
  // isGameClear can be asked earlier.
  const ehmb::Count& count() const { return *count_; }
  const ehmb::Blow& blow() const { return blow_; }
  bool isRecording() const { return isRecording_; }
  // The entries are bare pointers that keep no bubble alive; do not hold on to them past the stage
  // they belong to.
  const std::vector<EHMBAwaSprite*>& stageBubbles() const { return stageBubbles_; }
  engine::Node* stageContainer() const { return stageContainer_; }
  engine::Node* nextStageContainer() const { return nextStageContainer_; }
  engine::Sprite* mascotSprite() const { return mascotSprite_; }
  engine::MenuItem* hiddenSpot() const { return hiddenSpot_; }
  engine::Sprite* lastBubbleMascot() const { return lastBubbleMascot_; }
  engine::Node* backgroundStrip() const { return backgroundStrip_; }
  engine::Menu* pauseMenu() const { return pauseMenu_; }
  engine::Menu* endMenu() const { return endMenu_; }
  engine::Layer* frontLayer() const { return frontLayer_; }

 protected:
  void stayAfterFailedLeave() override;

 private:
  void _stopRecording();
  void _leaveAfterClick(std::function<void()> next);
  void _startFallingShow();
  engine::Ptr<engine::Texture> _picture(const char* file);

  // The node members from here down to the two containers are bare pointers that own nothing. They
  // start as null, so a part that has not been built yet can be told by a null test.
  engine::Layer* frontLayer_ = nullptr;
  engine::Sprite* backgroundStrip_ = nullptr;
  engine::Sprite* mascotSprite_ = nullptr;
  engine::MenuItem* hiddenSpot_ = nullptr;
  engine::Sprite *blowPromptSprite_ = nullptr, *hintMarkLeftSprite_ = nullptr,
                 *hintMarkRightSprite_ = nullptr;
  engine::Sprite* lastBubbleMascot_ = nullptr;
  engine::Sprite* secondCharacterSprite_ = nullptr;
  engine::Menu *pauseMenu_ = nullptr, *endMenu_ = nullptr;
  engine::Node *stageContainer_ = nullptr, *nextStageContainer_ = nullptr;
  // Two lists to match the two containers, so the bubbles of the coming stage are never mixed with
  // those that can be popped now.
  std::vector<EHMBAwaSprite*> stageBubbles_, nextStageBubbles_;
  engine::ValueVector layoutTable_;
  ehmb::Blow blow_;
  // Held by pointer because a Count needs its mode when it is constructed, whereas blow_ is
  // complete from the start with both counters at zero.
  std::unique_ptr<ehmb::Count> count_;
  bool isRecording_ = false;
  // Owning pointers, unlike the node members above: the layer itself keeps these two textures
  // alive.
  engine::Ptr<engine::Texture> lv10_, norvik_;
};
