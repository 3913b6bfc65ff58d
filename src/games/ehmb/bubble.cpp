/*
 * Shows one soap bubble that floats, reports a tap to its delegate and, when burst, gives way to
 * particles and a number. The picture sits in a one-item menu, which receives the tap. Bursting
 * removes that menu, so the bubble cannot be tapped again, and puts the digit sprites in its
 * place. Those digits are remembered so that doFadeOut can fade them later.
 */
#include "games/ehmb/bubble.hpp"

#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/particle_presets.hpp"
#include "engine/random.hpp"
#include "engine/texture.hpp"
#include "games/ehmb/game.hpp"
#include "games/ehmb/rules.hpp"

using engine::Ptr;
using engine::Rect;

namespace {
constexpr const char* kBubbleSheet = "ehmb_awa.png";
constexpr const char* kDigitSheet = "ehmb_number.png";
constexpr const char* kBurstParticle = "ehmb_awa_hazike_tx.png";
// The float: one small jump in 2.0 s and a breath of 2 % in and out, 2.4 s a round.
constexpr float kJumpSeconds = 2.0f, kJumpHeight = 5, kBreathSeconds = 1.2f, kBreath = 0.98f;
constexpr int kStartDelayTenths = 20;

Ptr<engine::Texture> picture(const char* file) {
  return engine::Director::instance().textureCache().addImage(EHMBUtil::image(file));
}

// The round lasts as long as its longer part, the 2.4 s breath, so the bubble rests for 0.4 s
// after each jump. Scaling by 0.98 and then by 1 / 0.98 returns to the starting size, so repeating
// does not shrink it.
Ptr<engine::Action> floating() {
  return engine::repeatForever(engine::spawn({
      engine::jumpBy(kJumpSeconds, {0, 0}, kJumpHeight, 1),
      engine::sequence(
          {engine::scaleBy(kBreathSeconds, kBreath), engine::scaleBy(kBreathSeconds, 1 / kBreath)}),
  }));
}
}  // namespace

Ptr<EHMBAwaSprite> EHMBAwaSprite::createWithDelegate(EHMBAwaSpriteDelegate* delegate, Rect rect) {
  auto bubble = engine::make<EHMBAwaSprite>();
  if (!bubble->initWithDelegate(delegate, rect)) return nullptr;
  return bubble;
}

bool EHMBAwaSprite::initWithDelegate(EHMBAwaSpriteDelegate* delegate, Rect rect) {
  awaDelegate_ = delegate;
  awaRect_ = rect;
  lastLumeko_ = nullptr;
  auto sheet = picture(kBubbleSheet);
  // Without the sheet there is nothing to tap, and createWithDelegate then returns null.
  if (!sheet) return false;
  auto normal = engine::Sprite::createWithTexture(sheet, rect);
  // Same cell as the normal picture, so a press does not change the look.
  auto pressed = engine::Sprite::createWithTexture(sheet, rect);
  auto item =
      engine::MenuItemSprite::create(normal, pressed, [this](engine::MenuItem* i) { shabonAwaCallBack(i); });
  item->setPosition(0, 0);
  auto menu = engine::Menu::create({item});
  menu->setPosition(0, 0);
  awaMenu_ = menu.get();
  addChild(menu);
  return true;
}

void EHMBAwaSprite::shabonAwaCallBack(engine::Ref*) {
  // The tag is all that tells the delegate which bubble was tapped, so whoever creates bubbles
  // must give them distinct tags.
  if (awaDelegate_) awaDelegate_->shabonAwaCallBack(getTag());
}

void EHMBAwaSprite::doHuwahuwa() {
  // A random start keeps several bubbles from moving in step. The float conversion keeps the
  // tenths: 19 gives 1.9 s, where whole-number division would give 1.
  float wait = float(engine::randomInt(0, kStartDelayTenths - 1)) / 10;
  runAction(engine::sequence({engine::delay(wait), engine::callFunc([this] { doHuwahuwaCallback(); })}));
}

void EHMBAwaSprite::doHuwahuwaCallback() {
  // The rider and its bubble start in the same call, so they rise and breathe together.
  if (lastLumeko_) lastLumeko_->runAction(floating());
  runAction(floating());
}

void EHMBAwaSprite::doHazikeWithShabonCount(int number) {
  auto settings = engine::particle_presets::explosion(kBurstParticles);
  settings.speed = 80, settings.speedVar = 60;
  settings.life = 0.1f;
  settings.startColor = {0.7f, 0.7f, 0.9f, settings.startColor.a};
  settings.startColorVar.b = 0.1f;
  settings.additive = true;
  settings.gravity = {0, -180};
  auto burst = engine::ParticleSystem::create(settings, picture(kBurstParticle));
  burst->setAutoRemoveOnFinish(true);
  burst->setPosition(0, 0);
  burst->setTag(kBurstTag);

  // Also cancels a start delay still running from doHuwahuwa, which would otherwise set the burst
  // bubble floating.
  stopAllActions();
  if (awaMenu_) awaMenu_->removeFromParent(true);
  // Cleared because the pointer does not own the menu; a second burst then skips the removal.
  awaMenu_ = nullptr;
  addChild(burst);
  addChild(getNumSpriteWithShabonCount(number));
}

Ptr<engine::Sprite> EHMBAwaSprite::getNumSpriteWithShabonCount(int number) {
  auto node = engine::make<engine::Sprite>();
  // Pointers from an earlier number are dropped first, so digitSprites lists only digits of the
  // latest one.
  tensDigitSprite_ = onesDigitSprite_ = singleDigitSprite_ = nullptr;
  auto places = ehmb::digitsOf(number);
  for (std::size_t i = 0; i < places.size(); ++i) {
    auto digit = getNumSpriteWithCount(places[i].digit);
    // A digit without a picture is left out, and the others keep their places.
    if (!digit) continue;
    digit->setPosition(places[i].x, 0);
    if (places.size() == 1)
      singleDigitSprite_ = digit.get();
    else
      (i == 0 ? tensDigitSprite_ : onesDigitSprite_) = digit.get();
    node->addChild(digit, 1);
  }
  node->setScale(ehmb::kNumberScale);
  return node;
}

Ptr<engine::Sprite> EHMBAwaSprite::getNumSpriteWithCount(int digit) {
  if (digit < 0 || digit > 9) return nullptr;
  auto sheet = picture(kDigitSheet);
  if (!sheet) return nullptr;
  const auto& cell = ehmb::kDigitCells[digit];
  return engine::Sprite::createWithTexture(sheet,
                                           Rect{float(cell.x), 0, float(cell.width), ehmb::kDigitHeight});
}

int EHMBAwaSprite::getNumSpritePartsWidthWithCount(int digit) {
  constexpr int kOtherWidth = 33;
  // Anything outside 0 to 9 gets the fixed width 33 instead of reading past the cell table.
  return digit >= 0 && digit <= 9 ? ehmb::kDigitCells[digit].width : kOtherWidth;
}

void EHMBAwaSprite::doFadeOut() {
  // Each digit fades by itself, as the node holding them has no picture of its own. Before a burst
  // the list is empty and nothing happens.
  for (auto* digit : digitSprites()) digit->runAction(engine::fadeOut(kFadeSeconds));
}

std::vector<engine::Sprite*> EHMBAwaSprite::digitSprites() const {
  std::vector<engine::Sprite*> shown;
  for (auto* d : {tensDigitSprite_, onesDigitSprite_, singleDigitSprite_})
    if (d) shown.push_back(d);
  return shown;
}
