"""Small instruments of our own: soft mallets, bells, a round bass, a pad and light drums.

Everything is plain additive or FM synthesis in numpy, so that a sound is the same bytes every build.
"""
import re

import numpy as np

from .. import ContentError
from .pcm import RATE

NOTE = re.compile(r"^([A-Ga-g])([#b]?)(-?\d)$")
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def frequency(note):
    match = NOTE.match(note)
    if not match:
        raise ContentError("score", f"'{note}' is not a note such as C5 or F#4")
    name, accidental, octave = match.groups()
    number = SEMITONES[name.upper()] + {"#": 1, "b": -1}.get(accidental, 0) + 12 * (int(octave) + 1)
    return 440.0 * 2 ** ((number - 69) / 12)


def _t(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def envelope(n, attack, decay_rate, release=0.03):
    t = np.arange(n) / RATE
    env = np.exp(-t * decay_rate)
    a = max(1, int(attack * RATE))
    env[:a] *= np.linspace(0, 1, a)
    r = min(n, int(release * RATE))
    if r:
        env[-r:] *= np.linspace(1, 0, r)
    return env


def marimba(freq, seconds):
    t = _t(seconds + 0.6)
    tone = np.sin(2 * np.pi * freq * t) + 0.25 * np.sin(2 * np.pi * freq * 4 * t) * np.exp(-t * 18)
    return tone * envelope(len(t), 0.002, 5.5)


def bell(freq, seconds):
    t = _t(seconds + 1.0)
    mod = np.sin(2 * np.pi * freq * 3.5 * t) * 1.6 * np.exp(-t * 4)
    return np.sin(2 * np.pi * freq * t + mod) * envelope(len(t), 0.002, 3.2)


def pluck(freq, seconds):
    t = _t(seconds + 0.3)
    tone = sum(np.sin(2 * np.pi * freq * k * t) / k ** 1.6 for k in range(1, 6))
    return tone * envelope(len(t), 0.003, 7)


def bass(freq, seconds):
    t = _t(seconds)
    tone = np.sin(2 * np.pi * freq * t) + 0.3 * np.sin(2 * np.pi * freq * 2 * t)
    return tone * envelope(len(t), 0.01, 1.5, release=0.05)


def pad(freq, seconds):
    t = _t(seconds + 0.2)
    tone = sum(np.sin(2 * np.pi * freq * d * t) for d in (0.996, 1.0, 1.004)) / 3
    tone += 0.3 * np.sin(2 * np.pi * freq * 2 * t)
    env = np.minimum(1, t / 0.15) * np.minimum(1, np.maximum(0, (seconds + 0.2 - t) / 0.2))
    return tone * env * 0.6


def whistle(freq, seconds):
    t = _t(seconds + 0.05)
    vibrato = 0.004 * np.sin(2 * np.pi * 5.5 * t) * np.minimum(1, t / 0.2)
    phase = 2 * np.pi * freq * np.cumsum(1 + vibrato) / RATE
    env = np.minimum(1, t / 0.04) * np.minimum(1, np.maximum(0, (seconds + 0.05 - t) / 0.06))
    return (np.sin(phase) + 0.12 * np.sin(2 * phase)) * env * 0.7


INSTRUMENTS = {"marimba": marimba, "bell": bell, "pluck": pluck, "bass": bass, "pad": pad, "whistle": whistle}


def _noise(n, seed):
    return np.random.default_rng(seed).uniform(-1, 1, n)


def kick(seed=0):
    t = _t(0.25)
    sweep = 2 * np.pi * np.cumsum(45 + 110 * np.exp(-t * 30)) / RATE
    return np.sin(sweep) * np.exp(-t * 14)


def snare(seed=0):
    t = _t(0.18)
    return (0.6 * _noise(len(t), seed) + 0.4 * np.sin(2 * np.pi * 190 * t)) * np.exp(-t * 22) * 0.6


def hat(seed=0):
    t = _t(0.05)
    n = _noise(len(t), seed)
    n = n - np.concatenate([[0], n[:-1]])
    return n * np.exp(-t * 80) * 0.25


def shaker(seed=0):
    t = _t(0.08)
    return _noise(len(t), seed) * np.sin(np.pi * t / 0.08) * 0.18


DRUMS = {"k": kick, "s": snare, "h": hat, "x": shaker}


def mix_at(track, sound, start):
    end = min(len(track), start + len(sound))
    if start < len(track):
        track[start:end] += sound[:end - start]
    return track


def echo(samples, delay=0.19, feedback=0.28, taps=3):
    out = samples.copy()
    step = int(delay * RATE)
    for k in range(1, taps + 1):
        if step * k >= len(out):
            break
        out[step * k:] += samples[:len(out) - step * k] * feedback ** k
    return out
