// Status codes of the voice analysis (tension_detect and the feeding of the samples).
#pragma once

namespace lumeko::voice::status {

// tension_detect: the sound check (non-negative: the line was written).
inline constexpr int kEnoughVoice = 0;
inline constexpr int kChannel1Weak = 1;
inline constexpr int kChannel2Weak = 2;
inline constexpr int kBothWeak = 3;

inline constexpr int kCannotOpenWav = -1;  // also: the recording is not mono
inline constexpr int kNotMono = -1;
inline constexpr int kCannotOpenOutput = -2;
// The analysis's own feeding limits: they end the feeding, the line is still written.
inline constexpr int kTooManySegments1 = -9;
inline constexpr int kTooManySegments2 = -10;
inline constexpr int kTooManyWindows = -11;
inline constexpr int kBlockTooLarge = -12;
inline constexpr int kNoMemory = -13;
// readWavHeader: no "fmt", no "data", no samples; here also every header the analysis cannot take
// (short, not 16-bit, not PCM, a sample rate other than 8000 Hz).
inline constexpr int kBadHeader = -1002;

// Results of one window's analysis (anm_apply_call).
inline constexpr int kWindowNothing = 0;
inline constexpr int kWindowRows = 1;
inline constexpr int kWindowNoVoice = 1001;

}  // namespace lumeko::voice::status
