/*
 * Runs a paged picture dialog in which _dispNext does both the paging and the closing. init builds
 * the content at scale 0 with the first page already in place, and the end of the entry transition
 * grows it. Each accepted press then slides in another page, until the count runs past the last
 * one and the content shrinks and closes.
 */
#include "shell/tutorial_dialog.hpp"

#include <fmt/format.h>

#include "engine/actions.hpp"
#include "shell/frame.hpp"

using namespace engine;

namespace {
constexpr float kSlideSeconds = 0.2f;
}

Ptr<ECMTutorialDialogLayer> ECMTutorialDialogLayer::create(Node* target, DialogListener complete,
                                                           void* completeData, DialogListener close,
                                                           void* closeData) {
  auto dialog = make<ECMTutorialDialogLayer>();
  dialog->setProtocol(target, std::move(complete), completeData, std::move(close), closeData);
  dialog->init();
  return dialog;
}

bool ECMTutorialDialogLayer::init() {
  if (!ECMBaseDialogLayer::init()) return false;
  closeOnOutsideTap = false;
  Vec2 vs = visibleSize();
  auto content = Layer::create();
  contentLayer = content.get();
  addChild(content);
  auto next = createMenuItem(ecmImage("ecm_tutorial_btn_next.png"), ecmImage("ecm_tutorial_btn_next_on.png"),
                             Vec2{vs.x / 2, vs.y / 2 - 125}, [this](Ref* s) { _onBtnNext(s); });
  nextButton = next.get();
  auto menu = Menu::create({next});
  menu->setPosition(0, 0);
  content->addChild(menu, 2);
  // Comes after contentLayer and nextButton are set, because _dispNext uses both without a null
  // check.
  _dispNext();
  content->setScale(0);
  return true;
}

void ECMTutorialDialogLayer::onEnterTransitionDidFinish() {
  ECMBaseDialogLayer::onEnterTransitionDidFinish();
  growContent(contentLayer, [this] { _onEnterTransitionDidFinish2(); });
}

void ECMTutorialDialogLayer::_onEnterTransitionDidFinish2() {
  isEntering = false;
}

void ECMTutorialDialogLayer::onExit() {
  ECMBaseDialogLayer::onExit();
}

void ECMTutorialDialogLayer::_onBtnNext(Ref*) {
  if (!acceptPress()) return;
  _dispNext();
}

void ECMTutorialDialogLayer::_dispNext() {
  // n is the index before counting: init shows n = 0, three presses show 1 to 3 (files 02 to 04),
  // and the fourth press gets n = 4 and closes.
  int n = pageCount++;
  Vec2 vs = visibleSize();
  if (n >= kPages) {
    shrinkContent(contentLayer, [this] { _onBtnCloseLater(); });
    return;
  }
  nextButton->setVisible(false);
  std::string file = ecmImage(fmt::format("ecm_tutorial_{:02d}.png", n + 1));
  Ptr<Sprite> page = Sprite::create(file);
  if (!page) page = Sprite::createBox({vs.x, vs.y}, {255, 255, 255});  // a missing page still pages on
  // Starts one screen to the right: at a width of 480 the centre is at 720, so a full-width page
  // begins just past the edge.
  page->setPosition(1.5f * vs.x, vs.y / 2);
  contentLayer->addChild(page, 1);
  uncacheTextures({file});
  incomingPage = page.get();
  // The first page has nothing to push out, so it is placed directly and the button is released
  // without an animation.
  if (n == 0) {
    page->setPosition(vs.x / 2, vs.y / 2);
    if (currentPage) contentLayer->removeChild(currentPage, true);
    currentPage = incomingPage;
    nextButton->setVisible(true);
    isButtonBusy = false;
    return;
  }
  incomingPage->runAction(moveTo(kSlideSeconds, {vs.x / 2, vs.y / 2}));
  // Both moves last equally long, so when the outgoing page's sequence ends the new page is in
  // place and can become currentPage.
  currentPage->runAction(
      sequence({moveTo(kSlideSeconds, {-vs.x / 2, vs.y / 2}), callFunc([this] { _dispNextLater(); })}));
}

void ECMTutorialDialogLayer::_dispNextLater() {
  if (currentPage) contentLayer->removeChild(currentPage, true);
  currentPage = incomingPage;
  nextButton->setVisible(true);
  isButtonBusy = false;
}

void ECMTutorialDialogLayer::_onBtnCloseLater() {
  closeCallback();
}
