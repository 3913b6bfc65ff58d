// A child at the screen: finds pictures by name in what the harness reports, taps them, listens to
// what was played, and fails the play-through if anything asked for was missing.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "desktop/harness.hpp"

namespace play {

namespace fs = std::filesystem;
using nlohmann::json;

class Child {
 public:
  explicit Child(std::string frame = "720x1280", std::uint32_t seed = 7) {
    dir_ = fs::temp_directory_path() / ("lumeko-play-" + std::to_string(::getpid()) + "-" + frame);
    fs::remove_all(dir_);
    desktop::Options o;
    o.dataDir = dir_.string();
    desktop::parseFrame(frame, o.frameWidth, o.frameHeight);
    o.seed = seed;
    harness_ = std::make_unique<desktop::Harness>(o);
    std::string error;
    started_ = harness_->start(error);
    EXPECT_TRUE(started_) << error;
    look();
  }
  ~Child() {
    harness_.reset();
    fs::remove_all(dir_);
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
  void expectNothingMissing() const {
    EXPECT_EQ(state_["missing"], json::array()) << "missing pictures or sounds";
  }

 private:
  fs::path dir_;
  std::unique_ptr<desktop::Harness> harness_;
  json state_, heard_ = json::array();
  bool started_ = false;
};

}  // namespace play
