"""English speech from Debian's synthesisers, one voice per character, trimmed and levelled.

narrator: festival's HTS voice (the clearest one), as it is.
lumeko:   the same voice, lifted in pitch, for the young mascot.
tobi:     festival's diphone voice, lifted higher, for the little bird.
"""
import os
import subprocess
import tempfile

import numpy as np

from .. import ContentError
from . import measure, pcm

VOICES = {
    "narrator": dict(voice="voice_cmu_us_slt_arctic_hts", pitch=0, tempo=0.95),
    "lumeko": dict(voice="voice_cmu_us_slt_arctic_hts", pitch=300, tempo=0.95),
    "tobi": dict(voice="voice_kal_diphone", pitch=500, tempo=1.0),
}
SILENCE_DB = -42.0  # below the loudest part; quieter ends are cut
START_DB = -40.0    # below the loudest part; what comes before the words this faint is not heard
LEAD = 0.004        # seconds kept before the words: a word that answers a tap starts at once
PAD = 0.04          # seconds kept after the words, for their breath
FADE_IN = 0.003
FADE_OUT = 0.03
# A sound that is cut while it still sounds (a recording shortened to a cry's length) fades over this
# long, so that it ends softly rather than stops; one that ends by itself keeps its own end.
CUT_FADE = 0.15
STILL_SOUNDING_DB = -40.0  # the last 10 ms this close to the sound's peak count as still sounding
# Syllables a second: a line spoken faster than the most is slowed to the pace, so that every line of
# the app comes at one calm pace a child who is learning can follow. A word of one syllable has no pace
# of its own (its length is that of its sounds) and is left as the synthesiser says it: drawn out, a
# short word ("pig") is heard as another.
PACE_MOST = 4.6
PACE = 4.2
HIGH_PASS_WINDOW = 0.01  # seconds averaged and taken away, for the high-pass


def synthesise(text, voice, pitch=None, tempo=None):
    """Speech in a voice; pitch (cents) and tempo, when given, act it higher, lower, faster or slower."""
    if voice not in VOICES:
        raise ContentError("voice", f"unknown voice {voice} (known: {', '.join(VOICES)})")
    v = dict(VOICES[voice])
    if pitch is not None:
        v["pitch"] = pitch
    if tempo is not None:
        v["tempo"] = tempo
    with tempfile.TemporaryDirectory() as tmp:
        raw, shaped = os.path.join(tmp, "raw.wav"), os.path.join(tmp, "shaped.wav")
        command = ["text2wave", "-eval", f"({v['voice']})", "-o", raw]
        result = subprocess.run(command, input=text, capture_output=True, text=True)
        if result.returncode != 0 or not os.path.exists(raw):
            raise ContentError("voice", f"the synthesiser failed on \"{text}\": {result.stderr.strip()[-300:]}")
        effects = ["rate", "-v", str(pcm.RATE)]
        if v["pitch"]:
            effects = ["pitch", str(v["pitch"])] + effects
        if v["tempo"] != 1.0:
            effects = ["tempo", "-s", str(v["tempo"])] + effects
        # -R seeds sox's dither, so that the same words make the same bytes, and a pack the same zip.
        result = subprocess.run(["sox", "-R", raw, "-b", "16", shaped] + effects, capture_output=True, text=True)
        if result.returncode != 0:
            raise ContentError("voice", f"sox failed: {result.stderr.strip()}")
        samples, rate = pcm.read_wav(shaped)
    return pcm.resample(samples, rate)


def trim(samples):
    """Cuts the silence before and after the words, keeping a short breath of room."""
    if not len(samples):
        raise ContentError("voice", "the synthesiser gave no sound")
    window = int(0.01 * pcm.RATE)
    frames = len(samples) // window
    if frames == 0:
        return samples
    energy = np.sqrt(np.mean(np.square(samples[:frames * window].reshape(frames, window)), axis=1))
    threshold = energy.max() * pcm.db(SILENCE_DB)
    loud = np.nonzero(energy > threshold)[0]
    if not len(loud):
        raise ContentError("voice", "the speech is silent")
    begun = np.nonzero(energy > energy.max() * pcm.db(START_DB))[0]
    start = max(0, begun[0] * window - int(LEAD * pcm.RATE))
    end = min(len(samples), (loud[-1] + 1) * window + int(PAD * pcm.RATE))
    return samples[start:end]


def speak(text, voice="narrator", pitch=None, tempo=None):
    samples = _finish(trim(synthesise(text, voice, pitch, tempo)))
    spoken = tempo if tempo is not None else VOICES.get(voice, VOICES["narrator"])["tempo"]
    for _ in range(3):  # the synthesiser's pace does not follow its rate exactly; another try comes close
        pace = measure.pace(text, samples)
        if pace <= PACE_MOST or measure.syllables(text) < 2:
            break
        spoken = round(spoken * PACE / pace, 3)
        samples = _finish(trim(synthesise(text, voice, pitch, spoken)))
    return samples


def level_recording(path, effects=()):
    """A recording (16-bit WAV, or any sound sox reads), trimmed and levelled like the synthesised words;
    `effects` are sox effects (a pitch, a tempo, a trim) applied to it first."""
    if not os.path.exists(path):
        raise ContentError(path, "the recording is missing")
    if path.lower().endswith(".wav") and not effects:
        samples, rate = pcm.read_wav(path)
    else:
        with tempfile.TemporaryDirectory() as tmp:
            wav = os.path.join(tmp, "decoded.wav")
            result = subprocess.run(["sox", "-R", path, "-b", "16", wav] + [str(e) for e in effects],
                                    capture_output=True, text=True)
            if result.returncode != 0:
                raise ContentError(path, f"sox could not read the recording: {result.stderr.strip()}")
            samples, rate = pcm.read_wav(wav)
    return _finish(trim(pcm.resample(samples, rate)))


def _finish(samples):
    # A gentle high-pass takes the rumble away before the level is set: the mean over 10 ms is taken
    # away, which lets nothing below about 60 Hz through and leaves the voice itself (from 150 Hz up)
    # as it is. A shorter window cuts into the voice's first formant, and short words ("pig", "bed")
    # then sound like others.
    window = int(HIGH_PASS_WINDOW * pcm.RATE)
    samples = samples - np.convolve(samples, np.ones(window) / window, mode="same")
    samples = pcm.fade(pcm.level_loudness(samples, pcm.SPEECH_LUFS, pcm.SPEECH_PEAK), FADE_IN, FADE_OUT)
    return fade_if_cut(samples)


def fade_if_cut(samples):
    """A sound still sounding at its end fades out over its last moment, on a smooth curve."""
    if measure.tail_level(samples) - 20 * np.log10(np.max(np.abs(samples))) < STILL_SOUNDING_DB:
        return samples
    n = min(len(samples), int(CUT_FADE * pcm.RATE))
    out = samples.copy()
    out[-n:] *= np.cos(np.linspace(0, np.pi / 2, n)) ** 4  # steep at its end, so that the end is silent
    return out
