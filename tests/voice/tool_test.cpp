// build/lumeko-tension: one line of JSON with status, tension and f0_median.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "test_files.hpp"
#include "voice/testing/synth.hpp"

namespace lumeko::voice {
namespace {

// exit_code is -1 when the tool could not be started through popen or did not end by a normal
// exit.
struct ToolRun {
  int exit_code;
  std::string out;
};

// The arguments reach the shell as written, so paths must be free of spaces and shell characters.
// Error output is discarded, which leaves only standard output to compare.
ToolRun run_tool(const std::string& args) {
  const std::string cmd = std::string(LUMEKO_TENSION_TOOL) + " " + args + " 2>/dev/null";
  std::FILE* p = ::popen(cmd.c_str(), "r");
  if (p == nullptr) return {-1, ""};
  std::string out;
  std::array<char, 256> buf{};
  while (std::fgets(buf.data(), static_cast<int>(buf.size()), p) != nullptr) out += buf.data();
  // pclose waits for the process and returns a wait status, not the exit code, so it has to be
  // unpacked.
  const int rc = ::pclose(p);
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, out};
}

TEST(TensionTool, PrintsOneLineOfJson) {
  test_files::TempDir dir;
  const std::string wav = dir.file("speech.wav");
  synth::PhraseStyle style;
  style.f0_hz = 200;
  ASSERT_TRUE(synth::write_wav(wav, synth::phrase(4.0, 17, style)));
  const ToolRun r = run_tool(wav);
  EXPECT_EQ(r.exit_code, 0);
  ASSERT_FALSE(r.out.empty());
  // The first newline being the last character proves that there is exactly one line.
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);
  const auto j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j.size(), 3u);
  EXPECT_GE(j.at("status").get<int>(), 0);
  EXPECT_GT(j.at("tension").get<double>(), 0.0);
  EXPECT_NEAR(j.at("f0_median").get<double>(), 200.0, 25.0);
}

TEST(TensionTool, ReportsTheErrorStatus) {
  test_files::TempDir dir;
  const ToolRun missing = run_tool(dir.file("missing.wav"));
  EXPECT_NE(missing.exit_code, 0);
  // A failed run still prints JSON, so a caller can always parse the output: -1 for a file that is
  // not there, -1002 for a rate other than 8000.
  EXPECT_EQ(nlohmann::json::parse(missing.out).at("status").get<int>(), -1);
  const std::string wav = dir.file("wide.wav");
  synth::WavOptions o;
  o.rate = 44100;
  ASSERT_TRUE(synth::write_wav(wav, synth::phrase(1.0, 2), o));
  const ToolRun bad = run_tool(wav);
  EXPECT_NE(bad.exit_code, 0);
  const auto j = nlohmann::json::parse(bad.out);
  EXPECT_EQ(j.at("status").get<int>(), -1002);
  EXPECT_EQ(j.at("tension").get<double>(), 0.0);
}

}  // namespace
}  // namespace lumeko::voice
