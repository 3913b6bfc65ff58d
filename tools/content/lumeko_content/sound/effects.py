"""Designed effects: short, soft and quieter than speech."""
import numpy as np

from .. import ContentError
from . import pcm, synth
from .synth import _noise, _t, envelope, frequency


def _seq(parts):
    """Places (start seconds, samples) pieces into one sound."""
    end = max(start + len(s) / pcm.RATE for start, s in parts)
    out = np.zeros(int(end * pcm.RATE) + 1)
    for start, s in parts:
        synth.mix_at(out, s, int(start * pcm.RATE))
    return out


def tap():
    t = _t(0.09)
    return np.sin(2 * np.pi * (900 + 500 * np.exp(-t * 60)) * t) * envelope(len(t), 0.001, 55)


def button():
    t = _t(0.12)
    body = np.sin(2 * np.pi * 660 * t) * envelope(len(t), 0.001, 40)
    click = np.sin(2 * np.pi * 1320 * t) * envelope(len(t), 0.001, 90) * 0.5
    return body + click


def pop():
    t = _t(0.14)
    sweep = 2 * np.pi * np.cumsum(300 + 900 * (t / 0.14) ** 0.5) / pcm.RATE
    return np.sin(sweep) * envelope(len(t), 0.001, 30)


def right():
    return _seq([(0.0, synth.bell(frequency("C6"), 0.12)), (0.09, synth.bell(frequency("E6"), 0.12)),
                 (0.18, synth.bell(frequency("G6"), 0.35))])[: int(0.9 * pcm.RATE)]


def wrong():
    t = _t(0.42)
    sweep = 2 * np.pi * np.cumsum(320 - 140 * t / 0.42) / pcm.RATE
    tone = np.sin(sweep) + 0.35 * np.sin(2 * sweep)
    wobble = 1 + 0.25 * np.sin(2 * np.pi * 9 * t)
    return tone * wobble * envelope(len(t), 0.01, 3, release=0.08)


def page():
    # The swish starts with the finger's turn of the page and falls away as the page settles.
    t = _t(0.32)
    noise = _noise(len(t), 7)
    shape = np.minimum(1, t / 0.004) * (1 - t / 0.32) ** 1.5
    swish = np.convolve(noise, np.ones(6) / 6, mode="same") * shape
    return swish * 0.8


def cheer():
    notes = ["C5", "E5", "G5", "C6", "E6", "G6"]
    parts = [(i * 0.06, synth.marimba(frequency(n), 0.08)) for i, n in enumerate(notes)]
    parts.append((0.4, synth.bell(frequency("C6"), 0.6) * 0.8))
    parts.append((0.4, synth.bell(frequency("G6"), 0.6) * 0.5))
    sparkle = _noise(int(0.9 * pcm.RATE), 3) * 0.08
    sparkle *= np.exp(-np.arange(len(sparkle)) / pcm.RATE * 4)
    parts.append((0.35, np.diff(sparkle, prepend=0)))
    return _seq(parts)[: int(1.5 * pcm.RATE)]


def chime():
    return _seq([(0.0, synth.bell(frequency("G5"), 0.2)), (0.14, synth.bell(frequency("D6"), 0.5))])


def lock_key():
    t = _t(0.1)
    return np.sin(2 * np.pi * 1040 * t) * envelope(len(t), 0.001, 45) + 0.3 * np.sin(2 * np.pi * 2080 * t) * \
        envelope(len(t), 0.001, 80)


def chick():
    """A chick's peeps: short high calls that fall in pitch, five of them, each a little unlike the last."""
    parts = []
    for k, (start, high, low, length) in enumerate(((0.0, 4300, 3300, 0.11), (0.2, 4500, 3400, 0.1),
                                                      (0.38, 4200, 3200, 0.13), (0.62, 4600, 3500, 0.1),
                                                      (0.8, 4350, 3100, 0.14))):
        t = _t(length)
        sweep = 2 * np.pi * np.cumsum(high + (low - high) * (t / length) ** 0.7) / pcm.RATE
        tone = np.sin(sweep) + 0.2 * np.sin(2 * sweep)
        shape = np.sin(np.pi * t / length) ** 0.6
        parts.append((start, tone * shape))
    return _seq(parts)


EFFECTS = {"tap": tap, "button": button, "pop": pop, "right": right, "wrong": wrong, "page": page,
           "cheer": cheer, "chime": chime, "lock_key": lock_key, "chick": chick}


def effect(name):
    if name not in EFFECTS:
        raise ContentError("effect", f"unknown effect {name} (known: {', '.join(EFFECTS)})")
    samples = EFFECTS[name]()
    return pcm.fade(pcm.level(samples, pcm.EFFECT_RMS, pcm.EFFECT_PEAK), 0.001, 0.02)
