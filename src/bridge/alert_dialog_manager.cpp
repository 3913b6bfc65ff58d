/*
 * Holds the one pending receiver of a dialog or form while the Java side shows it, and hands the
 * answer over when it comes back. Each receiver is set before the Java call and cleared before its
 * callback runs, so a callback may open the next dialog or form. A failed call clears the wait at
 * once, and a destroyed receiver removes itself through its base destructor.
 */
#include "bridge/alert_dialog_manager.hpp"

#include "bridge/jni_wrappers.hpp"
#include "bridge/singleton.hpp"
#include "bridge/transport.hpp"

namespace {
// The search resumes behind the inserted text, so a replacement is not scanned again. `from` must
// not be empty, as an empty pattern matches at every position.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}
}  // namespace

VAlertDialogManager* VAlertDialogManager::sharedManager() {
  return bridge::singleton<VAlertDialogManager>();
}

void VAlertDialogManager::end() {
  bridge::purgeSingleton<VAlertDialogManager>();
}

// The order matters: an escaped line feed before a real carriage return becomes a pair only after
// the first pass, and the second pass then reduces it to one line feed. A carriage return that
// stands before a line feed is kept.
std::string VAlertDialogManager::replaceReturn(std::string text) {
  replaceAll(text, "\\n", "\n");
  replaceAll(text, "\n\r", "\n");
  return text;
}

void VAlertDialogManager::showDialogWithTitle(std::string title, std::string message) {
  showDialogRenzokuJni(replaceReturn(title), replaceReturn(message));
}

void VAlertDialogManager::showDialogWithTarget(VDeviceBridgeDialogDelegate* receiver, int tag,
                                               std::string title, std::string message, std::string first,
                                               std::string second, std::string third) {
  // Both fields are tested because `forget` clears only the receiver: its dialog is still open,
  // and `isShowing_` keeps others out until that is answered.
  if (!receiver || delegate_ || isShowing_) return;
  first = replaceReturn(first);
  second = replaceReturn(second);
  third = replaceReturn(third);
  // A dialog with no button could never be answered and would hold every later one back.
  if (first.empty() && second.empty() && third.empty()) first = "OK";
  // Set before the Java call, so an answer that arrives during the call finds its receiver and
  // tag.
  tag_ = tag;
  isShowing_ = true;
  delegate_ = receiver;
  showDialogWithTitleJni(replaceReturn(title), replaceReturn(message), first, second, third);
  // When the Java side could not open it, no answer will come: wait for none, so later dialogs open.
  if (!bridge::lastCallAnswered() && delegate_ == receiver && tag_ == tag) {
    delegate_ = nullptr;
    isShowing_ = false;
  }
}

void VAlertDialogManager::alertViewCallback(int buttonIndex) {
  // Idle before the receiver runs, so that a dialog it asks for in its answer opens; idle too when
  // the receiver has gone, or no dialog would ever open again.
  VDeviceBridgeDialogDelegate* receiver = delegate_;
  int tag = tag_;
  delegate_ = nullptr;
  isShowing_ = false;
  if (receiver) receiver->dialogButtonCallback(tag, buttonIndex);
}

void VAlertDialogManager::forget(const VDeviceBridgeDialogDelegate* receiver) {
  if (delegate_ == receiver) delegate_ = nullptr;
}

VDeviceBridgeDialogDelegate::~VDeviceBridgeDialogDelegate() {
  // Works on the slot and skips an empty one, since a receiver may be destroyed when there is no
  // manager.
  if (auto& manager = bridge::singletonSlot<VAlertDialogManager>()) manager->forget(this);
}

void VInputForm::forget(const VDeviceBridgeInputformDelegate* receiver) {
  if (delegate_ == receiver) delegate_ = nullptr;
}

VDeviceBridgeInputformDelegate::~VDeviceBridgeInputformDelegate() {
  if (auto& form = bridge::singletonSlot<VInputForm>()) form->forget(this);
}

VInputForm* VInputForm::instance() {
  return bridge::singleton<VInputForm>();
}

// Unlike the dialogs, a new request takes the place of a waiting receiver, and text and date forms
// share that one place.
void VInputForm::viewInputFormText(VDeviceBridgeInputformDelegate* receiver, int tag, std::string a,
                                   std::string b, int n) {
  delegate_ = receiver;
  viewInputFormTextJni(tag, a, b, n);
  if (!bridge::lastCallAnswered() && delegate_ == receiver) delegate_ = nullptr;
}

void VInputForm::viewInputFormDateYmd(VDeviceBridgeInputformDelegate* receiver, int tag, std::string year,
                                      std::string month, std::string day) {
  delegate_ = receiver;
  viewInputFormDateYmdJni(tag, year, month, day);
  if (!bridge::lastCallAnswered() && delegate_ == receiver) delegate_ = nullptr;
}

void VInputForm::callBackviewInputFormText(bool result, int tag, std::string text) {
  if (!delegate_) return;
  auto* receiver = delegate_;
  // Cleared first, so the receiver can open another form from its callback; a repeated answer
  // finds no receiver and is dropped.
  delegate_ = nullptr;
  receiver->inputformCallbackText(tag, result, std::move(text));
}

void VInputForm::callBackviewInputFormDateYmd(bool result, int tag, std::string year, std::string month,
                                              std::string day) {
  if (!delegate_) return;
  auto* receiver = delegate_;
  delegate_ = nullptr;
  receiver->inputformCallbackDateYmd(tag, result, std::move(year), std::move(month), std::move(day));
}
