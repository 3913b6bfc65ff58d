// lumeko-tension FILE.wav: analyses a recording as tension_detect does and prints one line of JSON:
// {"status": <tension_detect's code>, "tension": <long-term tension>, "f0_median": <Hz>}.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "voice/status.hpp"
#include "voice/tension.hpp"
#include "voice/wav_reader.hpp"

// Opens the recording, has it analysed and prints the report as JSON, with more fields under
// --details. A file that can't be opened still gives a line of JSON, made from a fresh report with
// its status set, besides the message on standard error.
int main(int argc, char** argv) {
  CLI::App app{"Voice analysis of a mono 16-bit 8000-Hz WAV recording"};
  std::string path;
  bool details = false;
  app.add_option("file", path, "the recording")->required();
  app.add_flag("--details", details, "also print segments, speaking time, syllables and duration");
  CLI11_PARSE(app, argc, argv);

  lumeko::voice::TensionReport report;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    lumeko::voice::FileSource source(f);
    report = lumeko::voice::analyze_recording(source);
    // The file stays open until the analysis has returned, as the source reads through it.
    std::fclose(f);
  } else {
    std::fprintf(stderr, "can't open %s\n", path.c_str());
    report.status = lumeko::voice::status::kCannotOpenWav;
  }

  // The ordered kind keeps the fields as inserted; plain json would sort them by name and put
  // f0_median first.
  nlohmann::ordered_json out;
  out["status"] = report.status;
  out["tension"] = report.tension;
  out["f0_median"] = report.f0_median_hz;
  if (details) {
    out["segments"] = report.segments;
    out["speaking_s"] = report.speaking_s;
    out["syllables"] = report.syllables;
    out["duration_s"] = report.duration_s;
  }
  std::cout << out.dump() << '\n';
  // A negative status means failure to the calling shell; zero and above exit with 0.
  return report.status < 0 ? 1 : 0;
}
