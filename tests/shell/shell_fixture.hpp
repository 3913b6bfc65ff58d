// A shell screen on a stepped clock: a fresh director at the shell's portrait design size, a device
// side that records every call and answers the few the shell asks, and fresh stores in a temporary
// folder.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/data_store.hpp"
#include "app/game_timer.hpp"
#include "app/sound_manager.hpp"
#include "bridge/alert_dialog_manager.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "bridge/transport.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/menu.hpp"
#include "engine/scene.hpp"
#include "engine/settings.hpp"
#include "engine/tasks.hpp"
#include "shell/parents_pages.hpp"
#include "shell/track_util.hpp"

// One call seen by the device side. Only string arguments are kept, so a number or flag leaves no
// trace and texts[0] is the first string, not necessarily the first argument.
struct Call {
  std::string method;
  std::vector<std::string> texts;
};

// Stands in for the device. A reply is chosen in a fixed order: a method in `missing` beats an
// entry in `textAnswers`, which beats the two file methods, and the rest get an empty reply.
class RecordingTransport : public bridge::Transport {
 public:
  std::vector<Call> calls;
  std::map<std::string, std::string> textAnswers;
  // Methods the device side does not have: the call is recorded and goes unanswered.
  std::set<std::string> missing;
  // The class name and the third argument are ignored, so methods of the same name in different
  // classes share their records and answers.
  std::optional<bridge::Reply> callStatic(std::string_view, std::string_view method, std::string_view,
                                          std::span<const bridge::Arg> args) override {
    Call call{std::string(method), {}};
    for (auto& a : args)
      if (auto* s = std::get_if<std::string_view>(&a)) call.texts.emplace_back(*s);
    // Recorded before an answer is chosen, so a test can also count calls to methods listed in
    // `missing`.
    calls.push_back(call);
    if (missing.count(call.method)) return std::nullopt;
    if (auto it = textAnswers.find(call.method); it != textAnswers.end()) return bridge::Reply{it->second};
    // File questions go to the real engine::Files, so the answer agrees with what the test put on
    // disk. Without a text argument the call falls through to the empty reply.
    if (call.method == "isFileExists" && !call.texts.empty())
      return bridge::Reply{engine::Files::instance().exists(call.texts[0])};
    if (call.method == "deleteDirectoryOrFile" && !call.texts.empty())
      return bridge::Reply{engine::Files::instance().remove(call.texts[0])};
    // An empty reply means the method ran and returned nothing, unlike nullopt above, which means
    // there was no such method.
    return bridge::Reply{std::monostate{}};
  }
  // The analytics events sent, as "name" or "name|content_type|item_id" in map-text order.
  std::vector<Call> named(const std::string& method) const {
    std::vector<Call> out;
    for (auto& c : calls)
      if (c.method == method) out.push_back(c);
    return out;
  }
  int count(const std::string& method) const { return static_cast<int>(named(method).size()); }
  // True when some logged event's texts contain every piece.
  bool logged(std::initializer_list<std::string> pieces) const {
    for (auto& c : calls) {
      if (c.method != "logEvent") continue;
      std::string all;
      // The separator closes each text, so a piece cannot match across two of them: texts "ab" and
      // "cd" do not contain "bc". Pieces may match part of a text and in any order, but all within
      // the same event.
      for (auto& t : c.texts) all += t + "\x1f";
      bool ok = true;
      for (auto& p : pieces) ok = ok && all.find(p) != std::string::npos;
      if (ok) return true;
    }
    return false;
  }
};

// The director, files, settings and stores are shared by the whole process, so SetUp and TearDown
// both reset state to keep one test from seeing another's.
class ShellTest : public ::testing::Test {
 protected:
  static constexpr float kW = 320, kH = 568;

  void SetUp() override {
    namespace fs = std::filesystem;
    // The process id keeps test programs running side by side apart. Tests of the same name in one
    // process get the same path, which is why the folder is emptied before use.
    root = fs::temp_directory_path() / ("lumeko_shell_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "docs");
    fs::create_directories(root / "caches");
    fs::create_directories(root / "tmp");
    fs::create_directories(root / "resources/plists");
    engine::Director::reset();
    auto& d = engine::Director::instance();
    // Frame and design size are equal, so touch points in tests can be given directly in design
    // units.
    d.setFrameSize({kW, kH});
    d.setDesignResolutionSize(kW, kH, engine::ResolutionPolicy::ShowAll);
    engine::Files::instance().setResourceRoot((root / "resources").string());
    engine::Files::instance().setWritablePath((root / "docs").string());
    engine::Settings::instance().open((root / "settings.xml").string());
    engine::Settings::instance().clear();
    // The three folders reported here are the ones created above, and the documents folder is also
    // the engine's writable path, so both routes reach the same files.
    device.textAnswers = {{"getVersionName", "3.0.0"},
                          {"getDocumentDirectoryPath", (root / "docs").string()},
                          {"getCachesDirectoryPath", (root / "caches").string()},
                          {"getTemporaryDirectoryPath", (root / "tmp").string()}};
    // The bridge gets a plain pointer to a member of this fixture, so TearDown has to take it back
    // before the fixture is destroyed.
    bridge::setTransport(&device);
    VLib::VDeviceBridgeEngine::resetForTesting();
    VAlertDialogManager::end();
    VDataStore::purgeInstance();
    VGameTimer::purgeInstance();
    parentsPages() = {};
    engine::clearMissingAssets();
    scene = engine::Scene::create();
    d.runWithScene(scene);
    // A frame of zero length runs the queued work and a director step without moving the clock.
    step(0);
  }

  void TearDown() override {
    // Background tasks must finish first, since they may still use the scene, the stores or the
    // folder removed below.
    engine::TaskPool::instance().waitIdle();
    scene = nullptr;
    engine::Director::reset();
    parentsPages() = {};
    VDataStore::purgeInstance();
    VGameTimer::purgeInstance();
    VAlertDialogManager::end();
    bridge::setTransport(nullptr);
    std::filesystem::remove_all(root);
  }

  // One frame as the host runs it: finished background work first, then the clock.
  static void step(float dt) {
    engine::drainMainThreadQueue();
    engine::Director::instance().step(dt);
  }
  // Plays `seconds` of the app's clock in frames of 1/60 s.
  static void play(float seconds) {
    // A part frame counts as a whole one: play(0.02f) runs two frames, and play(0) runs none.
    for (float t = 0; t < seconds; t += 1.0f / 60) step(1.0f / 60);
  }
  // Steps until `done` holds, letting background work and the network run; false after `limit` seconds.
  static bool runUntil(const std::function<bool()>& done, double limit = 20) {
    // The limit is real time, while each pass moves the app's clock by 1/60 s, so the two can
    // drift apart. A condition that already holds returns true without a step.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      step(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  static void tap(float x, float y) {
    auto& e = engine::Director::instance().eventDispatcher();
    // Both phases go out with no frame between them, so the clock does not move during a tap.
    e.dispatchTouch(engine::TouchPhase::Began, 0, {x, y});
    e.dispatchTouch(engine::TouchPhase::Ended, 0, {x, y});
  }
  static void drag(std::vector<engine::Vec2> points, int id = 0) {
    auto& e = engine::Director::instance().eventDispatcher();
    // Needs at least one point. With A and B it sends Began at A, Moved to B and Ended at B; a
    // single point gives no Moved.
    e.dispatchTouch(engine::TouchPhase::Began, id, points.front());
    for (std::size_t i = 1; i < points.size(); ++i) e.dispatchTouch(engine::TouchPhase::Moved, id, points[i]);
    e.dispatchTouch(engine::TouchPhase::Ended, id, points.back());
  }
  // Adds a game-list entry the way the shipped list has it.
  static void addGame(const std::string& code, int gameCode, const std::string& parent) {
    // The same number is stored twice in different types: 12 becomes the number 12 under kanri_no
    // and the text "12" under game_code.
    engine::ValueMap e{{"kanri_no", engine::Value(gameCode)},
                       {"game_code", engine::Value(std::to_string(gameCode))},
                       {"game_code_parent", engine::Value(parent)},
                       {"u_game_name", engine::Value(code)},
                       {"j_title", engine::Value(code)},
                       {"detail", engine::Value("")},
                       {"policy", engine::Value(3)},
                       {"category_1", engine::Value(1)},
                       {"category_2", engine::Value(0)},
                       {"and_available", engine::Value(1)},
                       {"and_is_new", engine::Value(0)}};
    // Appended without a check for duplicates, and only to the list in memory, which TearDown
    // drops with the store.
    VDataStore::instance()->gameList.push_back(engine::Value(e));
  }
  // The number of shell button sounds played since the last look.
  static int buttonSounds() {
    int n = 0;
    // Taking the list covers every sound, so others played in the meantime are not left for a
    // later look.
    for (auto& s : engine::takePlayedSounds())
      if (s.find("ecm_se_button.mp3") != std::string::npos) ++n;
    return n;
  }

  std::filesystem::path root;
  // A new fixture is built for each test, so the record starts empty, but calls made during SetUp
  // count too.
  RecordingTransport device;
  engine::Ptr<engine::Scene> scene;
};
