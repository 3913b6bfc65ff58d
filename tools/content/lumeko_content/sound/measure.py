"""How a sound is heard: its loudness, its loudest moment, its level in the band that carries speech,
how soon it starts and how fast a line is spoken.

Loudness is the broadcast measure: the signal is weighted as the ear weighs it (a high shelf of 4 dB from
about 1.7 kHz and a high-pass at 38 Hz), its power is taken over 400 ms blocks that overlap by three
quarters, blocks under -70 LUFS and then blocks more than 10 LU under the mean are left out, and what
remains is the loudness in LUFS. The filters are applied in the frequency domain, which gives the same
figures as the usual recursive filters to well under a tenth of a decibel on sounds of this length.
"""
import re

import numpy as np

from .pcm import RATE

BLOCK, HOP = 0.4, 0.1          # seconds: a loudness block and the step between blocks
ABSOLUTE_GATE = -70.0          # LUFS
RELATIVE_GATE = -10.0          # LU under the mean of the blocks over the absolute gate
SPEECH_BAND = (1000.0, 4000.0)  # Hz: where the consonants that tell words apart live
TAIL = 0.5                     # seconds of silence after a sound while it is filtered, for the filters' ring


def _biquad_response(b, a, freqs):
    z = np.exp(-2j * np.pi * freqs / RATE)
    return (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)


def _k_weighting(freqs):
    # The two stages of the loudness measure, designed at this rate from their analogue prototypes.
    gain, q, fc = 3.999843853973347, 0.7071752369554196, 1681.974450955533
    k = np.tan(np.pi * fc / RATE)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = _biquad_response([(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
                             [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0], freqs)
    q, fc = 0.5003270373253953, 38.13547087613982
    k = np.tan(np.pi * fc / RATE)
    a0 = 1 + k / q + k * k
    high_pass = _biquad_response([1, -2, 1], [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0], freqs)
    return shelf * high_pass


def filtered(samples, response):
    """The samples through a filter given by its complex response at each frequency (a function)."""
    n = len(samples) + int(TAIL * RATE)
    spectrum = np.fft.rfft(samples, n)
    return np.fft.irfft(spectrum * response(np.fft.rfftfreq(n, 1 / RATE)), n)


def _band(low, high):
    return lambda freqs: ((freqs >= low) & (freqs <= high)).astype(float)


def _block_powers(weighted, length):
    block, hop = int(BLOCK * RATE), int(HOP * RATE)
    if length <= block:
        return np.array([np.mean(np.square(weighted[:block]))]) * block / max(1, length)
    squares = np.concatenate([[0.0], np.cumsum(np.square(weighted[:length + block]))])
    starts = np.arange(0, length - block + 1, hop)
    return (squares[starts + block] - squares[starts]) / block


def _lufs(power):
    return -0.691 + 10 * np.log10(np.maximum(power, 1e-20))


def _gated(powers):
    loud = powers[_lufs(powers) > ABSOLUTE_GATE]
    if not len(loud):
        return -120.0
    loud = loud[_lufs(loud) > _lufs(np.mean(loud)) + RELATIVE_GATE]
    return float(_lufs(np.mean(loud)))


def loudness(samples):
    """Integrated loudness in LUFS."""
    return _gated(_block_powers(filtered(samples, _k_weighting), len(samples)))


def loudest_moment(samples):
    """The loudness of the loudest 400 ms, in LUFS."""
    return float(np.max(_lufs(_block_powers(filtered(samples, _k_weighting), len(samples)))))


def band_level(samples, band=SPEECH_BAND):
    """Gated level of the speech band alone, in dB on the loudness scale."""
    return _gated(_block_powers(filtered(samples, _band(*band)), len(samples)))


def lead(samples, below_peak=30.0):
    """Seconds of near silence before a sound starts: until a millisecond first comes within
    `below_peak` dB of the sound's own peak."""
    window = max(1, int(0.001 * RATE))
    frames = len(samples) // window
    if not frames:
        return 0.0
    peaks = np.max(np.abs(samples[:frames * window].reshape(frames, window)), axis=1)
    started = np.nonzero(peaks >= np.max(peaks) * 10 ** (-below_peak / 20))[0]
    return float(started[0] * window / RATE)


def tail_level(samples, seconds=0.01):
    """The peak of the last `seconds`, in dB of full scale: a sound cut off while sounding ends loud."""
    end = np.max(np.abs(samples[-max(1, int(seconds * RATE)):]))
    return float(20 * np.log10(end)) if end > 0 else -120.0


_VOWELS = re.compile(r"[aeiouy]+")


def syllables(text):
    """Syllables of English text, counted by its groups of vowels: near enough for a line's pace."""
    count = 0
    for word in re.findall(r"[a-z']+", text.lower().replace("'", "")):
        groups = len(_VOWELS.findall(word))
        if word.endswith("e") and not word.endswith(("le", "ee", "ye")) and groups > 1:
            groups -= 1  # a silent final e: "bike", "cake"
        if word.endswith(("ed",)) and not word.endswith(("ted", "ded")) and groups > 1:
            groups -= 1  # "jumped", "played"
        count += max(1, groups)
    return count


def voiced_seconds(samples, below_peak=35.0):
    """How long a line sounds: from its first to its last 10 ms within `below_peak` dB of its loudest."""
    window = int(0.01 * RATE)
    frames = len(samples) // window
    if not frames:
        return len(samples) / RATE
    energy = np.sqrt(np.mean(np.square(samples[:frames * window].reshape(frames, window)), axis=1))
    loud = np.nonzero(energy >= np.max(energy) * 10 ** (-below_peak / 20))[0]
    return float((loud[-1] - loud[0] + 1) * window / RATE)


def pace(text, samples):
    """Syllables a second."""
    return syllables(text) / max(voiced_seconds(samples), 0.05)
