// The quit dialog of a play screen: the screen dimmed below, a dialog picture with close, yes and no.
// Close and no report "cancel" to the screen that opened it, yes reports "return"; the opener does the
// rest. At most one answer is ever reported, and none after the dialog has left the screen.
#pragma once

#include <string>

#include "bridge/delegates.hpp"
#include "games/kit/base_layer.hpp"

namespace kit {

// The listener of a pause dialog; the play screen that opens it implements it.
class PauseDelegate {
 public:
  virtual ~PauseDelegate() = default;
  virtual void dismissPauseWithCancel() {}
  virtual void dismissPauseWithReturn() {}
};

// Where a game's dialog sheet keeps its pictures (pixels of the sheet, from its top left) and where
// the three buttons sit, as offsets from the centre.
struct PauseLayout {
  Rect dialog;
  Rect closeNormal, closeSelected;
  Vec2 closeOffset;
  Rect yesNormal, yesSelected;
  Vec2 yesOffset;
  Rect noNormal, noSelected;
  Vec2 noOffset;
};

namespace pause_layouts {
// The word-card, quiz and letter-tracing games.
inline constexpr PauseLayout kStandard{
    {0, 0, 260, 230},   {464, 0, 46, 46}, {510, 0, 46, 46},    {115, 100},          {260, 0, 204, 68},
    {260, 68, 204, 68}, {0, 20},          {260, 136, 204, 68}, {260, 204, 204, 68}, {0, -50}};
// The search-the-animal, bubble and colour games: the pressed close button lies under the normal one.
inline constexpr PauseLayout kStacked{
    {0, 0, 260, 229},   {464, 0, 46, 46}, {464, 46, 46, 46},   {115, 100},          {260, 0, 204, 68},
    {260, 68, 204, 68}, {0, 20},          {260, 136, 204, 68}, {260, 204, 204, 68}, {0, -50}};
// The picture-book reader's square dialog.
inline constexpr PauseLayout kSquare{
    {0, 0, 260, 260},    {260, 0, 40, 40}, {300, 0, 40, 40},    {110, 110},          {260, 40, 164, 66},
    {260, 106, 164, 66}, {0, 42},          {260, 172, 164, 66}, {260, 238, 164, 66}, {0, -42}};
}  // namespace pause_layouts

// Template A: a screen layer of its game, modal, centred on the visible area.
class PauseLayer : public BaseLayer {
 public:
  static constexpr std::uint8_t kDimAlpha = 127;

  PauseLayer(PauseLayout layout, std::string sheetPath) : layout_(layout), sheet_(std::move(sheetPath)) {}

  // Null when the dialog cannot be built (its sheet is missing): the opener then goes on playing.
  template <class T>
  static Ptr<T> createWith(PauseDelegate* delegate, PauseLayout layout, std::string sheetPath) {
    auto dialog = createScreen<T>(layout, std::move(sheetPath));
    if (dialog) dialog->setDelegate(delegate);
    return dialog;
  }

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void setDelegate(PauseDelegate* delegate) { delegate_ = delegate; }

  void btnCloseCallback(engine::Ref*) { answer(false); }
  void btnYesCallback(engine::Ref*) { answer(true); }
  void btnNoCallback(engine::Ref*) { answer(false); }

  engine::MenuItem* closeItem() const { return close_; }
  engine::MenuItem* yesItem() const { return yes_; }
  engine::MenuItem* noItem() const { return no_; }

 private:
  void answer(bool leave);

  PauseLayout layout_;
  std::string sheet_;
  PauseDelegate* delegate_ = nullptr;
  engine::MenuItem *close_ = nullptr, *yes_ = nullptr, *no_ = nullptr;
};

// Template B: a plain layer centred on the design resolution, with a full-size item below the buttons
// that takes every other tap, and the device back key acting as close. Yes leaves the dialog in place:
// the screen that leaves takes it along.
class ThinPauseLayer : public engine::Layer, public VDeviceBridgeBackKeyDelegate {
 public:
  bool isButtonBusy = false;
  bool isEntering = true;

  ThinPauseLayer(PauseLayout layout, std::string sheetPath) : layout_(layout), sheet_(std::move(sheetPath)) {}
  template <class T>
  static Ptr<T> createWith(PauseDelegate* delegate, PauseLayout layout, std::string sheetPath) {
    auto dialog = engine::make<T>(layout, std::move(sheetPath));
    if (!dialog->init()) return nullptr;
    dialog->setDelegate(delegate);
    return dialog;
  }

  virtual bool init();
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void setDelegate(PauseDelegate* delegate) { delegate_ = delegate; }

  void btnCloseCallback(engine::Ref*) { answer(false); }
  void btnYesCallback(engine::Ref*) { answer(true); }
  void btnNoCallback(engine::Ref*) { answer(false); }
  void backKeyCallback() override;

 private:
  void answer(bool leave);

  PauseLayout layout_;
  std::string sheet_;
  PauseDelegate* delegate_ = nullptr;
};

}  // namespace kit
