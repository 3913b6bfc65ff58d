"""Speech is trimmed and levelled without clipping, effects and music sit below it, files are what
their names say."""
import os
import tempfile
import unittest

import numpy as np

from lumeko_content import ContentError
from lumeko_content.sound import effects, pcm, voice


class Levels(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.word = voice.speak("apple", "narrator")
        cls.raw = voice.synthesise("apple", "narrator")

    def test_speech_is_trimmed_levelled_and_unclipped(self):
        self.assertLess(len(self.word), len(self.raw))
        self.assertLessEqual(np.max(np.abs(self.word)), pcm.db(pcm.SPEECH_PEAK) + 1e-9)
        head = self.word[: int(0.02 * pcm.RATE)]
        self.assertLess(pcm.rms_db(head), pcm.rms_db(self.word) - 10, "silence before the word stays short")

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
