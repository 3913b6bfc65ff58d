"""Text set in its box: English in Andika, Japanese in Motoya L Maruberi. A text that does not fit fails."""
import re

import gi

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Pango, PangoCairo  # noqa: E402

from .. import ContentError  # noqa: E402
from .palette import rgb  # noqa: E402

ENGLISH = "Andika"
JAPANESE = "MotoyaLMaru"


def _is_japanese(text):
    return any(ord(ch) > 0x2e7f for ch in text)


# English within a Japanese text: a run of Latin words, with what stands between and after them. The
# Japanese face's Latin letters are narrow and its O is the shape of a zero, so such runs are set in the
# English face, as a text wholly in English is.
LATIN_RUN = re.compile(r"[A-Za-z][A-Za-z0-9'’!?.,&\- ]*[A-Za-z0-9!?.]|[A-Za-z]")


def _latin_runs(text, bold):
    """Pango attributes that set each Latin run of a Japanese text in the English face."""
    attrs = Pango.AttrList()
    for run in LATIN_RUN.finditer(text):
        start = len(text[:run.start()].encode("utf-8"))
        end = start + len(run.group().encode("utf-8"))
        face = Pango.FontDescription.from_string(f"{ENGLISH}{' Bold' if bold else ''}")
        attr = Pango.attr_font_desc_new(face)
        attr.start_index, attr.end_index = start, end
        attrs.insert(attr)
    return attrs


def _layout(ctx, text, size, width, bold, align):
    layout = PangoCairo.create_layout(ctx)
    # Points in, points out: one Pango unit per device unit of the scaled context.
    PangoCairo.context_set_resolution(layout.get_context(), 72)
    family = f"{JAPANESE}, {ENGLISH}" if _is_japanese(text) else f"{ENGLISH}, {JAPANESE}"
    font = Pango.FontDescription.from_string(f"{family} {'Bold' if bold and not _is_japanese(text) else ''} {size}px")
    layout.set_font_description(font)
    layout.set_text(text, -1)
    if _is_japanese(text):
        layout.set_attributes(_latin_runs(text, bold))
    layout.set_width(-1)
    layout.set_alignment({"left": Pango.Alignment.LEFT, "right": Pango.Alignment.RIGHT}.get(align, Pango.Alignment.CENTER))
    layout.set_spacing(int(size * 0.15 * Pango.SCALE))
    return layout


def wrap(ctx, text, size, width, bold=True):
    """Breaks lines at blanks only, so that no word (and no Japanese phrase, written with blanks
    between phrases as children's books do) is ever cut in two."""
    lines = []
    for paragraph in text.split("\n"):
        line = ""
        for word in paragraph.split(" "):
            candidate = f"{line} {word}" if line else word
            if line and _width(ctx, candidate, size, bold) > width:
                lines.append(line)
                line = word
            else:
                line = candidate
        lines.append(line)
    return "\n".join(lines)


def _width(ctx, text, size, bold):
    _, logical = _layout(ctx, text, size, -1, bold, "left").get_pixel_extents()
    return logical.width


def measure(ctx, text, size, width, bold=True, align="center"):
    layout = _layout(ctx, wrap(ctx, text, size, width, bold), size, width, bold, align)
    ink, logical = layout.get_pixel_extents()
    return layout, logical, ink


def fits(ctx, text, box, size, bold=True):
    _, logical, ink = measure(ctx, text, size, box[2], bold)
    return _fits(logical, ink, box)


def _fits(logical, ink, box):
    # What must fit is the ink: the fonts' line boxes are much taller than their letters. Pango wraps at
    # the width, and an unbreakable word wider than the box shows as a wider ink box.
    return ink.height <= box[3] + 0.5 and ink.width <= box[2] + 0.5 and logical.width <= box[2] + 0.5


def set_text(ctx, text, box, size, colour="ink", bold=True, align="center", valign="middle",
             outline=None, outline_width=0.0, shadow=None, where="text"):
    """Sets text inside box (x, y, w, h) in points. Raises ContentError when it does not fit."""
    x, y, w, h = box
    pad = outline_width
    layout, logical, ink = measure(ctx, text, size, w - 2 * pad, bold, align)
    if not _fits(logical, ink, (x, y, w - 2 * pad, h - 2 * pad)):
        raise ContentError(where, f"text \"{text}\" does not fit its box {w:g}x{h:g} at size {size:g} "
                                  f"(needs {max(ink.width, logical.width)}x{ink.height})")
    # Every line fits (checked above), so giving Pango the box's width only aligns the lines in it.
    layout.set_width(int((w - 2 * pad) * Pango.SCALE))
    room = h - 2 * pad - ink.height
    top = y + pad - ink.y + {"top": 0, "bottom": room}.get(valign, room / 2)
    left = x + pad
    ctx.save()
    if shadow:
        ctx.move_to(left, top + max(1.0, size * 0.06))
        PangoCairo.layout_path(ctx, layout)
        if outline:
            ctx.set_line_width(outline_width * 2)
            ctx.set_source_rgba(*rgb(shadow), 0.35)
            ctx.stroke_preserve()
        ctx.set_source_rgba(*rgb(shadow), 0.35)
        ctx.fill()
    ctx.move_to(left, top)
    PangoCairo.layout_path(ctx, layout)
    if outline:
        ctx.set_line_width(outline_width * 2)
        ctx.set_source_rgb(*rgb(outline))
        ctx.stroke_preserve()
    ctx.set_source_rgb(*rgb(colour))
    ctx.fill()
    ctx.restore()
    return logical


def largest_fitting(ctx, text, box, start, smallest, bold=True):
    """The largest size from start down to smallest at which text fits, or None."""
    size = start
    while size >= smallest:
        if fits(ctx, text, box, size, bold):
            return size
        size -= 0.5
    return None
