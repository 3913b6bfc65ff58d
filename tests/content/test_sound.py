"""Speech is trimmed and levelled without clipping, effects and music sit below it, files are what
their names say."""
import os
import tempfile
import unittest

import numpy as np

from lumeko_content import ContentError
from lumeko_content.sound import effects, measure, music, pcm, voice


class Levels(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.word = voice.speak("apple", "narrator")
        cls.raw = voice.synthesise("apple", "narrator")

    def test_speech_is_trimmed_levelled_and_unclipped(self):
        self.assertLess(len(self.word), len(self.raw))
        self.assertLessEqual(np.max(np.abs(self.word)), pcm.db(pcm.SPEECH_PEAK) + 1e-9)
        self.assertAlmostEqual(measure.loudness(self.word), pcm.SPEECH_LUFS, delta=0.2)
        self.assertLess(measure.lead(self.word, 40), 0.012, "the word starts at once")
        self.assertGreater(measure.lead(self.raw, 40), 0.05, "the synthesiser leaves silence before it")

    def test_a_fast_line_is_slowed_to_the_calm_pace(self):
        line = "How is the weather?"
        self.assertGreater(measure.pace(line, voice.trim(voice.synthesise(line, "lumeko"))), voice.PACE_MOST)
        self.assertLessEqual(measure.pace(line, voice.speak(line, "lumeko")), voice.PACE_MOST)
        self.assertEqual([measure.syllables(t) for t in ("How is the weather?", "Good evening", "umbrella",
                                                         "Excellent!", "bike", "jumped", "apple", "eff")],
                         [5, 4, 3, 3, 1, 1, 2, 1])

    def test_characters_speak_in_voices_of_their_own(self):
        def pitch(samples):
            # median fundamental of the loud frames, from the autocorrelation peak between 70 and 600 Hz
            frame, found = int(0.04 * pcm.RATE), []
            loudest = np.max(np.abs(samples))
            for start in range(0, len(samples) - frame, frame):
                part = samples[start:start + frame]
                if np.max(np.abs(part)) < loudest * 0.3:
                    continue
                ac = np.correlate(part, part, "full")[frame - 1:]
                low, high = int(pcm.RATE / 600), int(pcm.RATE / 70)
                found.append(pcm.RATE / (low + int(np.argmax(ac[low:high]))))
            return float(np.median(found))

        narrator, lumeko, tobi = (voice.speak("Good morning", name) for name in ("narrator", "lumeko", "tobi"))
        self.assertGreater(pitch(lumeko), pitch(narrator) * 1.1, "the mascot speaks higher")
        self.assertNotEqual(len(tobi), len(narrator), "the bird is another synthesiser voice")

    def test_the_same_words_are_the_same_samples(self):
        # The mascot's voice is pitched, which dithers: a pack is the same bytes only if that repeats.
        self.assertTrue(np.array_equal(voice.speak("Good morning", "lumeko"), voice.speak("Good morning", "lumeko")))

    def test_effects_are_quieter_than_speech(self):
        for name in effects.EFFECTS:
            with self.subTest(name):
                sound = effects.effect(name)
                self.assertLess(pcm.rms_db(sound), pcm.rms_db(self.word) - 3)
                self.assertLessEqual(np.max(np.abs(sound)), 1.0)

    def test_loud_input_is_lowered_below_the_peak_limit(self):
        square = np.sign(np.sin(np.linspace(0, 200, 44100)))
        self.assertLessEqual(np.max(np.abs(pcm.level(square * 3, -3, -1))), pcm.db(-1) + 1e-9)
        with self.assertRaises(ContentError):
            pcm.level(np.zeros(100), -16, -1)

    def test_loudness_is_the_broadcast_measure(self):
        t = np.arange(3 * pcm.RATE) / pcm.RATE
        tone = np.sin(2 * np.pi * 997 * t)
        self.assertAlmostEqual(measure.loudness(tone), -3.01, delta=0.05)  # the measure's own reference
        self.assertAlmostEqual(measure.loudness(tone * pcm.db(-20)), -23.01, delta=0.05)
        # a quiet second after a loud one is gated away; a loud second raises the loudest moment alone
        quiet_tail = np.concatenate([tone, tone[:pcm.RATE] * pcm.db(-40)])
        self.assertTrue(-3.4 < measure.loudness(quiet_tail) < -3.0)  # ungated, it would be -4.3
        burst = np.concatenate([tone * pcm.db(-20), tone[:pcm.RATE]])
        self.assertAlmostEqual(measure.loudest_moment(burst), -3.01, delta=0.1)
        low, high = (measure.band_level(np.sin(2 * np.pi * f * t)) for f in (300, 2000))
        self.assertLess(low, high - 40, "the speech band is 1-4 kHz")

    def test_loudness_levelling_limits_peaks_rather_than_lowering_the_sound(self):
        rng = np.random.default_rng(1)
        speechlike = rng.normal(0, 0.05, pcm.RATE) * np.sin(np.linspace(0, 12 * np.pi, pcm.RATE)) ** 2
        speechlike[20000:20040] += 0.9  # a click that passes the peak limit once levelled
        levelled = pcm.level_loudness(speechlike, pcm.SPEECH_LUFS, pcm.SPEECH_PEAK)
        self.assertAlmostEqual(measure.loudness(levelled), pcm.SPEECH_LUFS, delta=0.1)
        self.assertLessEqual(np.max(np.abs(levelled)), pcm.db(pcm.SPEECH_PEAK) + 1e-9)

    def test_music_sits_under_speech_with_room_in_the_speech_band(self):
        t = np.arange(4 * pcm.RATE) / pcm.RATE
        chord = sum(np.sin(2 * np.pi * f * t) for f in (262, 330, 392, 2093, 2637))
        chord[: pcm.RATE // 2] *= 4  # a loud opening bar
        for loop in (True, False):
            with self.subTest(loop=loop):
                level = pcm.level_music(chord, loop)
                self.assertLessEqual(measure.loudness(level), pcm.MUSIC_LUFS + 0.1)
                self.assertLessEqual(measure.loudest_moment(level), pcm.MUSIC_LOUDEST + 0.1)
                before = measure.band_level(chord) - measure.loudness(chord)
                self.assertLess(measure.band_level(level) - measure.loudness(level), before - 3)
        score = os.path.join(os.path.dirname(__file__), "..", "..", "content", "kit", "music", "loop_play.json")
        if os.path.exists(score):
            self.assertLessEqual(measure.loudness(music.render_score(score)), pcm.MUSIC_LUFS + 0.1)

    def test_a_sound_cut_while_sounding_fades_and_one_that_ended_keeps_its_end(self):
        t = np.arange(pcm.RATE) / pcm.RATE
        cut = np.sin(2 * np.pi * 440 * t) * 0.5
        self.assertLess(measure.tail_level(voice.fade_if_cut(cut)), -60)
        ended = cut * np.exp(-t * 12)
        self.assertTrue(np.array_equal(voice.fade_if_cut(ended), ended))

    def test_files_are_the_format_their_name_says(self):
        magic = {".mp3": (b"\xff\xfb", b"ID3", b"\xff\xf3"), ".ogg": (b"OggS",), ".wav": (b"RIFF",)}
        with tempfile.TemporaryDirectory() as tmp:
            for ext, starts in magic.items():
                path = os.path.join(tmp, "word" + ext)
                pcm.write(self.word, path)
                with open(path, "rb") as f:
                    self.assertTrue(f.read(4).startswith(starts), ext)
            with self.assertRaises(ContentError):
                pcm.write(self.word, os.path.join(tmp, "word.flac"))


if __name__ == "__main__":
    unittest.main()
