// The in-game back key: asks in a native dialog whether to return to the menu, and on "はい" stops what
// the game left running, drops cached pictures and sounds and opens the main menu.
#pragma once

#include "bridge/delegates.hpp"
#include "engine/ref.hpp"

class VBackKeyDelegateObj : public engine::Ref,
                            public VDeviceBridgeBackKeyDelegate,
                            public VDeviceBridgeDialogDelegate {
 public:
  static constexpr int kDialogTag = 12345;
  static constexpr const char* kMessage = "メニューへもどりますか？";
  static constexpr const char* kYes = "はい";
  static constexpr const char* kNo = "いいえ";
  static constexpr int kNoButton = 1;

  void backKeyCallback() override;
  void dialogButtonCallback(int tag, int buttonIndex) override;
};
