// A child at the screen: finds pictures by name in what the harness reports, taps them, listens to
// what was played, and fails the play-through if anything asked for was missing.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "desktop/harness.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/scene.hpp"

namespace play {

namespace fs = std::filesystem;
using nlohmann::json;

// The card of a spoken word: "eek_<category>_voice_<word>.mp3" is shown on "eek_<category>_card_<word>.png".
inline std::string cardFor(const std::string& voice) {
  auto file = voice.substr(voice.find_last_of('/') + 1);
  auto at = file.find("_voice_");
  if (at == std::string::npos) return {};
  return file.substr(0, at) + "_card_" + file.substr(at + 7, file.size() - at - 7 - 4) + ".png";
}

// A step that runs more callbacks than this, or takes longer than this of wall time, fails the
// play-through: the busiest steps run under 3000 callbacks, and the slowest (a screen built) take
// about a tenth of a second, while work that keeps starting itself within one step never ends. The
// sanitizers run the same steps several times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr double kSlowestStep = 5.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr double kSlowestStep = 5.0;
#else
constexpr double kSlowestStep = 1.0;
#endif
#else
constexpr double kSlowestStep = 1.0;
#endif
constexpr engine::StepLimits kStepLimits{100000, kSlowestStep};

// The clocks a play-through runs on: a device's 60th of a second, the coarse steps of a slow machine,
// and the uneven ones of a busy machine (seeded, so that a failure replays).
struct Clock {
  const char* name;
  desktop::StepClock steps;
};
inline void PrintTo(const Clock& clock, std::ostream* out) {
  *out << clock.name;
}
inline const Clock kClocks[] = {{"even", {1.0 / 60, 0, 1}},
                                {"coarse100ms", {0.1, 0, 1}},
                                {"coarse500ms", {0.5, 0, 1}},
                                {"jittered", {0.001, 0.150, 11}}};

class Child {
 public:
  // A child with a device of its own; `keep` names a data folder that outlives this run (a second launch).
  // `configure` may point the device elsewhere before it starts (a news server, its certificate).
  explicit Child(std::string frame = "720x1280", std::uint32_t seed = 7, fs::path keep = {},
                 const std::function<void(desktop::Options&)>& configure = {})
      : keep_(!keep.empty()) {
    dir_ = keep_ ? keep
                 : fs::temp_directory_path() / ("lumeko-play-" + std::to_string(::getpid()) + "-" + frame);
    if (!keep_) fs::remove_all(dir_);
    desktop::Options o;
    o.dataDir = dir_.string();
    desktop::parseFrame(frame, o.frameWidth, o.frameHeight);
    o.seed = seed;
    if (configure) configure(o);
    harness_ = std::make_unique<desktop::Harness>(o);
    harness_->guardSteps(kStepLimits, [](const std::string& message) { ADD_FAILURE() << message; });
    std::string error;
    started_ = harness_->start(error);
    EXPECT_TRUE(started_) << error;
    look();
  }
  ~Child() {
    harness_.reset();
    if (!keep_) fs::remove_all(dir_);
  }

  bool started() const { return started_; }
  desktop::Harness& harness() { return *harness_; }
  const json& state() const { return state_; }
  std::string screen() const { return state_.value("screen", ""); }
  const json& heard() const { return heard_; }

  json look() {
    state_ = harness_->state();
    for (auto& s : state_["sounds"]) heard_.push_back(s);
    return state_;
  }
  void wait(double seconds) {
    harness_->advance(seconds);
    look();
  }

  // The centre of the first visible picture whose file name ends with `name` (and, for a sheet, that
  // shows the given cell of it).
  std::optional<engine::Vec2> find(const std::string& name, json cell = nullptr) const {
    for (auto& s : state_["sprites"]) {
      std::string file = s["file"];
      if (!cell.is_null() && s.value("cell", json()) != cell) continue;
      if (file.size() >= name.size() && file.compare(file.size() - name.size(), name.size(), name) == 0) {
        auto r = s["rect"];
        return engine::Vec2{r[0].get<float>() + r[2].get<float>() / 2,
                            r[1].get<float>() + r[3].get<float>() / 2};
      }
    }
    return std::nullopt;
  }
  // Waits up to `seconds` for a picture to appear, then taps it.
  bool tap(const std::string& name, json cell = nullptr, double seconds = 5) {
    for (double t = 0; t <= seconds; t += 0.1) {
      if (auto p = find(name, cell)) {
        harness_->tap(*p);
        look();
        return true;
      }
      wait(0.1);
    }
    ADD_FAILURE() << "no picture " << name << " on " << screen();
    return false;
  }
  // Drags a list up, a little at a time, until the picture stands in the middle band of the screen,
  // clear of the bars at the top and bottom, and taps it there.
  bool scrollToAndTap(const std::string& name, int drags = 20) {
    float w = float(harness_->options().frameWidth), h = float(harness_->options().frameHeight);
    for (int i = 0; i <= drags; ++i) {
      if (auto p = find(name); p && p->y > h * 0.25f && p->y < h * 0.75f) {
        harness_->tap(*p);
        look();
        return true;
      }
      harness_->drag({{w / 2, h * 0.65f}, {w / 2, h * 0.45f}});
      wait(0.6);
    }
    // The end of the list stops short of the middle: there it is taken wherever it is wholly shown.
    if (auto p = find(name); p && p->y > h * 0.12f && p->y < h * 0.88f) {
      harness_->tap(*p);
      look();
      return true;
    }
    ADD_FAILURE() << "no picture " << name << " came into view on " << screen();
    return false;
  }
  bool waitFor(const std::string& screenName, double seconds = 10) {
    for (double t = 0; t <= seconds; t += 0.1) {
      if (screen() == screenName) return true;
      wait(0.1);
    }
    ADD_FAILURE() << "still on " << screen() << ", not " << screenName;
    return false;
  }
  // The last sound heard whose name contains `part`, or empty.
  std::string lastHeard(const std::string& part) const {
    for (auto it = heard_.rbegin(); it != heard_.rend(); ++it)
      if (it->get<std::string>().find(part) != std::string::npos) return *it;
    return {};
  }
  void forget() { heard_ = json::array(); }
  void answerDialog(int button) {
    EXPECT_TRUE(harness_->answer(button));
    look();
  }
  // Agrees to the terms of use, starts from the title and closes the tutorial if it shows.
  void intoMenu() {
    wait(3);
    // On a slow machine's coarse clock the title takes its steps later: the terms (on a first run) or
    // the start button, whichever the title is showing.
    for (double t = 0; t < 10 && state_["dialog"].is_null() && !find("ecm_title_btn_hajimeru.png"); t += 0.1)
      wait(0.1);
    if (!state_["dialog"].is_null()) answerDialog(1);
    ASSERT_TRUE(waitFor("ECMTitleLayer"));
    ASSERT_TRUE(tap("ecm_title_btn_hajimeru.png"));
    ASSERT_TRUE(waitFor("ECMMenuLayer"));
    wait(1);
    for (int page = 0; page < 8 && find("ecm_tutorial_btn_next.png"); ++page) {
      tap("ecm_tutorial_btn_next.png");
      wait(0.8);
    }
  }
  // Leaves whatever is showing for the main menu (or the title, where the app has gone back that
  // far): a shelf's close button, else the back key, and "はい" where a dialog asks. False when the
  // screen cannot be left.
  bool home(int presses = 6) {
    for (int press = 0; press < presses; ++press) {
      wait(1.5);
      if (screen() == "ECMMenuLayer" || (screen() == "ECMTitleLayer" && state_["dialog"].is_null()))
        return true;
      if (state_["dialog"].is_object()) {
        answerDialog(0);
      } else if (auto close = find("_btn_close.png")) {
        harness_->tap(*close);
      } else {
        harness_->back();
      }
      look();
    }
    wait(1.5);
    return screen() == "ECMMenuLayer" || screen() == "ECMTitleLayer";
  }
  // The screen of class T when it runs with no transition in front of it, else null.
  template <class T>
  T* running() const {
    auto* scene = engine::Director::instance().getRunningScene();
    if (!scene || dynamic_cast<engine::TransitionScene*>(scene)) return nullptr;
    return first<T>(scene);
  }
  // Steps the clock until `done`, up to `seconds`; false when it never was.
  bool until(const std::function<bool()>& done, double seconds = 10) {
    for (double t = 0; t <= seconds;) {
      if (done()) return true;
      t += harness_->tick();
    }
    look();
    return done();
  }
  // A finger at a point of the design area, where a node of the screen was found to stand: down,
  // along the points given, and up.
  void touchAt(engine::Vec2 at, const std::vector<engine::Vec2>& moves = {}, bool cancel = false) {
    auto& events = engine::Director::instance().eventDispatcher();
    events.dispatchTouch(engine::TouchPhase::Began, 0, at);
    harness_->advance(1.0 / 60);  // the finger's own pace, as the harness's drags keep it
    for (auto p : moves) {
      events.dispatchTouch(engine::TouchPhase::Moved, 0, p);
      harness_->advance(1.0 / 60);
    }
    events.dispatchTouch(cancel ? engine::TouchPhase::Cancelled : engine::TouchPhase::Ended, 0,
                         moves.empty() ? at : moves.back());
    harness_->tick();
    look();
  }
  // Leaves a game by its back key, saying "はい" where it asks, until `screenName` (or the main menu,
  // where the back key leads from some games) shows.
  bool leaveFor(const std::string& screenName, int presses = 6) {
    for (int press = 0; press < presses; ++press) {
      wait(1.5);
      if ((screen() == screenName || screen() == "ECMMenuLayer") && state_["dialog"].is_null()) return true;
      if (state_["dialog"].is_object())
        answerDialog(0);
      else
        harness_->back();
    }
    return screen() == screenName || screen() == "ECMMenuLayer";
  }
  // Opens the games shelf from the main menu and touches the content's icon there.
  bool touchOnGamesShelf(const std::string& code) {
    if (!tap("ecm_menu_btn_games.png") || !waitFor("ECMGamesLayer")) return false;
    wait(1);
    return scrollToAndTap("ecm_appicon_" + code + ".png");
  }
  // From a word-card title that has just opened: its opening, then "あそぶ" and the round's first screen.
  bool startWordCards() {
    wait(5);
    return tap("eek_tc_settei.png", {0, 180, 163, 65}) && waitFor("EEKMainLayer");
  }
  // The card of the next word spoken from now on, or empty when none is spoken in `seconds`.
  std::string spokenCard(double seconds = 15) {
    forget();
    for (double t = 0; t < seconds; t += 0.1) {
      wait(0.1);
      if (auto card = cardFor(lastHeard("_voice_")); !card.empty()) return card;
    }
    return {};
  }
  void expectNothingMissing() const {
    EXPECT_EQ(state_["missing"], json::array()) << "missing pictures or sounds";
  }

 private:
  template <class T>
  static T* first(engine::Node* node) {
    if (auto* t = dynamic_cast<T*>(node)) return t;
    for (const auto& c : node->getChildren())
      if (auto* t = first<T>(c.get())) return t;
    return nullptr;
  }

  bool keep_;
  fs::path dir_;
  std::unique_ptr<desktop::Harness> harness_;
  json state_, heard_ = json::array();
  bool started_ = false;
};

}  // namespace play
