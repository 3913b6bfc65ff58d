// build/lumeko: the app in a window. The mouse is a finger, Esc is the back key, holding Space is a voice.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "desktop/harness.hpp"

namespace {

std::string defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/lumeko";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/lumeko";
  return ".lumeko";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Lumeko: English picture games for young children"};
  desktop::Options options;
  options.headless = false;
  // A child's every launch deals other letters, animals and bubbles; the driver and the tests choose a
  // seed so that a list of touches plays the same each time.
  options.seed = std::random_device{}();
  options.dataDir = defaultDataDir();
  std::string frame = "720x1280";
  cli.add_option("--data", options.dataDir, "folder for settings, saved files and downloaded packs");
  cli.add_option("--frame", frame, "screen size in pixels, portrait, as WxH");
  cli.add_option("--mic", options.micFile, "a 16-bit mono WAV file heard as the microphone");
  cli.add_option("--content-url", options.contentUrl, "where content packs are downloaded from");
  cli.add_option("--news-url", options.newsUrl, "where the news for parents comes from");
  cli.add_option("--ca-file", options.caFile, "certificates that https servers are checked against");
  cli.add_option("--scene", options.startScene, "open a scene code or a content code after start-up");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "lumeko: %s (try --help)\n", e.what());
    return 2;
  }
  if (!desktop::parseFrame(frame, options.frameWidth, options.frameHeight)) {
    std::fprintf(stderr, "lumeko: --frame wants WIDTHxHEIGHT in pixels, such as 720x1280\n");
    return 2;
  }
  desktop::Harness harness(options);
  std::string error;
  if (!harness.start(error)) {
    if (!error.empty()) std::fprintf(stderr, "lumeko: %s\n", error.c_str());
    return 1;
  }
  return harness.runWindow();
}
