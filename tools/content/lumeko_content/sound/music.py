"""Composed loops and jingles, written as scores (JSON) and played on the kit's instruments.

A score: {"tempo": beats a minute, "beats": length in beats, "loop": true|false,
          "tracks": [{"instrument": "marimba", "gain": 0.8, "notes": "C5:1 E5:0.5 -:0.5 C4+E4+G4:2"},
                     {"drums": "k-h-s-h-", "step": 0.5, "gain": 0.6}]}
A loop's tail is folded back onto its start, so that it plays round without a seam.
"""
import json

import numpy as np

from .. import ContentError
from . import pcm, synth


def _parse(notes, where):
    events, beat = [], 0.0
    for token in notes.split():
        pitch, _, length = token.partition(":")
        try:
            length = float(length or 1)
        except ValueError:
            raise ContentError(where, f"'{token}' has no length in beats") from None
        if pitch not in ("-", "r"):
            for note in pitch.split("+"):
                events.append((beat, synth.frequency(note), length))
        beat += length
    return events, beat


def render_score(path):
    try:
        with open(path, encoding="utf-8") as f:
            score = json.load(f)
    except (OSError, ValueError) as error:
        raise ContentError(path, f"cannot be read: {error}") from None
    seconds_per_beat = 60.0 / score["tempo"]
    total_beats = score["beats"]
    length = int(total_beats * seconds_per_beat * pcm.RATE)
    tail = int(2.0 * pcm.RATE)
    out = np.zeros(length + tail)
    for track in score["tracks"]:
        part = np.zeros(length + tail)
        if "drums" in track:
            step = track.get("step", 0.5)
            pattern = track["drums"].replace(" ", "")
            for i in range(int(total_beats / step)):
                hit = pattern[i % len(pattern)]
                if hit in synth.DRUMS:
                    synth.mix_at(part, synth.DRUMS[hit](seed=i), int(i * step * seconds_per_beat * pcm.RATE))
        else:
            instrument = synth.INSTRUMENTS.get(track["instrument"])
            if instrument is None:
                raise ContentError(path, f"unknown instrument {track['instrument']}")
            events, beats = _parse(track["notes"], path)
            if beats > total_beats + 1e-6:
                raise ContentError(path, f"a {track['instrument']} track is {beats:g} beats long, the score "
                                         f"{total_beats:g}")
            for beat, freq, dur in events:
                synth.mix_at(part, instrument(freq, dur * seconds_per_beat) * 0.5,
                             int(beat * seconds_per_beat * pcm.RATE))
        if track.get("echo"):
            part = synth.echo(part)
        out += part * track.get("gain", 1.0)
    loop = score.get("loop", True)
    if loop:
        looped = out[:length].copy()
        looped[:tail] += out[length:length + tail]
        out = looped
    else:
        out = pcm.fade(np.trim_zeros(out, "b"), 0.002, 0.3)
    return pcm.level_music(out, loop)
