"""Text in two faces: within a Japanese text, English words are set in the English face, whose O is no
zero; the Japanese in its own."""
import unittest

import cairo

from lumeko_content.draw import text


def faces(line):
    """(characters, font family) of each run that Pango set."""
    ctx = cairo.Context(cairo.ImageSurface(cairo.FORMAT_ARGB32, 10, 10))
    layout, _, _ = text.measure(ctx, line, 20, 1000)
    runs, it = [], layout.get_iter()
    while True:
        run = it.get_run_readonly()
        if run is not None:
            item = run.item
            family = item.analysis.font.describe().get_family()
            chars = line.encode("utf-8")[item.offset:item.offset + item.length].decode("utf-8")
            runs.append((chars, family))
        if not it.next_run():
            break
    return runs


class LatinInJapanese(unittest.TestCase):
    def test_each_english_run_takes_the_english_face_and_the_japanese_keeps_its_own(self):
        cases = [("Oops! ざんねん", ["Oops!"]),
                 ("ABCを なぞろう", ["ABC"]),
                 ("「apple」を さがそう", ["apple"]),
                 ("Let's go! いこう", ["Let's go!"]),
                 ("えいごで カルタ", [])]
        for line, english in cases:
            with self.subTest(line=line):
                runs = faces(line)
                set_in_english = [c.strip() for c, family in runs if family == text.ENGLISH and c.strip()]
                self.assertEqual(set_in_english, english)
                for chars, family in runs:
                    if any(text._is_japanese(ch) for ch in chars):
                        self.assertNotEqual(family, text.ENGLISH, chars)

    def test_a_text_wholly_in_english_is_set_in_the_english_face(self):
        self.assertTrue(all(family == text.ENGLISH for _, family in faces("Oops! Try again.")))


if __name__ == "__main__":
    unittest.main()
