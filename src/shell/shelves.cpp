/*
 * Builds the shelf screens from data. Two tables, each made once and kept for the whole run,
 * describe the board shelves. One init lays either of them out from top to bottom as header
 * buttons, icons and wooden boards, and hands the result to the scrolling list. The exercise layer
 * instead makes one button per code of the month and finds the code again from the button's tag
 * when it is pressed. In both layers init preloads the sounds, and the end of the scene transition
 * starts the theme and clears isEntering.
 */
#include "shell/shelves.hpp"

#include <fmt/format.h>

#include "engine/director.hpp"
#include "shell/frame.hpp"
#include "shell/util.hpp"

using namespace engine;

namespace {
// Bare file names; init passes them through ecmImage before use, so a new board picture must be
// added both to the prefetch list and to the list of textures dropped at the end.
constexpr const char* kBoardA = "ecm_submenu_haikei_wooda.png";
constexpr const char* kBoardB = "ecm_submenu_haikei_woodb.png";
constexpr const char* kBoardEnd = "ecm_submenu_haikei_woodend.png";
constexpr float kTopDrop = 86, kBannerBand = 55;
constexpr int kCurrentMonth = 1;

// The family code is put in lower case for the file name: shelf "games" with family "EGR" and on
// set gives "ecm_submenu_games_btn_egr_on.png".
std::string headerOf(const std::string& shelf, const std::string& family, bool on) {
  return fmt::format("ecm_submenu_{}_btn_{}{}.png", shelf, ECMUtil::toLowerCase(family), on ? "_on" : "");
}

ShelfFamily family(const std::string& shelf, const std::string& code,
                   std::vector<std::vector<std::string>> rows) {
  // The braces fill ShelfFamily in the order its fields are declared. Code and both headers are
  // all strings, so swapping fields in the struct would still compile and mix up the pictures.
  return {code, headerOf(shelf, code, false), headerOf(shelf, code, true), std::move(rows)};
}
}  // namespace

const BoardShelf& gamesShelf() {
  // A function-local static is built on the first call and then lives until the program ends. That
  // matters because ECMBoardShelfLayer keeps only a reference to it. The values follow the field
  // order of BoardShelf. Each inner list of a family is one row of three columns, so a lone code
  // in the middle stands centred under its header.
  static const BoardShelf shelf{"ecm_submenu_games_haikei.png",
                                "ecm_submenu_games_bunner.png",
                                "ecm_submenu_games_tophaikei.png",
                                2095,
                                "submenu_games",
                                previous_menu::kGames,
                                "ecm_na_submenu_title_games.mp3",
                                {
                                    family("games", "EGR",
                                           {{"EGR0", "EGR1", "EGR2"},
                                            {"EGR3", "EGR5", "EGR7"},
                                            {"EGR8", "EGR9", "EGR10"},
                                            {"EGR11", "EGR12", "EGR13"}}),
                                    family("games", "ETA", {{"", "ETA", ""}}),
                                    family("games", "EHMB", {{"", "EHMB", ""}}),
                                    family("games", "EEK",
                                           {{"EEK0", "EEK1", "EEK2"},
                                            {"EEK3", "EEK4", "EEK5"},
                                            {"EEK6", "EEK7", "EEK8"},
                                            {"EEK9", "EEK10", "EEK11"}}),
                                    family("games", "EWTA", {{"", "EWTA", ""}}),
                                    family("games", "EPC", {{"", "EPC", ""}}),
                                    family("games", "EIST", {{"", "EIST0", ""}}),
                                }};
  return shelf;
}

const BoardShelf& readingLibraryShelf() {
  // The seventh row holds a single icon in the left column. It still gets a board of its own,
  // since boards are counted by row and not by icon.
  static const BoardShelf shelf{"ecm_submenu_readinglibrary_haikei.png",
                                "ecm_submenu_readinglibrary_bunner.png",
                                "ecm_submenu_readinglibrary_tophaikei.png",
                                847,
                                "submenu_readinglibrary",
                                previous_menu::kReadingLibrary,
                                "ecm_na_submenu_title_readinglibrary.mp3",
                                {family("readinglibrary", "EPS",
                                        {{"EPS0", "EPS1", "EPS2"},
                                         {"EPS3", "EPS4", "EPS5"},
                                         {"EPS6", "EPS7", "EPS8"},
                                         {"EPS9", "EPS10", "EPS11"},
                                         {"EPS12", "EPS13", "EPS14"},
                                         {"EPS15", "EPS16", "EPS17"},
                                         {"EPS18", "", ""}})}};
  return shelf;
}

Ptr<Scene> ECMGamesLayer::scene() {
  return sceneWithLayer<ECMGamesLayer>();
}
Ptr<Scene> ECMReadingLibraryLayer::scene() {
  return sceneWithLayer<ECMReadingLibraryLayer>();
}

bool ECMBoardShelfLayer::init() {
  if (!ECMBaseSubMenuLayer::init()) return false;
  _preLoadSounds();
  Vec2 vs = visibleSize();
  std::string background = ecmImage(values_.background), banner = ecmImage(values_.banner);
  std::string top = ecmImage(values_.top);
  auto& cache = Director::instance().textureCache();
  // The shelf asks for dozens of icons; decode them side by side first.
  std::vector<std::string> pictures{background,         banner, top, ecmImage(kBoardA), ecmImage(kBoardB),
                                    ecmImage(kBoardEnd)};
  // Every picture the layout loop below will ask for has to be listed here, under exactly the same
  // name, or it gains nothing from the prefetch.
  for (auto& f : values_.families) {
    pictures.push_back(ecmImage(f.header));
    pictures.push_back(ecmImage(f.headerOn));
    for (auto& row : f.rows)
      for (auto& code : row)
        if (!code.empty()) {
          pictures.push_back(ecmImage("appicon/normal/ecm_appicon_" + code + ".png"));
          pictures.push_back(ecmImage("appicon/normal/ecm_appicon_" + code + "_on.png"));
        }
  }
  cache.prefetch(pictures);
  addFrame(background, {vs.x / 2, vs.y / 2}, banner);

  std::string a = ecmImage(kBoardA), b = ecmImage(kBoardB), end = ecmImage(kBoardEnd);
  // Each board is loaded once and the texture shared by all rows that use it.
  Ptr<Texture> boardA = cache.addImage(a), boardB = cache.addImage(b), boardEnd = cache.addImage(end);

  float hc = values_.contentHeight;
  std::vector<Ptr<Node>> boards;
  // Heights count upwards from the bottom of the list. For the games shelf, 2095 high, the top
  // picture is centred at 2095 - 86 + 55 = 2064 and the layout starts 86 lower, at 1978; for the
  // reading library, 847 high, the two are 816 and 730.
  if (auto s = createSprite(top, Vec2{vs.x / 2, hc - kTopDrop + kBannerBand})) boards.push_back(s);
  // The button and board helpers are passed no height, so this starting point must be set before
  // the first of them is called, and they must be called in the order things appear down the
  // screen.
  layoutX = vs.x / 2;
  layoutY = hc - kTopDrop + kBannerBand - kTopDrop;

  std::vector<Ptr<MenuItem>> items;
  for (auto& f : values_.families) {
    // The callback captures its own copy of the code, so each header button opens the dialog of
    // its own family.
    std::string code = f.code;
    items.push_back(_createParentBtn(ecmImage(f.header), ecmImage(f.headerOn),
                                     [this, code](Ref*) { _btnParentCommon(code); }));
    // Boards alternate within a family and start again with A for the next one: four rows give A,
    // B, A, B and then the end board, a single row gives A and the end board.
    bool useA = true;
    for (auto& row : f.rows) {
      // Columns are passed as -1, 0 and 1 about the centre, so index 0 becomes -1. An empty column
      // is skipped without moving its neighbours.
      for (std::size_t c = 0; c < row.size(); ++c)
        if (!row[c].empty()) items.push_back(_createAppBtn(static_cast<int>(c) - 1, row[c]));
      boards.push_back(_createWoodPanel(useA ? boardA : boardB));
      useA = !useA;
    }
    boards.push_back(_createWoodPanel(boardEnd));
  }
  addList(std::move(items), std::move(boards), hc);
  // Comes last, once everything that draws these pictures has been built; dropped any earlier,
  // they would have to be loaded again.
  uncacheTextures({background, top, banner, a, b, end});
  return true;
}

void ECMBoardShelfLayer::onEnterTransitionDidFinish() {
  ECMBaseSubMenuLayer::onEnterTransitionDidFinish();
  trackView(values_.screen);
  ECMUtil::setPreviousMenu(values_.previousMenu);
  _playTheme();
  ECMSoundManager::instance()->playEffect(ecmSound(values_.narration));
  isEntering = false;
}

void ECMBoardShelfLayer::onExit() {
  ECMBaseSubMenuLayer::onExit();
}
void ECMBoardShelfLayer::_preLoadSounds() {
  preloadShelfSounds({ecmSound(values_.narration)});
}
void ECMBoardShelfLayer::_unLoadSounds() {
  unloadShelfSounds({ecmSound(values_.narration)});
}
void ECMBoardShelfLayer::_playTheme() {
  playShelfTheme();
}
void ECMBoardShelfLayer::_stopTheme() {
  ECMSoundManager::instance()->stopBackgroundMusic();
}

namespace {
constexpr const char* kExerciseNarration = "ecm_na_submenu_title_monthlyexercises.mp3";
// Both delays run from the end of the transition, not one after the other, so the month's voice
// starts 2.3 seconds after the title's.
constexpr float kTitleNaDelay = 0.2f, kMonthNaDelay = 2.5f;
}  // namespace

Ptr<Scene> ECMExerciseLayer::scene() {
  return sceneWithLayer<ECMExerciseLayer>();
}

// The month is written with two digits and the button number as it is: number 3, pressed, gives
// "monthly/ecm_submenu_exercise_btn_01_3_on.png". Numbers start at 1.
std::string ECMExerciseLayer::_createBtnName(int number, bool pressed) {
  return ecmImage(fmt::format("monthly/ecm_submenu_exercise_btn_{:02d}_{}{}.png", kCurrentMonth, number,
                              pressed ? "_on" : ""));
}

std::string ECMExerciseLayer::_createMonthNaName() {
  return ecmSound(fmt::format("monthly/ecm_na_submenu_month_{:02d}.mp3", kCurrentMonth));
}

bool ECMExerciseLayer::init() {
  if (!ECMBaseSubMenuLayer::init()) return false;
  _preLoadSounds();
  Vec2 vs = visibleSize();
  std::string background =
      ecmImage(fmt::format("seasonal/ecm_submenu_exercise_haikei_{}.png", ECMUtil::getCurrentSeasonStr()));
  std::string banner = ecmImage("ecm_submenu_exercise_bunner.png");
  std::string title = ecmImage(fmt::format("monthly/ecm_submenu_exercise_monthly_{:02d}.png", kCurrentMonth));
  addFrame(background, {vs.x / 2, vs.y - 284}, banner);
  if (auto s = createSprite(title, Vec2{vs.x / 2, vs.y - 84})) addChild(s, 3);

  auto codes = ECMUtil::getCurrentMonthExercises();
  int n = static_cast<int>(codes.size());
  // The height grows by 152 an entry while the buttons stand 140 apart. With three codes the list
  // is 556 high and the buttons lie at 380, 240 and 100. With no codes it is 100 high and empty.
  float inner = static_cast<float>(n) * kEntryGrowth + 100;
  std::vector<Ptr<MenuItem>> items;
  for (int i = 0; i < n; ++i) {
    auto item = createMenuItem(_createBtnName(i + 1, false), _createBtnName(i + 1, true),
                               Vec2{vs.x / 2, inner - 100 - kEntryStep * static_cast<float>(i) - 76},
                               [this](Ref* s) { _btnExCallback(s); });
    // The tag is the index into the codes, from 0, whereas the picture names count from 1.
    item->setTag(i);
    items.push_back(item);
  }
  addList(std::move(items), {}, inner);
  uncacheTextures({background, banner, title});
  for (int i = 0; i < n; ++i) uncacheTextures({_createBtnName(i + 1, false), _createBtnName(i + 1, true)});
  return true;
}

void ECMExerciseLayer::onEnterTransitionDidFinish() {
  ECMBaseSubMenuLayer::onEnterTransitionDidFinish();
  trackView("submenu_exercise");
  ECMUtil::setPreviousMenu(previous_menu::kExercises);
  _playTheme();
  after(kTitleNaDelay, [this] { _onEnterLater(); });
  after(kMonthNaDelay, [this] { _onEnterLater2(); });
  isEntering = false;
}

// A press made during the delay sets isButtonBusy, and the voice is then left out so that it does
// not talk over the start of the exercise.
void ECMExerciseLayer::_onEnterLater() {
  if (!isEntering && !isButtonBusy) ECMSoundManager::instance()->playEffect(ecmSound(kExerciseNarration));
}

void ECMExerciseLayer::_onEnterLater2() {
  if (!isEntering && !isButtonBusy) ECMSoundManager::instance()->playEffect(_createMonthNaName());
}

void ECMExerciseLayer::onExit() {
  ECMBaseSubMenuLayer::onExit();
}

// isButtonBusy is set before the delay, so a second tap within it is dropped. The event reports
// the number counted from 1: tag 2 is sent as "3".
void ECMExerciseLayer::_btnExCallback(Ref* sender) {
  if (isEntering || isButtonBusy) return;
  isButtonBusy = true;
  tappedGameCode = static_cast<Node*>(sender)->getTag();
  trackEvent("ex_contents_start", std::to_string(tappedGameCode + 1));
  ECMSoundManager::instance()->playEffect(ecmSound(kButtonSound));
  after(kLaterDelay, [this] { _btnExCallbackLater(); });
}

void ECMExerciseLayer::_btnExCallbackLater() {
  _stopTheme();
  _unLoadSounds();
  // The codes are fetched again rather than kept from init, so the index is checked against the
  // present list before it is used. An index outside it frees the buttons and starts nothing.
  auto codes = ECMUtil::getCurrentMonthExercises();
  if (tappedGameCode < 0 || tappedGameCode >= static_cast<int>(codes.size())) {
    isButtonBusy = false;
    return;
  }
  selectedGameName = codes[static_cast<std::size_t>(tappedGameCode)];
  goGameApp();
}

// Must name the same sounds as _unLoadSounds, or one of them stays loaded after the screen has
// gone.
void ECMExerciseLayer::_preLoadSounds() {
  preloadShelfSounds({ecmSound(kExerciseNarration), _createMonthNaName()});
}
void ECMExerciseLayer::_unLoadSounds() {
  unloadShelfSounds({ecmSound(kExerciseNarration), _createMonthNaName()});
}
void ECMExerciseLayer::_playTheme() {
  playShelfTheme();
}
void ECMExerciseLayer::_stopTheme() {
  ECMSoundManager::instance()->stopBackgroundMusic();
}
