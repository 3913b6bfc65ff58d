// Statistics routines, models and long-term statistics, and conversation statistics on hand-made
// segment tables.
#include <gtest/gtest.h>

#include <vector>

#include "voice/conversation.hpp"
#include "voice/models.hpp"
#include "voice/pipeline.hpp"
#include "voice/result_writers.hpp"
#include "voice/statistics.hpp"

namespace lumeko::voice {
namespace {

// With fewer than three values there is no division. The deviation of {3, 4} around 7 is the plain
// sum of squares, 25. From three values on the squares are divided by n - 1: (1 + 0 + 1) / 2 = 1.
// Callers rely on the sum, so these routines are no general mean and deviation.
TEST(StatisticsRoutines, FewerThanThreeValuesArePlainSums) {
  EXPECT_EQ(cal_mean(std::vector<float>{}), 0.0f);
  EXPECT_EQ(cal_mean(std::vector<float>{3.0f, 4.0f}), 7.0f);  // the "mean" of two values is their sum
  EXPECT_EQ(cal_mean(std::vector<float>{3.0f, 4.0f, 5.0f}), 4.0f);
  EXPECT_EQ(cal_sd(std::vector<float>{3.0f, 4.0f}, 7.0f), 16.0f + 9.0f);
  EXPECT_NEAR(cal_sd(std::vector<float>{3.0f, 4.0f, 5.0f}, 4.0f), 1.0f, 1e-6f);
}

// The flags choose which values take part, and the third argument decides whether they must also
// be positive. With true, 500 and 700 remain; being only two, they are summed. With false the 0
// counts too: 1200 / 3 = 400.
TEST(StatisticsRoutines, AugmentedRoutinesCountFlaggedAndPositiveValues) {
  const std::vector<float> v{500.0f, 0.0f, 700.0f, 900.0f};
  const std::vector<int> flags{1, 1, 1, 0};
  EXPECT_EQ(cal_mean_aug_pos(v, flags, true), 1200.0f);  // two values count: their sum
  EXPECT_NEAR(cal_mean_aug_pos(v, flags, false), 400.0f, 1e-4f);
  // A deviation of zero is replaced by 1e-10 unless the mean is 0 as well. This tells a constant
  // value from a missing one, and raw_tension gives 0 when a feature is exactly zero.
  EXPECT_EQ(cal_sd_aug_pos(std::vector<float>{5.0f}, std::vector<int>{1}, true, 5.0f), 1e-10f);
  EXPECT_EQ(cal_sd_aug_pos(std::vector<float>{0.0f}, std::vector<int>{1}, false, 0.0f), 0.0f);
  EXPECT_EQ(cal_sd_aug_pos(std::vector<float>{5.0f, 5.0f}, std::vector<int>{1, 1}, true, 5.0f), 1e-10f);
}

// No value here is 0, as a zero feature would force the tension to 0 and hide what a test changes.
// The position in the list is the row index: entry 0 is the mean pitch and entry 12 the 150 that
// the model test looks for.
ParameterRow typical_row() {
  ParameterRow r{};
  const float values[kRowSize] = {220, 650, 1500, 2600, 25,  120, 200, 180, 2500, 30,   -25,
                                  4,   150, 200,  250,  -40, -45, -50, -60, -70,  4.2f, 0.3f};
  for (int i = 0; i < kRowSize; ++i) r[static_cast<std::size_t>(i)] = values[i];
  return r;
}

TEST(Models, AnyZeroFeatureGivesTensionZero) {
  ParameterRow r = typical_row();
  r[spectral_tilt] = 0.0f;
  EXPECT_EQ(raw_tension(r, 200), 0);
  r = typical_row();
  r[speech_rate] = 0.0f;  // the speech rate is in no model
  EXPECT_EQ(raw_tension(r, 200), raw_tension(typical_row(), 200));
}

TEST(Models, TensionIsTheClampedLinearModel) {
  const ParameterRow r = typical_row();
  double t = kTensionModel.intercept;
  const auto x = model_features(r, 200);
  for (int k = 0; k < kModelFeatures; ++k)
    t += kTensionModel.weights[static_cast<std::size_t>(k)] * x[static_cast<std::size_t>(k)];
  // The sum is limited to 0 to 100 and truncated, not rounded.
  const int expected = t < 0 ? 0 : (t > 100 ? 100 : static_cast<int>(t));
  EXPECT_EQ(raw_tension(r, 200), expected);
  EXPECT_EQ(x[0], 20.0);    // f0_mean - F0 base
  EXPECT_EQ(x[11], 150.0);  // b1_mean: row value 12
}

TEST(Models, QuietSegmentsAreDamped) {
  std::vector<ParameterRow> rows{typical_row(), typical_row(), typical_row()};
  rows[0][power_mean] = -30.0f;
  rows[1][power_mean] = -55.0f;
  rows[2][power_mean] = -0.5f;  // truncates to 0: tension 1
  std::vector<SegmentModelResult> out(3);
  anm_recalc_tension(rows, 200, out);
  const int t1 = raw_tension(rows[1], 200);
  // The divisor is the distance to the loudest power below 0, plus 1: -0.5 + 55 + 1 = 55.5. A
  // tension of at most 100 thus drops to 0 or 1, and a damped 0 is reported as 2, which keeps it
  // apart from the 1 given for a power that truncates to 0.
  const int damped = static_cast<int>(t1 * (1.0 / (-0.5 - (-55) + 1)));  // c is the loudest below 0: -0.5
  EXPECT_EQ(out[1].seg_tension, damped == 0 ? 2 : damped);
  EXPECT_EQ(out[2].seg_tension, 1);
}

// With each feature at zero only the intercepts remain, and the outputs stop at their upper
// limits, 1 and 100. The tension does not use its intercept here, because zero features give 0
// first.
TEST(Models, ZeroRowGivesTheInterceptsLimited) {
  const ParameterRow zero{};
  EXPECT_EQ(anm_calc_gender2(zero), 1.0f);
  EXPECT_EQ(anm_calc_age(zero, 1.0f), 100.0f);
  EXPECT_EQ(raw_tension(zero, 0), 0);
}

TEST(Models, NoCallerFormulas) {
  // Moves from the first value towards the second by a percentage: 50 % of the way from 10 to 20
  // is 15.
  EXPECT_DOUBLE_EQ(adjust_tension(10, 20, 50), 15.0);
  // The order of the last two arguments picks the branch. With 2 before 3 the result is 4 x 1 / 2
  // = 2; with 3 before 2 it is 1 x 1 / 2 = 0.5.
  EXPECT_DOUBLE_EQ(adjust_ref(1, 4, 2, 3), 4.0 * (3 - 2) / (4 - 2));
  EXPECT_DOUBLE_EQ(adjust_ref(1, 4, 3, 2), 1.0 * (3 - 2) / (3 - 1));
}

// Sets up a one-channel call at 8000 Hz. The segments and the sample count are stored after
// anm_init_call, so that the initialisation cannot overwrite them.
void fill(anm_state& st, std::vector<StoredSegment> segs, long long samples) {
  anm_init_call(st, 8000, 1, 256, true, true);
  st.channel[0].segments = std::move(segs);
  st.fed_samples = samples;
}

// The weights are durations in tenths of a second: 8000 samples give 10 and 24000 give 30. The
// mean is (50 x 10 + 80 x 30) / 40 = 72.5.
TEST(LongTermStatistics, DurationWeightedTension) {
  anm_state st;
  StoredSegment a, b;
  a.seg_start = 0;
  a.seg_end = 8000;
  a.seg_tension = 50;
  b.seg_start = 16000;
  b.seg_end = 40000;
  b.seg_tension = 80;
  fill(st, {a, b}, 48000);
  anm_calc_longterm_statistics_sr_tension(st);
  EXPECT_FLOAT_EQ(st.stats.tension_mean, 72.5f);
  EXPECT_EQ(st.stats.weight_sum, 40);
}

// The sum of weights is 0 here, and the mean must come out as 0 instead of a division by zero.
TEST(LongTermStatistics, NoSegmentGivesZero) {
  anm_state st;
  fill(st, {}, 8000);
  anm_calc_longterm_statistics_sr_tension(st);
  EXPECT_EQ(st.stats.tension_mean, 0.0f);
}

TEST(LongTermStatistics, AnEndBeforeItsStartWrapsAsUnsigned) {
  anm_state st;
  StoredSegment s;
  s.seg_start = 100;
  s.seg_end = 0;
  s.seg_tension = 10;
  fill(st, {s}, 8000);
  anm_calc_longterm_statistics_sr_tension(st);
  // 0 - 100 is 4294967196 in 32 bits; times 10 it wraps again to 4294966296, and divided by 8000
  // it is 536870. The weight cancels out of the mean, which is still 10.
  EXPECT_EQ(st.stats.weight_sum, ((0u - 100u) * 10u) / 8000u);
  EXPECT_FLOAT_EQ(st.stats.tension_mean, 10.0f);
}

TEST(Conversation, OneSegmentInFourSeconds) {
  anm_state st;
  StoredSegment s;
  s.seg_start = 8000;
  s.seg_end = 20000;
  s.seg_tension = 40;
  fill(st, {s}, 32000);
  anm_calc_global_values(st, 32000);
  const ConversationStatistics& c = st.conversation;
  // event_count leaves out the closing entry at the end of the call, so events holds one more than
  // it says.
  ASSERT_EQ(c.event_count, 2);
  ASSERT_EQ(c.events.size(), 3u);
  EXPECT_EQ(c.events[0].time, 8000);
  EXPECT_EQ(c.events[0].state, 1);
  EXPECT_EQ(c.events[1].time, 20000);
  EXPECT_EQ(c.events[1].state, 0);
  EXPECT_EQ(c.events[2].time, 32000);
  EXPECT_FLOAT_EQ(c.speaking_s, 1.5f);
  EXPECT_FLOAT_EQ(c.ch1_s, 1.5f);
  // One second before the segment and 1.5 s after it: two silences, 2.5 s of the 4 s.
  EXPECT_EQ(c.silences, 2);
  EXPECT_FLOAT_EQ(c.silence_s, 2.5f);
  EXPECT_EQ(c.overlaps, 0);
  EXPECT_FLOAT_EQ(c.speaking_share, 0.375f);
  EXPECT_FLOAT_EQ(c.silence_share, 0.625f);
  // The histogram bins are one second wide, so 1500 ms falls into bin 1.
  EXPECT_EQ(c.segment_counts[0][1], 1);  // 1500 ms
  EXPECT_EQ(c.segment_times[0][1], 1500);
  EXPECT_FLOAT_EQ(c.tension_seconds[0], 40.0f * 1.5f);
  EXPECT_FLOAT_EQ(c.tension_mean_third[0][1], 40.0f);  // ends at 2.5 s: the middle third
  // Needs the histograms and totals of anm_calc_global_values, so it runs after it. c is a
  // reference into st and shows the new values at once.
  anm_calc_threshold_results(st);
  EXPECT_EQ(c.ch1.count_at_or_above, 1.0f);
  EXPECT_EQ(c.ch1.mean_at_or_above_ms, 1500.0f);
  EXPECT_EQ(c.silence.count_at_or_above, 2.0f);
  // The sequence covers the call without gaps as silence, speech, silence. Times are in
  // milliseconds: sample 8000 is 1000 and the end, sample 32000, is 4000.
  const auto seq = anm_output_dia_seq(st);
  ASSERT_EQ(seq.size(), 3u);
  EXPECT_EQ(seq[0].state, 0);
  EXPECT_EQ(seq[0].end_ms, 1000);
  EXPECT_EQ(seq[1].state, 1);
  EXPECT_EQ(seq[2].end_ms, 4000);
}

// Without a segment the only entry is the closing one, and the whole 24000 samples, 3 s, count as
// one silence.
TEST(Conversation, NoSegmentIsOneLeadingSilence) {
  anm_state st;
  fill(st, {}, 24000);
  anm_calc_global_values(st, 24000);
  EXPECT_EQ(st.conversation.event_count, 0);
  EXPECT_EQ(st.conversation.events.size(), 1u);
  EXPECT_EQ(st.conversation.silences, 1);
  EXPECT_FLOAT_EQ(st.conversation.silence_s, 3.0f);
  EXPECT_EQ(anm_check_sound(st), 1);
}

TEST(Conversation, ShortOverlapIsNotAnInterruption) {
  anm_state st;
  anm_init_call(st, 8000, 2, 256, true, true);
  StoredSegment op, cu;
  op.seg_start = 0;
  op.seg_end = 16000;
  // The overlap is 16000 - 13600 = 2400 samples. It still adds to the overlap count and time; only
  // the interruption is taken back.
  cu.seg_start = 13600;  // channel 2 starts 0.3 s before channel 1 ends
  cu.seg_end = 30000;
  st.channel[0].segments = {op};
  st.channel[1].segments = {cu};
  st.fed_samples = 32000;
  anm_calc_global_values(st, 32000);
  const ConversationStatistics& c = st.conversation;
  ASSERT_EQ(c.event_count, 4);
  EXPECT_EQ(c.events[1].state, 5);  // was 4: channel 2 interrupts, but only for 0.3 s
  EXPECT_EQ(c.interruptions[1], 0);
  EXPECT_EQ(c.overlaps, 1);
  EXPECT_NEAR(c.overlap_s, 0.3f, 1e-6f);
}

TEST(Conversation, NodsNeedIsolationAndTheLastSegmentNeverCounts) {
  std::vector<StoredSegment> segs(3);
  segs[0] = {0, 16000};
  segs[1] = {32000, 35000};  // 0.375 s, 2 s of gap each side
  segs[2] = {60000, 62000};  // short and isolated, but the last
  const NodCount n = count_nods(segs, 8000, 800, 8000, 8000);
  EXPECT_EQ(n.total, 1);
  EXPECT_EQ(n.third[1], 1);
  // A lone segment is also the last one, so it cannot count, however short it is.
  const NodCount one = count_nods(std::vector<StoredSegment>{{20000, 22000}}, 8000, 800, 8000, 8000);
  EXPECT_EQ(one.total, 0);
}

// Bin i holds lengths from i seconds on. A threshold of 1000 ms leaves bin 0 below and puts bins 1
// and 99 above, 3 + 1 = 4. 100000 ms lies past the last bin, so nothing reaches it.
TEST(Conversation, HistogramChecksSplitAtWholeSeconds) {
  std::vector<int> bins(100, 0);
  bins[0] = 2;
  bins[1] = 3;
  bins[99] = 1;
  EXPECT_EQ(anm_check_histogram(bins, 1000).below, 2);
  EXPECT_EQ(anm_check_histogram(bins, 1000).at_or_above, 4);
  EXPECT_EQ(anm_check_histogram(bins, 0).below, 0);
  EXPECT_EQ(anm_check_histogram(bins, 0).at_or_above, 6);
  EXPECT_EQ(anm_check_histogram(bins, 100000).at_or_above, 0);
}

// Entry i stands for sample 800 i, so 24000 samples give 30 entries. The segment runs from entry 2
// (1600) to entry 5 (4000), and its end still belongs to it; entry 6 is at 4800.
TEST(PartialSequence, EveryTenthOfASecondTakesTheCoveringSegment) {
  anm_state st;
  anm_init_call(st, 8000, 1, 256, true, true);
  StoredSegment s;
  s.seg_start = 1600;
  s.seg_end = 4000;
  s.seg_tension = 33;
  st.channel[0].segments = {s};
  anm_create_partial_sequence(st, 0, 24000);
  EXPECT_EQ(st.seq_new, 30);
  ASSERT_GE(st.channel[0].sequence.size(), 30u);
  EXPECT_EQ(st.channel[0].sequence[1].seq_tension, 0);
  EXPECT_EQ(st.channel[0].sequence[2].seq_tension, 33);
  EXPECT_EQ(st.channel[0].sequence[5].seq_tension, 33);
  EXPECT_EQ(st.channel[0].sequence[6].seq_tension, 0);
}

}  // namespace
}  // namespace lumeko::voice
