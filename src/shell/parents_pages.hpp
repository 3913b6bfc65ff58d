// What the shell needs of the parents' corner, which is built above it: the number lock, the three
// pages, the play-time alert and the news banner. The app's composition fills this table; until it
// does, a bar button finds no lock and does nothing, so no page ever opens without the lock.
#pragma once

#include <functional>
#include <string>

#include "engine/node.hpp"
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
  // VNSDKLayer::create: app code and the delay before the first look for a banner.
  using BannerFactory = std::function<engine::Ptr<engine::Node>(const std::string& appCode, float delay)>;

  LockFactory numberLock;
  PageFactory ouchi;     // ECMOuchiLayer, parents' corner
  PageFactory news;      // ECMNewsLayer
  PageFactory settings;  // ECMSettingsLayer
  PageFactory alert;     // ECMAlertDialogLayer, the play-time alert
  BannerFactory newsBanner;
};

ECMParentsPages& parentsPages();
