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
from . import pcm

VOICES = {
    "narrator": dict(voice="voice_cmu_us_slt_arctic_hts", pitch=0, tempo=0.95),
    "lumeko": dict(voice="voice_cmu_us_slt_arctic_hts", pitch=300, tempo=0.95),
    "tobi": dict(voice="voice_kal_diphone", pitch=500, tempo=1.0),
}
SILENCE_DB = -42.0  # below the loudest part; quieter ends are cut
PAD = 0.04          # seconds kept before and after the words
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
    pad = int(PAD * pcm.RATE)
    start = max(0, loud[0] * window - pad)
    end = min(len(samples), (loud[-1] + 1) * window + pad)
    return samples[start:end]


def speak(text, voice="narrator", pitch=None, tempo=None):
    return _finish(trim(synthesise(text, voice, pitch, tempo)))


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
    return pcm.fade(pcm.level(samples, pcm.SPEECH_RMS, pcm.SPEECH_PEAK), 0.01, 0.03)
