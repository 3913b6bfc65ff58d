/*
 * Turns the fixed table of animals into definitions, and definitions into hiding sprites and word
 * cards. The manager's constructor reads each row once and sorts the keys into a top list and a
 * side list. Random creation shuffles one of those lists and hands its keys to createAnimalByKey,
 * which picks the picture, frame and offsets for the place and lets the sprite's setup finish the
 * work. A key is the row's index, so the order of the table fixes the number of each animal.
 */
#include "games/ewta/catalogue.hpp"

#include "engine/director.hpp"
#include "engine/random.hpp"
#include "games/ewta/animal_sprite.hpp"
#include "games/ewta/game.hpp"
#include "games/ewta/rules.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace ewta {
// Frame sizes and offsets in points; a zero frame where the animal does not hide.
const std::array<AnimalRow, kAnimals> kAnimalRows{{
    {"ahiru", {230, 220}, {20, 0}, {}, {}, {}, {0, 175}, {230, 175}, "ewta_sa_animal_ahiru.png", ""},
    {"inu",
     {183, 169},
     {-5, 0},
     {155, 230},
     {0, 20},
     {-10, 185},
     {-10, 124},
     {193, 124},
     "ewta_sa_animal_inu_side.png",
     "ewta_sa_animal_inu_top.png"},
    {"ushi", {303, 173}, {50, 0}, {}, {}, {}, {-10, 98}, {313, 98}, "ewta_sa_animal_ushi.png", ""},
    {"uma", {317, 237}, {40, 0}, {}, {}, {}, {-10, 190}, {327, 190}, "ewta_sa_animal_uma.png", ""},
    {"karasu", {228, 203}, {10, 0}, {}, {}, {}, {-10, 183}, {238, 183}, "ewta_sa_animal_karasu.png", ""},
    {"kitsune",
     {190, 180},
     {-5, 0},
     {190, 256},
     {0, 10},
     {-20, 196},
     {-20, 130},
     {210, 130},
     "ewta_sa_animal_kitsune_side.png",
     "ewta_sa_animal_kitsune_top.png"},
    {"kuma", {263, 167}, {60, 0}, {}, {}, {}, {-25, 87}, {288, 87}, "ewta_sa_animal_kuma.png", ""},
    {"saru", {259, 164}, {20, 0}, {}, {}, {}, {-10, 104}, {269, 104}, "ewta_sa_animal_saru.png", ""},
    {"zou", {341, 194}, {90, 0}, {}, {}, {}, {30, 120}, {311, 120}, "ewta_sa_animal_zou.png", ""},
    {"niwatori", {192, 232}, {-10, 0}, {}, {}, {}, {-10, 187}, {242, 187}, "ewta_sa_animal_niwatori.png", ""},
    {"neko",
     {202, 215},
     {-5, 0},
     {135, 256},
     {0, 30},
     {-20, 201},
     {-20, 160},
     {222, 160},
     "ewta_sa_animal_neko_side.png",
     "ewta_sa_animal_neko_top.png"},
    {"nezumi",
     {325, 125},
     {5, 0},
     {255, 215},
     {0, -20},
     {-10, 150},
     {-10, 40},
     {335, 40},
     "ewta_sa_animal_nezumi_side.png",
     "ewta_sa_animal_nezumi_top.png"},
    {"hitsuji", {225, 194}, {40, 0}, {}, {}, {}, {-20, 149}, {245, 149}, "ewta_sa_animal_hitsuji.png", ""},
    {"buta", {252, 140}, {50, 0}, {}, {}, {}, {-20, 60}, {272, 60}, "ewta_sa_animal_buta.png", ""},
    {"raion",
     {268, 221},
     {-20, 0},
     {200, 256},
     {0, 25},
     {-20, 181},
     {-20, 136},
     {288, 136},
     "ewta_sa_animal_raion_side.png",
     "ewta_sa_animal_raion_top.png"},
    {"risu", {250, 160}, {-10, 0}, {}, {}, {}, {-20, 115}, {270, 115}, "ewta_sa_animal_risu.png", ""},
    {"azarashi", {318, 205}, {30, 0}, {}, {}, {}, {-20, 170}, {338, 170}, "ewta_sa_animal_azarashi.png", ""},
    {"fukurou", {}, {}, {135, 233}, {0, 0}, {-30, 198}, {}, {}, "", "ewta_sa_animal_fukurou_top.png"},
    {"rakuda", {341, 247}, {40, 0}, {}, {}, {}, {-30, 212}, {371, 212}, "ewta_sa_animal_rakuda.png", ""},
    {"hyou",
     {324, 220},
     {0, 0},
     {291, 256},
     {0, 30},
     {-30, 216},
     {-30, 175},
     {354, 175},
     "ewta_sa_animal_hyou_side.png",
     "ewta_sa_animal_hyou_top.png"},
    {"tora", {335, 244}, {20, 0}, {}, {}, {}, {-30, 189}, {365, 189}, "ewta_sa_animal_tora.png", ""},
    {"iruka",
     {341, 204},
     {30, 0},
     {341, 204},
     {0, 0},
     {-30, 109},
     {-30, 109},
     {371, 109},
     "ewta_sa_animal_iruka_both.png",
     "ewta_sa_animal_iruka_both.png"},
    {"taka", {}, {}, {273, 256}, {0, 20}, {-30, 221}, {}, {}, "", "ewta_sa_animal_taka_top.png"},
    {"kanaria", {249, 182}, {0, 0}, {}, {}, {}, {-20, 147}, {269, 147}, "ewta_sa_animal_kanaria.png", ""},
    {"seiuchi", {341, 214}, {30, 0}, {}, {}, {}, {-20, 169}, {361, 169}, "ewta_sa_animal_seiuchi.png", ""},
    {"hiyoko", {171, 166}, {0, 0}, {}, {}, {}, {-20, 131}, {191, 131}, "ewta_sa_animal_hiyoko.png", ""},
    {"hato", {265, 236}, {0, 0}, {}, {}, {}, {-30, 201}, {295, 201}, "ewta_sa_animal_hato.png", ""},
}};
}  // namespace ewta

// The strings come by value and are moved into the members, so a caller that moves its own in pays
// for no copy.
_ewta_sa_AnimalDefine::_ewta_sa_AnimalDefine(int key, std::string name, bool useTop, bool useSide, Rect side,
                                             Vec2 sideOffset, Rect top, Vec2 topOffset, Vec2 voiceTop,
                                             Vec2 voiceLeft, Vec2 voiceRight, std::string sideFile,
                                             std::string topFile, std::string wordFile, std::string soundFile,
                                             std::string voiceFile)
    : animalKey(key),
      animalName(std::move(name)),
      isUseTop(useTop),
      isUseSide(useSide),
      rectForSide(side),
      diffOfSide(sideOffset),
      rectForTop(top),
      diffOfTop(topOffset),
      voicePosTop(voiceTop),
      voicePosLeft(voiceLeft),
      voicePosRight(voiceRight),
      textureForSideFileName(std::move(sideFile)),
      textureForTopFileName(std::move(topFile)),
      textureForWordFileName(std::move(wordFile)),
      soundFileName(std::move(soundFile)),
      voiceFileName(std::move(voiceFile)) {}

// Passes its arguments on in the constructor's order. The three voice points share a type, as do
// the five file names, so a swapped pair would still compile.
Ptr<_ewta_sa_AnimalDefine> _ewta_sa_AnimalDefine::createDefine(
    int key, std::string name, bool useTop, bool useSide, Rect side, Vec2 sideOffset, Rect top,
    Vec2 topOffset, Vec2 voiceTop, Vec2 voiceLeft, Vec2 voiceRight, std::string sideFile, std::string topFile,
    std::string wordFile, std::string soundFile, std::string voiceFile) {
  return engine::make<_ewta_sa_AnimalDefine>(key, std::move(name), useTop, useSide, side, sideOffset, top,
                                             topOffset, voiceTop, voiceLeft, voiceRight, std::move(sideFile),
                                             std::move(topFile), std::move(wordFile), std::move(soundFile),
                                             std::move(voiceFile));
}

_ewta_sa_AnimalDefineManager::_ewta_sa_AnimalDefineManager() {
  animalDefines.reserve(ewta::kAnimals);
  // Definitions are appended in row order, which is what lets getAnimalDef use the key as an
  // index.
  for (int key = 0; key < ewta::kAnimals; ++key) {
    const auto& r = ewta::kAnimalRows[key];
    std::string name = r.name;
    // A zero width is the only sign that a place is not used. Row 0 has a side width of 230 and no
    // top, so it becomes a side-only animal.
    bool top = r.top.width > 0, side = r.side.width > 0;
    // Frames start at the sheet's origin, the rest cell from which the sprite counts its other
    // cells. Word, cry and voice names are built from the row's name: "inu" gives
    // ewta_sa_word_inu.png and ewta_sa_animal_inu, the sound names without an extension because
    // setup adds ".mp3".
    animalDefines.push_back(_ewta_sa_AnimalDefine::createDefine(
        key, name, top, side, {0, 0, r.side.width, r.side.height}, r.sideOffset,
        {0, 0, r.top.width, r.top.height}, r.topOffset, r.voiceTop, r.voiceLeft, r.voiceRight, r.sidePicture,
        r.topPicture, "ewta_sa_word_" + name + ".png", "ewta_sa_animal_" + name,
        "ewta_sa_narration_" + name));
  }
  // An animal may enter both lists. With this table the top list holds 9 keys (1, 5, 10, 11, 14,
  // 17, 19, 21, 22) and the side list 25, lacking only 17 and 22.
  for (const auto& d : animalDefines) {
    if (d->getIsUseTop()) topKeys_.push_back(d->getAnimalKey());
    if (d->getIsUseSide()) sideKeys_.push_back(d->getAnimalKey());
  }
}

// The pointer is borrowed: the manager's list owns the definition, so it must not outlive the
// manager.
_ewta_sa_AnimalDefine* _ewta_sa_AnimalDefineManager::getAnimalDef(int key) const {
  if (key < 0 || key >= getAnimalNum()) return nullptr;
  return animalDefines[key].get();
}

// Each call draws one number from the shared generator and leaves the filtering and ordering to
// keysWithout, so an extra call changes the later draws of a seeded run.
std::vector<int> _ewta_sa_AnimalDefineManager::getAnimalKeysForTopWithout(int first, int second) const {
  return ewta::keysWithout(topKeys_, first, second, engine::randomEngine()());
}

std::vector<int> _ewta_sa_AnimalDefineManager::getAnimalKeysForSideWithout(int first, int second) const {
  return ewta::keysWithout(sideKeys_, first, second, engine::randomEngine()());
}

// Any place other than the top draws from the side keys. Leaving out two top keys leaves 7
// candidates, tried in shuffled order until one can be built.
Ptr<_ewta_sa_AnimalSprite> _ewta_sa_AnimalDefineManager::createRandomAnimal(int place, int first,
                                                                            int second) const {
  auto keys = place == ewta::kTop ? getAnimalKeysForTopWithout(first, second)
                                  : getAnimalKeysForSideWithout(first, second);
  for (int key : keys)
    if (auto animal = createAnimalByKey(key, place)) return animal;
  return nullptr;
}

// A place that is no edge, such as the centre, uses the side picture with no offset and no mark
// position. A top-only animal such as key 17 therefore gives null there.
Ptr<_ewta_sa_AnimalSprite> _ewta_sa_AnimalDefineManager::createAnimalByKey(int key, int place) const {
  auto* def = getAnimalDef(key);
  if (!def) return nullptr;
  bool top = place == ewta::kTop;
  if (top ? !def->getIsUseTop() : !def->getIsUseSide()) return nullptr;
  std::string file = top ? def->getTextureForTopFileName() : def->getTextureForSideFileName();
  Rect rect = top ? def->getRectForTop() : def->getRectForSide();
  Vec2 offset = top ? def->getDiffofTop() : def->getDiffofSide();
  // Mark positions differ between left and right although the picture is shared, because the right
  // one is mirrored.
  Vec2 voice = top                     ? def->getVoicePosTop()
               : place == ewta::kLeft  ? def->getVoicePosLeft()
               : place == ewta::kRight ? def->getVoicePosRight()
                                       : Vec2{};
  if (place != ewta::kTop && place != ewta::kLeft && place != ewta::kRight) offset = {};
  auto& cache = Director::instance().textureCache();
  std::string path = EWTAUtil::image(file);
  auto texture = cache.addImage(path);
  if (!texture) return nullptr;  // recorded as missing by the cache
  // Nearest sampling blends no neighbouring texels, so the next cell of the sheet does not mix in
  // at a frame's edge.
  texture->setNearestFilter(true);
  auto animal = _ewta_sa_AnimalSprite::createWithTexture(texture, rect);
  if (animal && !animal->setup(key, place, def->getSoundFileName(), def->getVoiceFileName(), offset, voice))
    animal = nullptr;
  // Drops the cache's entry whether setup succeeded or not. The sprite has its own texture by now
  // and cuts its later show frames from that, so the entry is not needed; the next animal with
  // this sheet loads it again.
  cache.removeTextureForKey(path);
  return animal;
}

Ptr<engine::Sprite> _ewta_sa_AnimalDefineManager::createAnimalEnglishName(int key) const {
  auto* def = getAnimalDef(key);
  if (!def) return nullptr;
  auto& cache = Director::instance().textureCache();
  std::string path = EWTAUtil::image(def->getTextureForWordFileName());
  auto texture = cache.addImage(path);
  if (!texture) return nullptr;
  auto card = engine::Sprite::createWithTexture(texture, ewta::kWordCard);
  auto size = Director::instance().getVisibleSize();
  // On a 480 by 320 screen this is (240, 101). The sprite's getCenterPosition relies on the same
  // drop and card height, so moving the card by other means would leave the animal standing off
  // its plate.
  card->setPosition(size.width / 2, size.height / 2 - ewta::kWordCardDrop);
  // Released only after the card has been made from the texture; a later card for the same key
  // loads its picture afresh.
  cache.removeTextureForKey(path);
  return card;
}
