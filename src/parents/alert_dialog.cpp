/*
 * Shows the alert by scaling a content layer from 0 to 1 once the screen transition is over, and
 * shrinks it back in the button's closing step. isEntering and isButtonBusy gate that step, so it
 * runs neither during the growth nor twice.
 */
#include "parents/alert_dialog.hpp"

#include "app/sound_manager.hpp"
#include "engine/actions.hpp"

using namespace engine;

Ptr<ECMAlertDialogLayer> ECMAlertDialogLayer::create(Node* parent, DialogListener complete,
                                                     void* completedData, DialogListener close,
                                                     void* closeData) {
  auto alert = make<ECMAlertDialogLayer>();
  alert->setProtocol(parent, std::move(complete), completedData, std::move(close), closeData);
  alert->init();
  return alert;
}

bool ECMAlertDialogLayer::init() {
  if (!ECMBaseDialogLayer::init()) return false;
  closeOnOutsideTap = true;
  Vec2 vs = visibleSize();
  contentLayer = Layer::create();
  contentLayer->setContentSize({vs.x, vs.y});
  addChild(contentLayer, 0);
  // The picture is not a button: a tap on it falls through to the dialog's full-screen tap item.
  std::string picture = ecmImage("ecm_alertlumeko.png");
  if (auto s = createSprite(picture, Vec2{vs.x / 2, vs.y / 2})) contentLayer->addChild(s, 1);
  // Start of the pop: onEnterTransitionDidFinish scales up from here, and without the zero the
  // picture would already stand at full size.
  contentLayer->setScale(0);
  uncacheTextures({picture});
  return true;
}

void ECMAlertDialogLayer::onEnterTransitionDidFinish() {
  ECMBaseDialogLayer::onEnterTransitionDidFinish();
  // isEntering is cleared at the end of the sequence, not at its start, so _onBtnClose does
  // nothing during the 0.2 seconds of growth.
  contentLayer->runAction(sequence({ease::exponentialInOut(scaleTo(kPopSeconds, 1)),
                                    callFunc([this] { _onEnterTransitionDidFinish2(); })}));
}

void ECMAlertDialogLayer::onExit() {
  ECMBaseDialogLayer::onExit();
}

void ECMAlertDialogLayer::_onBtnClose(Ref*) {
  if (isEntering || isButtonBusy) return;
  isButtonBusy = true;
  ECMSoundManager::instance()->playEffect(ecmSound(kButtonSound));
  contentLayer->runAction(sequence({ease::exponentialInOut(scaleTo(kPopSeconds, 0)), callFunc([this] {
                                      // closeCallback may drop the last other reference to the
                                      // dialog; this one keeps it alive until the callback has
                                      // returned.
                                      Ptr<Node> keep(this);
                                      _onBtnCloseLater();
                                    })}));
}
