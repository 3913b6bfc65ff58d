// build/lumeko-drive: the real app, headless, on a stepped clock, driven by one command a line.
// Each command is answered with one line of JSON: the state of the screen, or {"error": ...}.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/harness.hpp"

namespace {

using nlohmann::json;

// Reads commands from standard input, carries each out on one harness and prints one line of JSON
// for it. The harness lives for the whole session, so each command acts on the screen that earlier
// ones left. A command that can't be read or done is answered with an error object, and the loop
// goes on to the next line. Only the command line, the data folder or the start of the harness can
// make the exit status nonzero.
json error(const std::string& why) {
  return {{"error", why}};
}

// A failed read leaves the stream failed, so later reads from the same line fail too.
bool number(std::istringstream& in, double& out) {
  return static_cast<bool>(in >> out);
}

json run(desktop::Harness& h, const std::string& line) {
  std::istringstream in(line);
  std::string command;
  in >> command;
  if (command == "wait") {
    double s;
    if (!number(in, s) || s < 0 || s > 36000) return error("wait needs a number of seconds");
    h.advance(s);
  } else if (command == "step") {
    // One step of the given length, as a slow frame gives one.
    double s;
    if (!number(in, s) || s < 0 || s > 10) return error("step needs a number of seconds, up to 10");
    h.stepOnce(s);
  } else if (command == "tap") {
    double x, y;
    if (!number(in, x) || !number(in, y)) return error("tap needs X Y");
    h.tap({float(x), float(y)});
  } else if (command == "drag") {
    std::vector<engine::Vec2> path;
    double x, y;
    // Reads pairs until no further X can be read. "drag 10 20 30" stops with an error, as 30 has
    // no Y; "drag 10 20" leaves the loop with one point and is refused below.
    while (number(in, x)) {
      if (!number(in, y)) return error("drag needs pairs of X Y");
      path.push_back({float(x), float(y)});
    }
    if (path.size() < 2) return error("drag needs at least two points");
    h.drag(path);
  } else if (command == "wheel") {
    // Notches of the mouse wheel at a pixel: down positive, and then, if given, right positive.
    double x, y, down, right = 0;
    if (!number(in, x) || !number(in, y) || !number(in, down)) return error("wheel needs X Y DOWN [RIGHT]");
    // The result is ignored because RIGHT is optional and stays 0 without it. The harness takes
    // the two the other way round: "wheel 100 200 3" passes 0, then 3.
    number(in, right);
    h.wheel({float(x), float(y)}, float(right), float(down));
    h.tick();
  } else if (command == "back") {
    h.back();
  } else if (command == "answer") {
    double n;
    if (!number(in, n)) return error("answer needs a button number");
    if (!h.answer(int(n))) return error("no open dialog has that button");
  } else if (command == "scene") {
    double code;
    if (!number(in, code)) return error("scene needs a scene code");
    // The hook is tested before it is called, so an unset one gives the same error as an unknown
    // code.
    if (!h.hooks().openScene || !h.hooks().openScene(int(code))) return error("unknown scene code");
    // The clock moves on half a second before the state is read for the answer.
    h.advance(0.5);
  } else if (command == "start") {
    std::string content;
    if (!(in >> content)) return error("start needs a content code");
    if (!h.hooks().startContent || !h.hooks().startContent(content)) return error("unknown content code");
  } else if (command == "shot") {
    std::string file;
    if (!(in >> file)) return error("shot needs a file name");
    if (!h.shot(file)) return error("could not write " + file);
  } else {
    return error("unknown command: " + command);
  }
  std::string rest;
  if (in >> rest) return error("unexpected words after " + command);
  return h.state();
}

}  // namespace

int main(int argc, char** argv) {
  // Nobody listens to a headless run: sound plays on SDL's silent device unless told otherwise.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  CLI::App cli{"Runs Lumeko headless on a stepped clock, one command a line"};
  desktop::Options options;
  std::string frame = "720x1280";
  cli.add_option("--data", options.dataDir, "data folder (default: a new temporary one)");
  cli.add_option("--frame", frame, "screen size in pixels, portrait, as WxH");
  cli.add_option("--seed", options.seed, "seed of all chance in the app");
  cli.add_option("--mic", options.micFile, "a 16-bit mono WAV file heard as the microphone");
  cli.add_option("--content-url", options.contentUrl, "where content packs are downloaded from");
  cli.add_option("--news-url", options.newsUrl, "where the news for parents comes from");
  cli.add_option("--ca-file", options.caFile, "certificates that https servers are checked against");
  cli.add_option("--step", options.clock.step, "seconds of each step of the clock (default: a 60th)")
      ->check(CLI::Range(1e-4, 10.0));
  cli.add_option("--step-max", options.clock.longest,
                 "with it, steps are drawn at random (by the seed) between --step and this");
  try {
    // CallForHelp is itself a ParseError, so it must be caught first; otherwise --help would be
    // reported as a mistake with status 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "lumeko-drive: %s (try --help)\n", e.what());
    return 2;
  }
  // One --seed fixes both the app's chance and the clock's random steps. This has to follow
  // parsing, which sets the seed.
  options.clock.seed = options.seed;
  if (!desktop::parseFrame(frame, options.frameWidth, options.frameHeight)) {
    std::fprintf(stderr, "lumeko-drive: --frame wants WIDTHxHEIGHT in pixels, such as 720x1280\n");
    return 2;
  }
  // Stays empty when --data is given, so that the clean-up at the end removes only a folder made
  // here.
  std::string madeDir;
  if (options.dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumeko-drive-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string must be writable and holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) {
      std::fprintf(stderr, "lumeko-drive: no temporary data folder could be made\n");
      return 1;
    }
    options.dataDir = madeDir = pattern;
  }
  int status = 0;
  {
    // The inner block destroys the harness before its data folder is removed.
    desktop::Harness harness(options);
    std::string why;
    if (!harness.start(why)) {
      if (!why.empty()) std::fprintf(stderr, "lumeko-drive: %s\n", why.c_str());
      status = 1;
    } else {
      std::string line;
      while (std::getline(std::cin, line)) {
        // Blank lines, also those holding just a carriage return, get no answer, so a caller must
        // not wait for one.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // endl flushes, so a program driving this through a pipe gets each answer before it sends
        // the next command.
        std::cout << run(harness, line).dump() << std::endl;
      }
    }
  }
  if (!madeDir.empty()) {
    std::error_code ec;
    // With an error code, a failed removal neither throws nor changes the exit status.
    std::filesystem::remove_all(madeDir, ec);
  }
  return status;
}
