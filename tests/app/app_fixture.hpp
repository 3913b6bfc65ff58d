// A fresh engine, device bridge and app state for each test, with the Java side answered by a small
// recording table: directories in a scratch folder, the frame of the director, sound lengths.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bridge/transport.hpp"
#include "engine/scene.hpp"

struct JavaCall {
  std::string classPath, method;
  std::vector<std::string> texts;
};

class RecordingTransport : public bridge::Transport {
 public:
  std::vector<JavaCall> calls;
  std::map<std::string, std::function<bridge::Reply(std::span<const bridge::Arg>)>> answers;  // by method
  std::optional<bridge::Reply> callStatic(std::string_view classPath, std::string_view method,
                                          std::string_view signature,
                                          std::span<const bridge::Arg> args) override;
  std::vector<std::string> methods() const;
  int count(const std::string& method) const;
};

struct AppTest : ::testing::Test {
  std::filesystem::path root;
  RecordingTransport java;
  float soundSeconds = 1.25f;

  void SetUp() override;
  void TearDown() override;

  std::string documents() const { return (root / "documents").string(); }
  std::string caches() const { return (root / "caches").string(); }
  std::string temporary() const { return (root / "tmp").string(); }
  std::string resources() const { return (root / "resources").string(); }
  void writeFile(const std::filesystem::path& path, const std::string& text) const;
  void setFrame(float w, float h);
  // Steps the director by `seconds` in frames of 1/60 s.
  void run(float seconds);
  std::string runningScreen() const;
  // Restarts the engine and the app's singletons as a new process would start them, keeping the files.
  void restartProcess();
};

// A scene that says which screen it stands for.
class NamedScene : public engine::Scene {
 public:
  explicit NamedScene(std::string name) { setName(std::move(name)); }
};
engine::Ptr<engine::Scene> namedScene(const std::string& name);
