// The greeting game played by touch alone in the real app: the shelf downloads the pattern's packs, the
// desktop recorder hears a spoken WAV as the microphone, and the voice analysis scores it the way the
// app wires it. Every pattern from its title through the recording page, the analysis and the scoring
// show to the replay; once in silence; the settings panel, the parents' page, the back key's dialog,
// and home or the back key leaving no microphone and no music behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../../play/play.hpp"
#include "../kit/pack_fixture.hpp"
#include "app/app_common_util.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/graphics.hpp"
#include "engine/log.hpp"
#include "engine/texture.hpp"
#include "games/egr/catalogue.hpp"
#include "games/egr/game.hpp"
#include "games/egr/rules.hpp"
#include "games/egr/story_screen.hpp"
#include "voice/testing/synth.hpp"

namespace fs = std::filesystem;
namespace synth = lumeko::voice::synth;
using nlohmann::json;

namespace {

constexpr const char* kPhone = "720x1280";
constexpr const char* kTablet = "1536x2048";

// Sheets and the cells of them that the screens cut.
const char* const kTitleSheet = "EGR/images/egr_title.png";
const char* const kSettingsSheet = "EGR/images/egr_settei.png";
const char* const kButtonsSheet = "EGR/images/egr_buttons.png";
const char* const kScoringSheet = "EGR/images/egr_saiten_lumeko2.png";
const json kHomeCell = {0, 452, 50, 50}, kHelpCell = {308, 394, 148, 30}, kConfigCell = {260, 168, 50, 50};
const json kRetryCell = {163, 0, 163, 65}, kOboeruCell = {0, 400, 163, 65},
           kEndReplayCell = {260, 218, 36, 36};
const json kUnitCell = {550, 0, 38, 23}, kNoVoiceCommentCell = {0, 530, 175, 125};
const json kOnPlus = {260, 40, 101, 32}, kOnMinus = {361, 40, 101, 32};
const json kOffPlus = {361, 104, 101, 32}, kOffMinus = {260, 104, 101, 32};
const json kCloseCell = {260, 0, 40, 40};

json cellJson(const egr::Cell& c) {
  return {std::lround(c.x), std::lround(c.y), std::lround(c.w), std::lround(c.h)};
}

fs::path scratch() {
  static fs::path dir = fs::temp_directory_path() / ("lumeko-egr-voice-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

// A child saying a greeting: a moment of room quiet (the recorder learns its floor from it), then a
// voiced, pitched phrase, then quiet again.
fs::path spokenWav() {
  fs::path file = scratch() / "greeting.wav";
  if (!fs::exists(file)) {
    synth::Samples s = synth::silence(0.5);
    synth::PhraseStyle style;
    style.peak = 9000;
    style.liveliness = 0.25;
    synth::append(s, synth::phrase(4.0, 17, style));
    synth::append(s, synth::silence(1.0));
    synth::add_noise_floor(s, 40);
    EXPECT_TRUE(synth::write_wav(file.string(), s));
  }
  return file;
}

fs::path silentWav() {
  fs::path file = scratch() / "silence.wav";
  if (!fs::exists(file)) {
    EXPECT_TRUE(synth::write_wav(file.string(), synth::silence(6.0)));
  }
  return file;
}

VLib::VDeviceBridgeEngine& device() {
  return *VLib::VDeviceBridgeEngine::sharedEngine();
}
fs::path resultFile() {
  return fs::path(device().getCachesDirectoryPath()) / "tension_out.txt";
}
fs::path recordingFile() {
  return fs::path(device().getCachesDirectoryPath()) / "Records" / "recording_save.wav";
}
bool listening() {
  return device().isStart() || device().isRecord();
}
bool musicPlaying() {
  return engine::Audio::instance().isMusicPlaying();
}
// Whether a track of the greeting game's own plays (the menu's music may play once it is left).
bool gameMusicPlaying() {
  return fs::path(engine::Audio::instance().playingMusic()).filename().string().rfind("egr_", 0) == 0;
}

// The whole app with the microphone fed from a WAV file and the game's packs served from the build.
class Greeting {
 public:
  Greeting(const std::string& frame, const fs::path& mic)
      : frame_(frame), child_(frame, 7, {}, [&](desktop::Options& o) {
          o.micFile = mic.string();
          o.resourceDir = std::string(LUMEKO_SOURCE_DIR) + "/build/resources";
          o.contentUrl = "file://" + std::string(LUMEKO_SOURCE_DIR) + "/build/packs/";
        }) {
    child_.intoMenu();
  }

  play::Child& child() { return child_; }

  // From the games shelf: the download dialog fetches the common and the pattern's pack and opens the
  // title, whose opening is waited out.
  bool openTitle(int pattern) {
    auto& h = child_.harness();
    if (!h.hooks().startContent || !h.hooks().startContent("EGR" + std::to_string(pattern))) return false;
    if (!child_.waitFor("EGRTitleCreditLayer", 60)) return false;
    child_.wait(7.5);
    return true;
  }
  bool tapItem(int pattern, int item) {
    json cell = {0, 46 + 127 * item, 156, 127};
    return child_.tap("egr_item_" + EGRUtil::getPatternName(pattern) + ".png", cell);
  }
  // Up to the recording page, the microphone up and listening.
  bool toRecording(double limit = 30) {
    if (!child_.waitFor("EGRMainLayer", 5)) return false;
    for (double t = 0; t < limit; t += 0.1) {
      if (device().isRecord()) {
        child_.wait(0.3);
        return true;
      }
      child_.wait(0.1);
    }
    ADD_FAILURE() << "the recording page never listened";
    return false;
  }
  bool waitForCell(const std::string& sheet, const json& cell, double limit) {
    for (double t = 0; t < limit; t += 0.1) {
      if (child_.find(sheet, cell)) return true;
      child_.wait(0.1);
    }
    return false;
  }
  // The digit cells of the scoring sheet on show, left to right.
  std::vector<json> digitsShown() const {
    std::vector<std::pair<int, json>> found;
    for (auto& s : child_.state()["sprites"]) {
      std::string file = s["file"];
      if (file.find("egr_saiten_lumeko2.png") == std::string::npos || !s.contains("cell")) continue;
      json c = s["cell"];
      if (c[2] == 35 && c[3] == 40) found.push_back({s["rect"][0].get<int>(), c});
    }
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<json> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
  }
  // Whether a digit of the score lies under one of the ending menu's buttons.
  bool digitUnderAButton() const {
    std::vector<json> digits, buttons;
    for (auto& s : child_.state()["sprites"]) {
      std::string file = s["file"];
      json cell = s.value("cell", json());
      if (file.find("egr_saiten_lumeko2.png") != std::string::npos && cell.is_array() && cell[2] == 35 &&
          cell[3] == 40)
        digits.push_back(s["rect"]);
      if (file.find("egr_buttons.png") != std::string::npos ||
          (file.find("egr_settei.png") != std::string::npos && cell == kOboeruCell))
        buttons.push_back(s["rect"]);
    }
    for (auto& d : digits)
      for (auto& b : buttons)
        if (d[0].get<int>() < b[0].get<int>() + b[2].get<int>() &&
            b[0].get<int>() < d[0].get<int>() + d[2].get<int>() &&
            d[1].get<int>() < b[1].get<int>() + b[3].get<int>() &&
            b[1].get<int>() < d[1].get<int>() + d[3].get<int>())
          return true;
    return false;
  }
  void shot(const std::string& name) {
    fs::path dir = fs::path(LUMEKO_SHOTS_DIR) / frame_;
    fs::create_directories(dir);
    EXPECT_TRUE(child_.harness().shot((dir / (name + ".png")).string()));
  }

 private:
  std::string frame_;
  play::Child child_;
};

// What the analysis wrote for the recording: the line "<wav>,<tension>" that the game reads.
std::optional<double> writtenTension() {
  std::ifstream in(resultFile());
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  auto comma = line.rfind(',');
  if (comma == std::string::npos) return std::nullopt;
  return std::stod(line.substr(comma + 1));
}

class Store : public ::testing::Test {
 protected:
  void SetUp() override {
    EGRDataStore::instance()->setIsPlayBGMOn(true);
    EGRDataStore::instance()->setIsSaitenOn(true);
  }
};

struct PatternRun {
  int pattern;
  const char* frame;
};

class EveryPattern : public ::testing::TestWithParam<PatternRun> {
 protected:
  void SetUp() override {
    EGRDataStore::instance()->setIsPlayBGMOn(true);
    EGRDataStore::instance()->setIsSaitenOn(true);
  }
};

// A story of each pattern: the spoken WAV is heard, analysed and scored; the score shown is the one the
// analysis wrote, in digits cut from the sheet's digit cells; the replay speaks the story's lines.
TEST_P(EveryPattern, SpokenGreetingToItsScoreAndReplay) {
  const PatternRun run = GetParam();
  const bool shots = run.pattern == 0;
  Greeting g(run.frame, spokenWav());
  auto& c = g.child();
  ASSERT_TRUE(c.started());
  ASSERT_TRUE(g.openTitle(run.pattern));
  const int story = EGRUtil::PatternStories[run.pattern][0];
  const std::string name = EGRUtil::getStoryName(story);
  ASSERT_TRUE(g.tapItem(run.pattern, 0));
  ASSERT_TRUE(g.toRecording());
  EXPECT_FALSE(fs::exists(resultFile())) << "no result before this recording is analysed";
  if (shots) g.shot("recording");

  // The analysis runs after the meter; its result file is what the scoring show reads.
  for (double t = 0; t < 20 && !fs::exists(resultFile()); t += 0.1) c.wait(0.1);
  ASSERT_TRUE(fs::exists(recordingFile())) << "the recorder wrote the recording";
  auto tension = writtenTension();
  ASSERT_TRUE(tension) << "the analysis wrote its line";
  EXPECT_FALSE(listening()) << "the microphone is off once the recording is over";
  const egr::Saiten shown = egr::saitenOf(int(*tension));
  ASSERT_FALSE(shown.noVoice()) << "a spoken greeting scores: " << *tension;

  ASSERT_TRUE(g.waitForCell(kScoringSheet, kUnitCell, 40)) << "the score is shown";
  std::vector<json> expected = {cellJson(*egr::scoreDigitCell(shown.score, false)),
                                cellJson(*egr::scoreDigitCell(shown.score, true))};
  EXPECT_EQ(g.digitsShown(), expected) << "score " << shown.score;
  std::set<json> valid;
  for (int d = 0; d < 10; ++d) valid.insert(cellJson(egr::digitCell(d)));
  for (auto& cell : g.digitsShown()) EXPECT_TRUE(valid.count(cell)) << cell;
  EXPECT_EQ(fs::path(engine::Audio::instance().playingMusic()).filename(), "egr_tension_bgm.mp3")
      << "the scoring music plays with the score";
  if (shots) g.shot("score");

  ASSERT_TRUE(g.waitForCell(kButtonsSheet, kRetryCell, 5)) << "the ending menu";
  EXPECT_EQ(g.digitsShown(), expected);
  EXPECT_FALSE(g.digitUnderAButton()) << "the ending menu leaves the score in sight";
  if (shots) g.shot("ending");
  ASSERT_TRUE(c.tap(kSettingsSheet, kOboeruCell));
  c.wait(0.5);
  if (shots) g.shot("replay");
  c.forget();
  ASSERT_TRUE(c.tap("egr_" + name + "_page_02.png"));
  c.wait(0.2);
  EXPECT_NE(c.lastHeard("egr_" + name + "_voice_02.mp3"), "");
  ASSERT_TRUE(c.tap("egr_" + name + "_page_06.png"));
  c.wait(0.2);
  EXPECT_NE(c.lastHeard("egr_" + name + "_voice_06.mp3"), "");
  ASSERT_TRUE(c.tap(kSettingsSheet, kEndReplayCell));
  ASSERT_TRUE(c.waitFor("EGRTitleCreditLayer", 3));
  c.wait(0.8);
  EXPECT_FALSE(gameMusicPlaying()) << "the scoring music ends with its show";
  EXPECT_TRUE(c.find("egr_item_" + EGRUtil::getPatternName(run.pattern) + ".png")) << "opens finished";
  EXPECT_TRUE(engine::Audio::instance().isEffectLoaded(EGRUtil::commonSound(egr::kButtonSound)))
      << "the title's own click stays loaded after the story's sounds are unloaded";
  c.expectNothingMissing();
}

std::vector<PatternRun> runs() {
  std::vector<PatternRun> out;
  for (int p = 0; p < egr::kPatterns; ++p) out.push_back({p, kPhone});
  out.push_back({0, kTablet});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Patterns, EveryPattern, ::testing::ValuesIn(runs()), [](const auto& info) {
  return EGRUtil::getPatternName(info.param.pattern) +
         (std::string(info.param.frame) == kPhone ? "_Phone" : "_Tablet");
});

// Silence: a held Space key makes the page hear "talking", but the recording holds no voice. The
// analysis finds none, and neither the result nor the recording an earlier try left behind is shown.
TEST_F(Store, SilenceEndsInNoVoiceNotAnEarlierScore) {
  Greeting g(kPhone, silentWav());
  auto& c = g.child();
  ASSERT_TRUE(c.started());
  fs::create_directories(recordingFile().parent_path());
  ASSERT_TRUE(synth::write_wav(recordingFile().string(), synth::phrase(3.0, 5)));
  std::ofstream(resultFile()) << recordingFile().string() << ",57.000000\n";
  ASSERT_TRUE(g.openTitle(7));
  ASSERT_TRUE(g.tapItem(7, 1));
  ASSERT_TRUE(g.toRecording());
  c.harness().hooks().voiceKey(true);
  for (double t = 0; t < 10 && listening(); t += 0.1) c.wait(0.1);
  c.harness().hooks().voiceKey(false);
  EXPECT_FALSE(listening());
  for (double t = 0; t < 20 && !fs::exists(resultFile()); t += 0.1) c.wait(0.1);
  auto tension = writtenTension();
  ASSERT_TRUE(tension) << "the analysis of silence still writes its line";
  EXPECT_EQ(*tension, 0.0);
  ASSERT_TRUE(g.waitForCell(kScoringSheet, kNoVoiceCommentCell, 40)) << "the no-voice comment";
  EXPECT_EQ(g.digitsShown(), std::vector<json>{}) << "no digits for no voice";
  EXPECT_FALSE(c.find(kScoringSheet, kUnitCell));
  g.shot("no_voice");
  c.expectNothingMissing();
}

// Talking steps counted from outside, past the story's length, still end the recording at the next
// tick: the step only counts, and the tick ends what it counted.
TEST_F(Store, TalkingStepsPastTheLengthStillEndTheRecording) {
  Greeting g(kPhone, silentWav());
  auto& c = g.child();
  ASSERT_TRUE(g.openTitle(7));
  ASSERT_TRUE(g.tapItem(7, 0));  // "itssunny": four ticks
  ASSERT_TRUE(g.toRecording());
  auto* layer = c.running<EGRMainLayer>();
  ASSERT_TRUE(layer);
  c.wait(0.5);
  EXPECT_TRUE(listening()) << "silence: the page keeps listening";
  for (int i = 0; i < 7; ++i) layer->_talkingStep();
  EXPECT_EQ(layer->talkCount(), 7);
  c.wait(0.3);
  EXPECT_TRUE(layer->isRecordFinished());
  EXPECT_FALSE(listening());
}

// The ending menu's title button: the story's sounds are unloaded before the title is built, so the
// title's click stays loaded; a title that cannot be built leaves the ending menu answering.
TEST_F(Store, TitleFromTheEndingMenuKeepsItsClickAndSurvivesAFailedBuild) {
  EGRDataStore::instance()->setIsSaitenOn(false);
  Greeting g(kPhone, spokenWav());
  auto& c = g.child();
  ASSERT_TRUE(g.openTitle(0));
  ASSERT_TRUE(g.tapItem(0, 1));
  ASSERT_TRUE(g.toRecording());
  ASSERT_TRUE(g.waitForCell(kButtonsSheet, kRetryCell, 30)) << "the ending menu";
  auto* layer = c.running<EGRMainLayer>();
  ASSERT_TRUE(layer);
  const int pattern = layer->pattern(), story = layer->story();
  layer->_initWith(egr::kPatterns, story);  // a pattern with no title
  const json kTitleCell = {0, 0, 163, 65};
  ASSERT_TRUE(c.tap(kButtonsSheet, kTitleCell));
  c.wait(1.0);
  EXPECT_EQ(c.screen(), "EGRMainLayer") << "no title to go to: the ending menu stays";
  EXPECT_TRUE(engine::Audio::instance().isEffectLoaded(EGRUtil::commonSound(egr::kButtonSound)));
  layer->_initWith(pattern, story);
  engine::clearMissingAssets();  // the sounds of the pattern that has none
  ASSERT_TRUE(c.tap(kButtonsSheet, kTitleCell)) << "and answers again";
  ASSERT_TRUE(c.waitFor("EGRTitleCreditLayer", 3));
  EXPECT_TRUE(engine::Audio::instance().isEffectLoaded(EGRUtil::commonSound(egr::kButtonSound)));
}

// With pictures of the common pack gone (the analysis meter, the microphone, the scoring sheet, the
// replay background, the title's background), a story still plays from the title through the
// recording, the analysis and the scoring show to the ending menu and the replay.
TEST_F(Store, MissingPicturesLeaveTheStoryPlaying) {
  Greeting g(kPhone, spokenWav());
  auto& c = g.child();
  ASSERT_TRUE(c.started());
  auto& h = c.harness();
  ASSERT_TRUE(h.hooks().startContent && h.hooks().startContent("EGR0"));
  ASSERT_TRUE(c.waitFor("EGRTitleCreditLayer", 60));
  game_test::PutAside away(fs::path(VAppCommonUtil::getAppResourcesDirectoryPath()) / "EGR" / "images");
  for (const char* file : {"egr_saiten_lumeko1.png", "egr_microphone.png", "egr_saiten_lumeko2.png",
                           "egr_saiten_haikei.png", "egr_replay_haikei.png", "egr_haikei_common.png"})
    ASSERT_TRUE(away.add(file)) << file;
  engine::Director::instance().textureCache().removeAllTextures();
  c.wait(7.5);
  ASSERT_TRUE(g.tapItem(0, 0));
  ASSERT_TRUE(g.toRecording());
  ASSERT_TRUE(g.waitForCell(kButtonsSheet, kRetryCell, 60)) << "the ending menu";
  ASSERT_TRUE(c.tap(kSettingsSheet, kOboeruCell));
  c.wait(0.5);
  ASSERT_TRUE(c.tap(kSettingsSheet, kEndReplayCell));
  EXPECT_TRUE(c.waitFor("EGRTitleCreditLayer", 3));
}

// Without the title's own sheet (the big title, home, help and settings are cut from it), the opening
// still ends: the pattern's stories come and take a tap.
TEST_F(Store, TitleWithoutItsSheetStillOffersTheStories) {
  Greeting g(kPhone, spokenWav());
  auto& c = g.child();
  ASSERT_TRUE(g.openTitle(0));  // the packs are downloaded
  c.harness().back();
  ASSERT_TRUE(c.harness().answer(0));
  ASSERT_TRUE(c.waitFor("ECMMenuLayer", 3));
  game_test::PutAside away(fs::path(VAppCommonUtil::getAppResourcesDirectoryPath()) / "EGR" / "images");
  ASSERT_TRUE(away.add("egr_title.png"));
  engine::Director::instance().textureCache().removeAllTextures();
  ASSERT_TRUE(g.openTitle(0));
  ASSERT_TRUE(g.tapItem(0, 0));
  EXPECT_TRUE(c.waitFor("EGRMainLayer", 3));
}

// The settings panel by touch: each row flips with a tap on either place, and the choice holds when the
// game is left and entered again. Music and scoring off then show in the story: no theme, no analysis,
// and the ending menu straight after the last page.
TEST_F(Store, SettingsPanelTogglesAndTheChoiceHolds) {
  Greeting g(kPhone, spokenWav());
  auto& c = g.child();
  ASSERT_TRUE(g.openTitle(3));
  ASSERT_TRUE(c.tap(kSettingsSheet, kConfigCell));
  c.wait(0.2);
  // Both on: ON Plus and OFF Minus in each row.
  auto count = [&](const json& cell) {
    int n = 0;
    for (auto& s : c.state()["sprites"])
      if (std::string(s["file"]).find("egr_settei.png") != std::string::npos &&
          s.value("cell", json()) == cell)
        ++n;
    return n;
  };
  EXPECT_EQ(count(kOnPlus), 2);
  EXPECT_EQ(count(kOffMinus), 2);
  EXPECT_EQ(count(kOnMinus), 0);
  ASSERT_TRUE(c.tap(kSettingsSheet, kOnPlus));  // the music row lies above the scoring row
  c.wait(0.1);
  EXPECT_EQ(count(kOnPlus), 1);
  EXPECT_EQ(count(kOnMinus), 1);
  EXPECT_EQ(count(kOffPlus), 1);
  ASSERT_TRUE(c.tap(kSettingsSheet, kOffMinus));  // OFF of the scoring row: the only OFF Minus left
  c.wait(0.1);
  EXPECT_EQ(count(kOnMinus), 2);
  EXPECT_EQ(count(kOffPlus), 2);
  EXPECT_EQ(count(kOnPlus), 0);
  ASSERT_TRUE(c.tap(kSettingsSheet, kCloseCell));
  c.wait(0.2);
  EXPECT_EQ(count(kOnMinus), 0) << "the panel is hidden";

  ASSERT_TRUE(c.tap(kTitleSheet, kHomeCell));
  c.wait(1.5);
  EXPECT_NE(c.screen(), "EGRTitleCreditLayer");
  ASSERT_TRUE(g.openTitle(3));
  ASSERT_TRUE(c.tap(kSettingsSheet, kConfigCell));
  c.wait(0.2);
  EXPECT_EQ(count(kOnMinus), 2) << "both settings are still off";
  EXPECT_EQ(count(kOffPlus), 2);
  ASSERT_TRUE(c.tap(kSettingsSheet, kCloseCell));
  c.wait(0.2);

  fs::remove(resultFile());
  ASSERT_TRUE(g.tapItem(3, 0));
  ASSERT_TRUE(c.waitFor("EGRMainLayer", 3));
  c.wait(1.0);
  EXPECT_FALSE(musicPlaying()) << "music off: no theme";
  ASSERT_TRUE(g.toRecording());
  ASSERT_TRUE(g.waitForCell(kButtonsSheet, kRetryCell, 30)) << "the ending menu";
  EXPECT_FALSE(fs::exists(resultFile())) << "scoring off: nothing analysed";
  EXPECT_FALSE(c.find(kScoringSheet)) << "scoring off: no scoring show";
}

// The help button opens the grown-ups' page of the pattern; its close button brings back the title
// finished at once, without the jingle or the spoken title.
TEST_F(Store, ParentsPageAndBackToTheTitle) {
  Greeting g(kTablet, spokenWav());
  auto& c = g.child();
  ASSERT_TRUE(g.openTitle(9));
  ASSERT_TRUE(c.tap(kTitleSheet, kHelpCell));
  ASSERT_TRUE(c.waitFor("EGROuchiLayer", 2));
  c.wait(0.5);
  EXPECT_TRUE(c.find("EGR9/images/egr_ouchi_bg_like1.png"));
  EXPECT_TRUE(c.find("egr_ouchi_header.png"));
  g.shot("parents");
  c.forget();
  ASSERT_TRUE(c.tap("egr_ouchi_btn_close.png"));
  ASSERT_TRUE(c.waitFor("EGRTitleCreditLayer", 2));
  c.wait(0.5);
  EXPECT_TRUE(c.find("egr_item_like1.png", {0, 46, 156, 127})) << "the items show at once";
  EXPECT_EQ(c.lastHeard("egr_jingle"), "");
  EXPECT_EQ(c.lastHeard("egr_titlecall"), "");
  c.expectNothingMissing();
}

// However the story player is left, from the recording page or from the scoring show, by its home
// button or by the back key's dialog, nothing keeps listening or playing; "いいえ" in the dialog goes on.
struct Exit {
  const char* name;
  bool duringScore;  // else while listening
  bool backKey;      // else the home button
};
class Leaving : public ::testing::TestWithParam<Exit> {
 protected:
  void SetUp() override {
    EGRDataStore::instance()->setIsPlayBGMOn(true);
    EGRDataStore::instance()->setIsSaitenOn(true);
  }
};

TEST_P(Leaving, LeavesNothingRunning) {
  const Exit e = GetParam();
  Greeting g(kPhone, spokenWav());
  auto& c = g.child();
  ASSERT_TRUE(g.openTitle(13));
  ASSERT_TRUE(g.tapItem(13, 2));
  if (e.duringScore) {
    ASSERT_TRUE(g.toRecording());
    ASSERT_TRUE(g.waitForCell(kScoringSheet, kUnitCell, 40));
    ASSERT_TRUE(gameMusicPlaying());
  } else {
    // A spoken WAV ends the recording on its own; holding quiet the microphone keeps listening.
    ASSERT_TRUE(g.toRecording());
    ASSERT_TRUE(listening());
  }
  if (e.backKey) {
    c.harness().back();
    c.look();
    ASSERT_TRUE(c.state()["dialog"].is_object()) << "the back key asks first";
    if (!e.duringScore) g.shot("pause");
    c.answerDialog(1);  // いいえ
    c.wait(0.3);
    EXPECT_EQ(c.screen(), "EGRMainLayer") << "the story goes on";
    if (!e.duringScore) {
      EXPECT_TRUE(listening()) << "and so does the recording";
    }
    c.harness().back();
    c.look();
    ASSERT_TRUE(c.state()["dialog"].is_object());
    c.answerDialog(0);  // はい
  } else {
    ASSERT_TRUE(c.tap(kTitleSheet, kHomeCell));
  }
  c.wait(2.0);
  EXPECT_NE(c.screen(), "EGRMainLayer");
  EXPECT_FALSE(listening()) << "the microphone is off";
  EXPECT_FALSE(gameMusicPlaying()) << "the game's music ends with it: "
                                   << engine::Audio::instance().playingMusic();
}

INSTANTIATE_TEST_SUITE_P(Ways, Leaving,
                         ::testing::Values(Exit{"HomeWhileListening", false, false},
                                           Exit{"BackKeyWhileListening", false, true},
                                           Exit{"HomeDuringTheScore", true, false},
                                           Exit{"BackKeyDuringTheScore", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every shape of screen shows the whole title and its story selection: each of its buttons lies
// inside the part of the frame that the game draws on (a tall phone draws between black bars) and no
// two of them overlap where they are drawn, for one, two and three stories and on the settings panel.
struct TitleRun {
  const char* frame;
  int pattern;
};
class EveryShape : public ::testing::TestWithParam<TitleRun> {
 protected:
  void SetUp() override { EGRDataStore::instance()->setIsSaitenOn(true); }
};

std::vector<json> shownButtons(const json& state) {
  std::vector<json> out;
  for (auto& s : state["sprites"])
    if (s.value("button", false)) out.push_back(s);
  return out;
}

// The part of a button's rectangle that its picture draws on (alpha above a trace): a cell's art may
// leave a clear margin, and only what is drawn can cover another button.
json drawnRect(const json& sprite) {
  static std::map<std::string, engine::Image> images;
  std::string file = sprite["file"];
  if (!images.count(file)) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    images[file] = engine::decodeImage(bytes).value_or(engine::Image{});
  }
  const engine::Image& image = images[file];
  json rect = sprite["rect"];
  if (image.width == 0) return rect;
  float per = engine::Director::instance().getContentScaleFactor();
  json cell = sprite.value("cell", json());
  int cx = 0, cy = 0, cw = image.width, ch = image.height;
  if (cell.is_array()) {
    cx = int(cell[0].get<float>() * per), cy = int(cell[1].get<float>() * per);
    cw = int(cell[2].get<float>() * per), ch = int(cell[3].get<float>() * per);
  }
  int x0 = cw, y0 = ch, x1 = -1, y1 = -1;
  for (int y = 0; y < ch && cy + y < image.height; ++y)
    for (int x = 0; x < cw && cx + x < image.width; ++x)
      if (image.alphaAt(cx + x, cy + y) > 24) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (x1 < 0) return json::array({rect[0], rect[1], 0, 0});
  float sx = rect[2].get<float>() / cw, sy = rect[3].get<float>() / ch;
  return {rect[0].get<float>() + x0 * sx, rect[1].get<float>() + y0 * sy, (x1 + 1 - x0) * sx,
          (y1 + 1 - y0) * sy};
}

void expectInSightAndApart(const json& state, const std::string& where) {
  // The game's view: its visible size in points, scaled to fit the frame and centred in it.
  auto visible = engine::Director::instance().getVisibleSize();
  float fw = state["size"][0].get<float>(), fh = state["size"][1].get<float>();
  float scale = std::min(fw / visible.width, fh / visible.height);
  float left = (fw - visible.width * scale) / 2, top = (fh - visible.height * scale) / 2;
  auto buttons = shownButtons(state);
  ASSERT_FALSE(buttons.empty()) << where;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto r = buttons[i]["rect"];
    float x = r[0].get<float>(), y = r[1].get<float>(), w = r[2].get<float>(), h = r[3].get<float>();
    EXPECT_TRUE(x >= left - 1 && y >= top - 1 && x + w <= fw - left + 1 && y + h <= fh - top + 1)
        << where << ": " << buttons[i]["file"] << " " << r << " leaves the view";
    r = drawnRect(buttons[i]);
    x = r[0].get<float>(), y = r[1].get<float>(), w = r[2].get<float>(), h = r[3].get<float>();
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      auto q = drawnRect(buttons[j]);
      bool apart = x + w <= q[0].get<float>() || q[0].get<float>() + q[2].get<float>() <= x ||
                   y + h <= q[1].get<float>() || q[1].get<float>() + q[3].get<float>() <= y;
      EXPECT_TRUE(apart) << where << ": " << buttons[i]["file"] << " " << r << " overlaps "
                         << buttons[j]["file"] << " " << q;
    }
  }
}

TEST_P(EveryShape, TitleButtonsLieInSightAndApart) {
  const TitleRun run = GetParam();
  Greeting g(run.frame, silentWav());
  auto& c = g.child();
  ASSERT_TRUE(c.started());
  ASSERT_TRUE(g.openTitle(run.pattern));
  const std::size_t items = run.pattern == 4 ? 1 : run.pattern == 1 ? 2 : 3;
  std::size_t shownItems = 0;
  for (auto& b : shownButtons(c.state()))
    if (b["file"].get<std::string>().find("egr_item_") != std::string::npos) ++shownItems;
  EXPECT_EQ(shownItems, items);
  expectInSightAndApart(c.state(), "title");
  ASSERT_TRUE(c.tap(kSettingsSheet, kConfigCell));
  c.wait(0.5);
  // The open panel's buttons sit over the title's, which ignore taps meanwhile: only the panel counts.
  json panel = c.state();
  panel["sprites"] = json::array();
  for (auto& s : c.state()["sprites"])
    if (s.value("button", false) &&
        s["file"].get<std::string>().find("egr_settei.png") != std::string::npos &&
        s.value("cell", json()) != kConfigCell)
      panel["sprites"].push_back(s);
  expectInSightAndApart(panel, "settings panel");
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryShape,
                         ::testing::Values(TitleRun{kPhone, 0}, TitleRun{"1080x2400", 1},
                                           TitleRun{kTablet, 4}, TitleRun{kTablet, 0},
                                           TitleRun{"1080x2400", 0}, TitleRun{kPhone, 1}),
                         [](const auto& info) {
                           std::string f = info.param.frame;
                           std::replace(f.begin(), f.end(), 'x', '_');
                           return "Pattern" + std::to_string(info.param.pattern) + "_" + f;
                         });

}  // namespace
