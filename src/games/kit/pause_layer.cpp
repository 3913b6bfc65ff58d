/*
 * Builds two quit dialogs, each from a sheet and a PauseLayout, and turns their buttons into a
 * report to a PauseDelegate. In both, init lays out the picture and the buttons, the end of the
 * enter transition clears isEntering, and the button callbacks meet in answer, which picks the
 * delegate call. onExit drops the delegate pointer, which is a plain one and keeps nothing alive.
 */
#include "games/kit/pause_layer.hpp"

#include "app/util/common_util.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/director.hpp"
#include "engine/texture.hpp"

namespace kit {

using engine::Director;

bool PauseLayer::init() {
  if (!BaseLayer::init()) return false;
  auto& director = Director::instance();
  auto& cache = director.textureCache();
  Ptr<Texture> sheet = cache.addImage(sheet_);
  if (!sheet) return false;
  VCommonUtil::setModalPriority(this);
  auto size = director.getVisibleSize();
  // The layout's offsets are added to this point: in a visible area of 480 x 320 the centre is
  // (240, 160), and kStandard's close offset of (115, 100) puts that button at (355, 260).
  Vec2 centre{size.width / 2, size.height / 2};
  addChild(engine::LayerColor::create({0, 0, 0, kDimAlpha}, size.width, size.height));
  if (auto dialog = createSprite(sheet, layout_.dialog, centre)) addChild(dialog);
  auto close = createMenuItem(sheet, layout_.closeNormal, layout_.closeSelected, centre + layout_.closeOffset,
                              [this](engine::MenuItem* i) { btnCloseCallback(i); });
  auto yes = createMenuItem(sheet, layout_.yesNormal, layout_.yesSelected, centre + layout_.yesOffset,
                            [this](engine::MenuItem* i) { btnYesCallback(i); });
  auto no = createMenuItem(sheet, layout_.noNormal, layout_.noSelected, centre + layout_.noOffset,
                           [this](engine::MenuItem* i) { btnNoCallback(i); });
  // Plain pointers for the accessors; they own nothing and are good only while the buttons
  // themselves live.
  close_ = close.get(), yes_ = yes.get(), no_ = no.get();
  addChild(menuOf({close, yes, no}));
  // Comes after the pieces are cut; the local `sheet` still holds the texture here, while the
  // cache gives up its entry.
  cache.removeTexture(sheet.get());
  return true;
}

void PauseLayer::onEnterTransitionDidFinish() {
  BaseLayer::onEnterTransitionDidFinish();
  isEntering = false;
}

void PauseLayer::onExit() {
  delegate_ = nullptr;
  BaseLayer::onExit();
}

void PauseLayer::answer(bool leave) {
  if (!beginPress()) return;
  Ptr<PauseLayer> keep(this);  // the delegate may take the dialog off the screen itself
  if (delegate_) leave ? delegate_->dismissPauseWithReturn() : delegate_->dismissPauseWithCancel();
  // Runs for yes as well as for no, unlike in ThinPauseLayer.
  removeFromParent(true);
}

bool ThinPauseLayer::init() {
  auto& director = Director::instance();
  Ptr<Texture> sheet = director.textureCache().addImage(sheet_);
  if (!sheet) return false;
  auto size = director.getDesignResolutionSize();
  Vec2 centre{size.width / 2, size.height / 2};
  auto dim = engine::Sprite::createBox(size, {0, 0, 0});
  dim->setOpacity(PauseLayer::kDimAlpha);
  dim->setPosition(centre);
  addChild(dim);
  if (auto dialog = BaseLayer::createSprite(sheet, layout_.dialog, centre)) addChild(dialog);
  auto close = BaseLayer::createMenuItem(sheet, layout_.closeNormal, layout_.closeSelected,
                                         centre + layout_.closeOffset,
                                         [this](engine::MenuItem* i) { btnCloseCallback(i); });
  auto yes =
      BaseLayer::createMenuItem(sheet, layout_.yesNormal, layout_.yesSelected, centre + layout_.yesOffset,
                                [this](engine::MenuItem* i) { btnYesCallback(i); });
  auto no = BaseLayer::createMenuItem(sheet, layout_.noNormal, layout_.noSelected, centre + layout_.noOffset,
                                      [this](engine::MenuItem* i) { btnNoCallback(i); });
  auto cover = engine::MenuItem::createInvisible(size, nullptr);
  cover->setPosition(centre);
  addChild(menuOf({cover, close, yes, no}));  // the cover under the buttons, so they take their taps
  return true;
}

void ThinPauseLayer::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  isEntering = false;
}

void ThinPauseLayer::onExit() {
  delegate_ = nullptr;
  Layer::onExit();
}

void ThinPauseLayer::answer(bool leave) {
  if (isEntering || isButtonBusy) return;
  // Set before the delegate is called, so a second tap or a call back into answer stops at the
  // check above.
  isButtonBusy = true;
  Ptr<ThinPauseLayer> keep(this);
  if (delegate_) leave ? delegate_->dismissPauseWithReturn() : delegate_->dismissPauseWithCancel();
  // After yes isButtonBusy stays set, so the dialog left on screen ignores further taps and the
  // back key.
  if (!leave) removeFromParent(true);
}

void ThinPauseLayer::backKeyCallback() {
  // answer makes the same check, but too late for the bridge call below: a back key pressed during
  // the enter transition must not reach it.
  if (isEntering || isButtonBusy) return;
  VLib::VDeviceBridgeEngine::sharedEngine()->setIsHandleBackKeyForAppExit(true);
  answer(false);
}

}  // namespace kit
