// What the shell needs of the parents' corner, which is built above it: the number lock, the three
// pages, the play-time alert and the news banner. The app's composition fills this table; until it
// does, a bar button finds no lock and does nothing, so no page ever opens without the lock.
#pragma once

#include <functional>
#include <string>

#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "shell/base_dialog.hpp"

class ECMBaseLayer;

struct ECMParentsPages {
  // (opener, complete listener, completed data, close listener, close data) → a dialog or page.
  using PageFactory =
      std::function<engine::Ptr<engine::Node>(ECMBaseLayer* opener, DialogListener complete,
                                              void* completeData, DialogListener close, void* closeData)>;
  // VNumberLock3GeneLayer::create: its target, solved callback and data, closed callback and data.
  using LockFactory =
      std::function<engine::Ptr<engine::Node>(engine::Node* target, DialogListener solved, void* solvedData,
                                              DialogListener closed, void* closedData)>;
  // VNSDKLayer::create: app code and the delay before the first look for a banner; the banner never
  // covers `keepClear` (world points; an empty rectangle keeps nothing clear).
  using BannerFactory = std::function<engine::Ptr<engine::Node>(const std::string& appCode, float delay,
                                                                engine::Rect keepClear)>;
  // VNewsDialogManager::getNewsDialogScene: the news dialog's loading scene for an app code and layout
  // generation; `then` runs once the news has been shown, or at once when there was none to show.
  using NewsDialogFactory = std::function<engine::Ptr<engine::Scene>(const std::string& appCode, int gen,
                                                                     std::function<void()> then)>;

  LockFactory numberLock;
  PageFactory ouchi;     // ECMOuchiLayer, parents' corner
  PageFactory news;      // ECMNewsLayer
  PageFactory settings;  // ECMSettingsLayer
  PageFactory alert;     // ECMAlertDialogLayer, the play-time alert
  BannerFactory newsBanner;
  NewsDialogFactory newsDialog;  // empty, or giving no scene, when no news server is set
};

ECMParentsPages& parentsPages();
