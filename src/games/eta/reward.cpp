// The end of a question on the tracing screen: the word's constellation with its jingle and spoken
// word, the result menu, and after Next the three choices and the meteors.
#include "app/layers.hpp"
#include "engine/director.hpp"
#include "games/eta/select_screen.hpp"
#include "games/eta/title_screen.hpp"
#include "games/eta/trace_screen.hpp"

using engine::Director;
using engine::Rect;
using engine::Vec2;

namespace {
// This effect is played on the way into every exit that starts from a button, and by Next.
constexpr const char* kButtonSound = "eta_buttonclick.mp3";
constexpr const char* kMeteorSound = "eta_mj_meteor.mp3";
constexpr const char* kConstellationSound = "eta_mj_constellation.mp3";
constexpr const char* kSparkles = "eta_tc_particlestars.png";
// Both cells are cut from the same word picture: the corner thumbnail from its left 92 units, the
// constellation from the part to the right of them.
constexpr Rect kThumbnail{0, 0, 92, 92}, kConstellation{92, 0, 245, 256};
constexpr float kPressWait = 0.2f, kFade = 0.2f;
constexpr int kMoreSkyStars = 25;
constexpr float kSkyBottom = 75, kSkyHeight = 370;

// The manager is fetched anew at each use and no pointer to it is kept, because
// _btnHomeCallbackLater purges the instance.
ETASoundManager& sounds() {
  return *ETASoundManager::instance();
}
}  // namespace

// Next and the three later choices are all created at the same spot, 192 units below the centre,
// with only Next set to be seen. The whole menu stays hidden until _doFinish. A button may be
// null, so each later use of its pointer checks it first.
void ETAMojiLayer::_addResultMenu(engine::Ptr<engine::Texture> items, float W, float H) {
  Vec2 under{W / 2, H / 2 - 192};
  auto next = createMenuItem(items, Rect{130, 0, 75, 75}, Rect{205, 0, 75, 75}, under,
                             [this](engine::MenuItem* i) { _btnNextCallback(i); });
  auto retry = createMenuItem(items, Rect{163, 315, 163, 65}, Rect{163, 380, 163, 65}, under,
                              [this](engine::MenuItem* i) { _btnRetryCallback(i); });
  auto other = createMenuItem(items, Rect{326, 315, 163, 65}, Rect{326, 380, 163, 65}, under,
                              [this](engine::MenuItem* i) { _btnOtherWordCallback(i); });
  auto title = createMenuItem(items, Rect{0, 315, 163, 65}, Rect{0, 380, 163, 65}, under,
                              [this](engine::MenuItem* i) { _btnGoTitleCallback(i); });
  auto home = createMenuItem(items, Rect{0, 265, 50, 50}, Rect{50, 265, 50, 50}, Vec2{32, 32},
                             [this](engine::MenuItem* i) { _btnHomeCallback(i); });
  for (auto* hidden : {retry.get(), other.get(), title.get()})
    if (hidden) hidden->setVisible(false);
  btnNext_ = next.get(), btnRetry_ = retry.get(), btnOtherWord_ = other.get(), btnGoTitle_ = title.get();
  btnHome_ = home.get();
  auto menu = kit::menuOf({next, retry, other, title, home});
  menu->setVisible(false);
  resultMenu_ = menu.get();
  addChild(menu, 3);
}

// The thumbnail's centre lies 46 units, half its side, from the left and top edges, which puts it
// exactly into the corner. It starts fully transparent, so it must be faded in before it can be
// seen.
engine::Ptr<engine::Sprite> ETAMojiLayer::_createItemThumbnail() {
  auto texture =
      Director::instance().textureCache().addImage(ETAUtil::image(questionDef_->getTextureFileName()));
  auto thumb = createSprite(texture, kThumbnail, {46, Director::instance().getVisibleSize().height - 46});
  if (thumb) thumb->setOpacity(0);
  return thumb;
}

engine::Ptr<_eta_mj_Constellation> ETAMojiLayer::_createItemConstellation() {
  auto texture =
      Director::instance().textureCache().addImage(ETAUtil::image(questionDef_->getTextureFileName()));
  auto picture = _eta_mj_Constellation::createWithTexture(texture, kConstellation);
  if (!picture) return nullptr;
  auto size = Director::instance().getVisibleSize();
  picture->setPosition(size.width / 2, size.height / 2);
  picture->setOpacity(0);
  return picture;
}

// Starts the reward: more stars in the sky, then the word's picture, still transparent, and one
// second later the timed part in _viewConstellationCallback. The sky's star batch must already
// exist.
void ETAMojiLayer::_viewConstellation() {
  eta::scatterSkyStars(skyStarBatch_.get(), skyStarBatch_->getTexture(), kMoreSkyStars, kSkyBottom,
                       kSkyHeight);
  if (constellation_) constellation_->removeFromParent(true);
  // The pointer is cleared before the new picture is tried, so that a failed creation leaves null
  // and not a removed node. _viewConstellationCallback relies on that null to choose its carrier.
  constellation_ = nullptr;
  if (auto picture = _createItemConstellation()) {
    constellation_ = picture.get();
    addChild(picture, 2);
  }
  after(1.0f, [this] { _viewConstellationCallback(); });
}

void ETAMojiLayer::_viewConstellationCallback() {
  using namespace engine;
  if (thumbnail_) thumbnail_->runAction(fadeOut(0.5f));
  // Its frame goes with it: the constellation in the middle is the word's picture now.
  if (cornerPanel_) cornerPanel_->runAction(fadeOut(0.5f));
  // Without its picture the reward still speaks and the menu still comes, on the same clock.
  Node* carrier = constellation_ ? static_cast<Node*>(constellation_) : this;
  if (constellation_) constellation_->runAction(fadeIn(0.5f));
  // Counted from here, the jingle comes at 0.5 s, the spoken word at 1.5 s and the menu at 3.5 s.
  // A delay as long as the fade takes its place when there is no picture, which keeps these times
  // equal.
  carrier->runAction(sequence({constellation_ ? fadeIn(0.5f) : delay(0.5f),
                               callFunc([this] { _viewConstellationCallback2A(); }), delay(1.0f),
                               callFunc([this] { _viewConstellationCallback2B(); }), delay(1.5f), delay(0.5f),
                               callFunc([this] { _viewConstellationCallback2C(); })}));
}

void ETAMojiLayer::_viewConstellationCallback2A() {
  sounds().playEffect(ETAUtil::sound(kConstellationSound));
}

void ETAMojiLayer::_viewConstellationCallback2B() {
  sounds().playEffect(ETAUtil::sound(wordSoundName_));
}

void ETAMojiLayer::_viewConstellationCallback2C() {
  _doFinish();
}

// From here on the child can leave the reward through the menu; _btnNextCallback takes the flag
// back.
void ETAMojiLayer::_doFinish() {
  if (resultMenu_) resultMenu_->setVisible(true);
  isResultShown = true;
}

void ETAMojiLayer::_btnNextCallback(engine::Ref*) {
  if (!beginPress()) return;
  sounds().playEffect(ETAUtil::sound(kButtonSound));
  isResultShown = false;
  if (constellation_) constellation_->runAction(engine::fadeOut(0.2f));
  // The wait of 0.5 s outlasts the 0.2 s fade, so the constellation is gone before the choices
  // move into the middle of the screen.
  after(0.5f, [this] { _btnNextCallbackLater(); });
}

void ETAMojiLayer::_btnNextCallbackLater() {
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  if (btnNext_) btnNext_->setVisible(false);
  // The three choices rise from under Next into a column 79 units apart.
  const std::array<std::pair<engine::MenuItem*, float>, 3> rows{
      {{btnRetry_, H / 2 + 78}, {btnOtherWord_, H / 2 - 1}, {btnGoTitle_, H / 2 - 80}}};
  for (auto [item, y] : rows)
    if (item) {
      item->setVisible(true);
      // With a height of 480 the three start together at 48 and end at 318, 239 and 160.
      item->runAction(engine::moveTo(0.2f, {W / 2, y}));
    }
  // The busy state lasts from the press on Next until here; without this the choices just shown
  // could not take a press.
  isButtonBusy = false;
  using namespace engine;
  // The meteors start at 0, 3 and 6.5 s. Each flight takes one second, so no two are in the air
  // together. The choices can be pressed meanwhile.
  runAction(sequence({callFunc([this] { _moveMeteor1(); }), delay(3.0f), callFunc([this] { _moveMeteor2(); }),
                      delay(3.5f), callFunc([this] { _moveMeteor3(); })}));
}

// The number selects the meteor, its end point and its tail, so it must be 0, 1 or 2. A meteor
// that was not created is skipped along with its tail and sound.
void ETAMojiLayer::_moveMeteor(int n) {
  auto* meteor = meteors_[n];
  if (!meteor) return;
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  // All the flights end 180 units beyond the right edge and differ only in height.
  const std::array<Vec2, 3> ends{Vec2{W + 180, H / 2 - 80}, Vec2{W + 180, H / 2 + 20},
                                 Vec2{W + 180, H / 2 - 180}};
  auto tail = _createParticle(meteor->getPosition());
  meteorTails_[n] = tail.get();
  addChild(tail, 1);
  meteor->runAction(engine::moveTo(1.0f, ends[n]));
  // The tail starts at the meteor's position and makes the same move in the same time, which keeps
  // the two together without any link between them.
  tail->runAction(engine::moveTo(1.0f, ends[n]));
  sounds().playEffect(ETAUtil::sound(kMeteorSound));
}

engine::Ptr<engine::ParticleSystem> ETAMojiLayer::_createParticle(Vec2 position) {
  engine::ParticleSettings s = eta::sparkleTrail();
  // The duration is shorter than the one-second flight in _moveMeteor.
  s.duration = 0.7f;
  s.life = 0.5f, s.lifeVar = 0.25f;
  s.startSize = 20, s.startSizeVar = 10;
  s.startColor = {0.7f, 0.7f, 0, 1};
  s.startColorVar = {0, 0, 0, 0.1f};
  auto texture = Director::instance().textureCache().addImage(ETAUtil::image(kSparkles));
  auto particles = engine::ParticleSystem::create(s, texture);
  particles->setPosition(position);
  return particles;
}

// The common first half of the exits by button. A refused press does nothing at all; an accepted
// one sounds the click and waits 0.2 s, since the second halves begin by unloading the sounds and
// the click needs time to be heard.
void ETAMojiLayer::_leaveAfterClick(std::function<void()> next) {
  if (!beginPress()) return;
  sounds().playEffect(ETAUtil::sound(kButtonSound));
  after(kPressWait, std::move(next));
}

void ETAMojiLayer::_btnRetryCallback(engine::Ref*) {
  _leaveAfterClick([this] { _btnRetryCallbackLater(); });
}

void ETAMojiLayer::_btnRetryCallbackLater() {
  // Unloading comes before the next scene is built, here and in the other exits, so it cannot drop
  // sounds which that scene loads during its creation.
  _unLoadSounds();
  leaveFor(ETAMojiLayer::sceneWith(mode_, level_, isSmall_, mojiCode_), kFade);
}

void ETAMojiLayer::_btnOtherWordCallback(engine::Ref*) {
  _leaveAfterClick([this] { _btnOtherWordCallbackLater(); });
}

void ETAMojiLayer::_btnOtherWordCallbackLater() {
  _unLoadSounds();
  // A child who chose the letter goes back to the grid to choose again. In the other modes a
  // letter is drawn from the level's group, for level 2 one of the codes 9 to 17; the draw does
  // not exclude the letter just traced.
  if (mode_ == kChosenLetter)
    leaveFor(ETASelectLayer::sceneWith(level_, isSmall_), kFade);
  else
    leaveFor(ETAMojiLayer::sceneWith(mode_, level_, isSmall_, ETAUtil::createRandomMojiCode(level_)), kFade);
}

void ETAMojiLayer::_btnGoTitleCallback(engine::Ref*) {
  _leaveAfterClick([this] { _btnGoTitleCallbackLater(); });
}

void ETAMojiLayer::_btnGoTitleCallbackLater() {
  _unLoadSounds();
  leaveFor(ETATitleCreditLayer::sceneWith(level_, true), kFade);
}

// Goes to the grid without a click sound or a press check of its own.
void ETAMojiLayer::_returnToSelect() {
  _unLoadSounds();
  leaveFor(ETASelectLayer::sceneWith(level_, isSmall_), kFade);
}

void ETAMojiLayer::_btnHomeCallback(engine::Ref*) {
  _leaveAfterClick([this] { _btnHomeCallbackLater(); });
}

void ETAMojiLayer::_btnHomeCallbackLater() {
  _unLoadSounds();
  // Only this exit gives up the sound manager, because the others stay within the game. The purge
  // follows the unloading, which still needs the loaded effects' manager.
  ETASoundManager::purgeInstance();
  stopRunning();
  kit::backToShelf();
}
