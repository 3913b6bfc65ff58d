"""A constellation's stars lie on its thing's outlines, go round each outline in order, and the
stars inside lie inside."""
import math
import unittest

import numpy as np

from fixture import VECTOR_CACHE

from lumeko_content.draw.constellation import draw_mask, plan
from lumeko_content.draw.vectors import draw_thing, ensure_vector_sets

BOX = (10, 20, 80, 80)


def disc(ctx):
    ctx.arc(50, 60, 30, 0, 2 * math.pi)
    ctx.fill()


def ring(ctx):
    ctx.arc(50, 60, 34, 0, 2 * math.pi)
    ctx.new_sub_path()
    ctx.arc_negative(50, 60, 18, 2 * math.pi, 0)
    ctx.fill()


def apple(ctx):
    draw_thing(ctx, VECTOR_CACHE, "fluent:red-apple", BOX)


class Stars(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        ensure_vector_sets(VECTOR_CACHE)

    def test_stars_lie_on_the_outlines_and_inner_stars_inside(self):
        # (thing, outline stars, inner stars, outlines it has)
        cases = [(disc, 10, 0, 1), (ring, 14, 0, 2), (apple, 12, 3, None)]
        for paint, stars, inner, outlines in cases:
            with self.subTest(paint.__name__):
                image, _ = draw_mask(BOX, paint)
                loops, spurs, points = plan(image, stars, inner)
                solid = np.pad(image[..., 3] >= 0.5, 1)
                differs = np.zeros_like(solid)
                for axis in (0, 1):
                    for shift in (1, -1):
                        differs |= solid != np.roll(solid, shift, axis)
                on_loops = [i for loop in loops for i in loop]
                self.assertEqual(list(range(stars)), sorted(on_loops))
                if outlines:
                    self.assertEqual(outlines, len(loops))
                for i in on_loops:
                    x, y = points[i]
                    self.assertTrue(differs[int(y) + 1, int(x) + 1], (i, x, y))
                self.assertEqual(inner, len(spurs))
                for near, star in spurs:
                    x, y = points[star]
                    self.assertTrue(solid[int(y) + 1, int(x) + 1] and not differs[int(y) + 1, int(x) + 1])
                    self.assertLess(near, star)

    def test_the_stars_of_an_outline_go_round_it_in_order(self):
        image, _ = draw_mask(BOX, disc)
        loops, _, points = plan(image, 12)
        middle = (80, 80)  # the disc's centre in mask pixels, at two a point
        angles = [math.atan2(points[i][1] - middle[1], points[i][0] - middle[0]) for i in loops[0]]
        turns = [(b - a) % (2 * math.pi) for a, b in zip(angles, angles[1:] + angles[:1])]
        self.assertAlmostEqual(2 * math.pi, sum(turns), places=6)  # once round, never back
        self.assertLess(max(turns), 2 * math.pi / 12 * 1.6)  # and evenly spread


if __name__ == "__main__":
    unittest.main()
