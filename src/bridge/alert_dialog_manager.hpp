#pragma once
// Native dialogs and input forms of the Java side. The dialog manager opens one answered dialog at a
// time and routes its answer, with the opener's tag, back to the receiver that asked; the input form
// does the same for free text and dates.

#include <string>

#include "bridge/delegates.hpp"
#include "engine/ref.hpp"

class VAlertDialogManager : public engine::Ref {
 public:
  static VAlertDialogManager* sharedManager();
  static void end();

  // "\n" written as a backslash and n becomes a line feed; a line feed followed by a carriage return
  // becomes one line feed.
  static std::string replaceReturn(std::string text);

  // A message without receiver and without answer; opens whatever else is waiting.
  void showDialogWithTitle(std::string title, std::string message);
  // Opens a dialog whose answer goes to `receiver` with `tag`; dropped while another one waits.
  void showDialogWithTarget(VDeviceBridgeDialogDelegate* receiver, int tag, std::string title,
                            std::string message, std::string first, std::string second, std::string third);
  // The Java side's answer: the index of the pressed button.
  void alertViewCallback(int buttonIndex);
  // A receiver going away: its answer, if one comes, goes to nobody.
  void forget(const VDeviceBridgeDialogDelegate* receiver);

  bool isShowing() const { return isShowing_; }
  VDeviceBridgeDialogDelegate* delegate() const { return delegate_; }
  int tag() const { return tag_; }

 private:
  bool isShowing_ = false;
  VDeviceBridgeDialogDelegate* delegate_ = nullptr;
  int tag_ = 0;
};

class VInputForm : public engine::Ref {
 public:
  static VInputForm* instance();

  void viewInputFormText(VDeviceBridgeInputformDelegate* receiver, int tag, std::string a, std::string b,
                         int n);
  void viewInputFormDateYmd(VDeviceBridgeInputformDelegate* receiver, int tag, std::string year,
                            std::string month, std::string day);
  void callBackviewInputFormText(bool result, int tag, std::string text);
  void callBackviewInputFormDateYmd(bool result, int tag, std::string year, std::string month,
                                    std::string day);
  void forget(const VDeviceBridgeInputformDelegate* receiver);

  VDeviceBridgeInputformDelegate* delegate() const { return delegate_; }

 private:
  VDeviceBridgeInputformDelegate* delegate_ = nullptr;
};
