// The entry point of the voice analysis, and a C++ view of the same run for tools and tests.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#ifdef __cplusplus
extern "C" {
#endif

// Analyses the mono 16-bit 8000-Hz WAV file `wav` and writes one line "%s,%lf\n" (the path as given,
// the long-term tension 0 to 100) into `out`. Returns the sound check (0 enough voice, 1 channel 1 weak)
// or a negative status: -1 cannot open the recording or it is not mono, -2 cannot create `out`, -1002
// a header the analysis cannot take, -13 no memory. Synchronous; keeps no state between calls.
int tension_detect(const char* wav, const char* out);

#ifdef __cplusplus
}
#endif

namespace lumeko::voice {

class ByteSource;

struct TensionReport {
  int status = 0;                       // what tension_detect returns
  double tension = 0.0;                 // the long-term tension written on the line
  double f0_median_hz = 0.0;            // median frame F0 of the analysed voice segments (0 when none)
  int segments = 0;                     // channel-1 voice segments found
  double duration_s = 0.0;              // the header's duration
  double speaking_s = 0.0;              // channel-1 speaking time
  int syllables = 0;                    // syllable intervals (speech-rate detector)
  std::vector<std::int16_t> f0_frames;  // the frame F0 values behind the median
};

// The analysis of tension_detect (steps 3 to 12) over any byte source. On a negative status the report
// holds only the status.
TensionReport analyze_recording(ByteSource& wav);
TensionReport analyze_wav_bytes(std::span<const std::uint8_t> bytes);
// The whole of tension_detect, also returning the report.
TensionReport tension_detect_report(const char* wav, const char* out);

// The median of a list of F0 values (the mean of the two middle ones for an even count); 0 when empty.
double median_f0(std::vector<std::int16_t> values);

}  // namespace lumeko::voice
