// The greeting game's rules as plain values: how the recording page counts heard talking, and how the
// scoring show turns the analysis result into a shown score, a rank, bars and the cells of the
// scoring sheet that show them.
#pragma once

#include <optional>

namespace egr {

// The recording page's tick: while the ticks in which talking was heard have not passed the story's
// length the recorder is asked again; the first tick after they have passed ends the recording.
// Quiet ticks reset nothing.
constexpr bool stillListening(int talkCount, int length) {
  return talkCount <= length;
}

// A rectangle of a sheet in points from its top left.
struct Cell {
  float x, y, w, h;
  bool operator==(const Cell&) const = default;
};

inline constexpr int kBars = 20;
inline constexpr int kNoVoice = -99;
inline constexpr int kRanks = 5;
inline constexpr float kBarStep = 0.3f;    // seconds between two bars
inline constexpr float kAfterBars = 0.5f;  // seconds from the last bar to the reaction

// What the scoring show makes of the analysis result: above 99 shows as 99, silence (0) and every
// failure (a negative code) show the no-voice pictures with no digits and no bars.
struct Saiten {
  int score;  // as shown: 1 to 99, or below 0 for no voice
  bool noVoice() const { return score < 0; }
  // 0 for 1 to 20 up to 4 for 81 to 99; none for no voice.
  std::optional<int> rank() const;
  int bars() const;  // 1 to 20, 0 for no voice
  // Seconds from the first bar to the reaction: the bars, then a short pause.
  float reactionDelay() const;
  // The two digits, tens first; none for no voice, so that no cell is ever cut from a bad number.
  std::optional<int> tens() const;
  std::optional<int> ones() const;
};
Saiten saitenOf(int analysisResult);

// Cells of the scoring sheet.
Cell digitCell(int digit);                                 // digit 0 to 9
std::optional<Cell> scoreDigitCell(int score, bool ones);  // none for a score outside 0 to 99
Cell characterFirstCell();
// The two reaction frames and the comment of a result: by rank, or the no-voice ones.
struct Reaction {
  Cell frames[2];
  Cell comment;
};
Reaction reactionOf(const Saiten& s);
Cell barCell(int bar);  // bar 0 to 19, five colours from the bottom up
Cell unitCell();

}  // namespace egr
