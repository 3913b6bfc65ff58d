// The settings page and the play-time limit page beneath it. A parent chooses how long the child may
// play before the play-time alert appears; the choice is stored and restarts the play-time count.
#pragma once

#include <vector>

#include "shell/base_config.hpp"

class ECMSettingsLayer : public ECMBaseConfigLayer {
 public:
  static constexpr int kPageType = 30;
  static constexpr int kPlayTimeButtonTag = 1;

  ECMSettingsLayer() : ECMBaseConfigLayer(kPageType) {}
  static engine::Ptr<ECMSettingsLayer> create(engine::Node* parent, DialogListener complete,
                                              void* completedData, DialogListener close, void* closeData);

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;

  void _onBtnSubConfig(engine::Ref* sender);
  void _subConfigClose(engine::Node* page, void* data);
};

class ECMSettingsPlayjikanLayer : public ECMBaseConfigLayer {
 public:
  static constexpr int kPageType = 31;
  static constexpr int kChoices = 6;  // no limit, 5, 10, 15, 30, 60 minutes
  static constexpr const char* kSettingKey = "settings_play_time_alert";

  ECMSettingsPlayjikanLayer() : ECMBaseConfigLayer(kPageType) {}
  static engine::Ptr<ECMSettingsPlayjikanLayer> create(engine::Node* parent, DialogListener complete,
                                                       void* completedData, DialogListener close,
                                                       void* closeData);

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;

  void _onBtnJikan(engine::Ref* sender);

  // The switch of each value; the current one is disabled and shows its check picture.
  const std::vector<engine::MenuItem*>& switches() const { return jikanButtons; }
  // The analytics content type of a choice, or null outside 0 to 5.
  static const char* contentTypeOf(int value);

 private:
  std::vector<engine::MenuItem*> jikanButtons;
};
