// The base of every shell dialog: a dimmed full-screen background that catches every tap and can close
// the dialog, and the protocol by which a dialog reports "complete" or "close" to the layer that opened
// it. A dialog never removes itself; its opener's listener does.
#pragma once

#include <functional>

#include "shell/base_layer.hpp"

using DialogListener = std::function<void(engine::Node*, void*)>;

class ECMBaseDialogLayer : public ECMBaseLayer {
 public:
  static constexpr std::uint8_t kDimAlpha = 100;

  ~ECMBaseDialogLayer() override = default;

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;

  virtual engine::Node* getCallbackTarget() const { return callbackTarget; }
  virtual void setCallbackTarget(engine::Node* target) { callbackTarget = target; }
  virtual DialogListener getCompleteEventListener() const { return completeEventListener; }
  virtual void setCompleteEventListener(DialogListener l) { completeEventListener = std::move(l); }
  virtual DialogListener getCloseEventListener() const { return closeEventListener; }
  virtual void setCloseEventListener(DialogListener l) { closeEventListener = std::move(l); }
  virtual void* getCompletedData() const { return completedData; }
  virtual void setCompletedData(void* data) { completedData = data; }
  virtual void* getCloseData() const { return closeData; }
  virtual void setCloseData(void* data) { closeData = data; }
  virtual void closeCallback();

  void completedCallback();
  void outsideOfDialogCallback(engine::Ref* sender);

  // What every derived create() does with the opener's arguments.
  void setProtocol(engine::Node* target, DialogListener complete, void* completeData, DialogListener close,
                   void* closeDataArg);

  bool closeOnOutsideTap = false;

 protected:
  // The picture dialogs' entrance and exit: content grows from 0 before `then` makes input live; it
  // shrinks to 0 before `then` hands the dialog to the close listener.
  void growContent(engine::Node* content, std::function<void()> then);
  void shrinkContent(engine::Node* content, std::function<void()> then);
  // The detail dialogs' card: one picture at the centre (at z `pictureZ` in its layer) and the close
  // button at `closeOffset` from it, in a content layer scaled to 0 until growContent shows it.
  engine::Layer* addPictureCard(const std::string& picture, int pictureZ, engine::Vec2 closeOffset,
                                std::function<void(engine::Ref*)> onClose);

 private:
  engine::Node* callbackTarget = nullptr;
  DialogListener completeEventListener;
  DialogListener closeEventListener;
  void* completedData = nullptr;
  void* closeData = nullptr;
};

// Z orders at which the shell adds dialogs and pages to their opener.
namespace dialog_z {
inline constexpr int kDialog = 20;
inline constexpr int kPage = 30;
inline constexpr int kAlert = 31;
inline constexpr int kNumberLock = 10000;
}  // namespace dialog_z
