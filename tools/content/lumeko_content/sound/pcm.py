"""Mono float samples at one rate, levelling, and writing in the format a file's name asks for."""
import os
import subprocess
import tempfile
import wave

import numpy as np

from .. import ContentError

RATE = 44100
# Levels in dB of full scale. Speech is the loudest; music and effects sit below it.
SPEECH_PEAK = -1.0
EFFECT_RMS, EFFECT_PEAK = -26.0, -4.0
MUSIC_PEAK = -3.0
# Loudness in LUFS. Every spoken file, and every animal's cry, is set to one loudness, so that no word
# is harder to hear than the next. The music sits well under it, so that a child who is learning the
# language hears each word clear of it: 16 LU under speech on the whole, and even its loudest moment
# 11 LU under the words.
SPEECH_LUFS = -18.0
MUSIC_LUFS = -34.0
MUSIC_LOUDEST = -29.0
# The music leaves room in the band where the consonants are (1-4 kHz): it is lowered there, with
# gentle shoulders, by 6 dB, and a tune that is mostly in that band by up to 10 dB, so that its tunes
# keep their colour while the words stay clear. A tune still too strong there plays quieter as a whole:
# its level in the band stays this far under the words' (about 12 dB).
MUSIC_SPEECH_BAND_CUTS = (6.0, 8.0, 10.0)
MUSIC_SPEECH_BAND_MOST = -46.5
LIMITER_WINDOW = 0.002  # seconds over which a peak is smoothed down to the limit


def db(value):
    return 10 ** (value / 20)


def rms_db(samples):
    rms = float(np.sqrt(np.mean(np.square(samples)))) if len(samples) else 0.0
    return 20 * np.log10(rms) if rms > 0 else -120.0


def level(samples, rms_target, peak_limit):
    """Scales to the loudness target, then lowers the whole sound if its peak would pass the limit."""
    if not len(samples) or not np.any(samples):
        raise ContentError("sound", "the sound is silent")
    gain = db(rms_target - rms_db(samples))
    peak = float(np.max(np.abs(samples))) * gain
    if peak > db(peak_limit):
        gain *= db(peak_limit) / peak
    return samples * gain


def limit(samples, peak_limit):
    """Brings the few peaks over the limit down to it, each smoothed over a couple of milliseconds, and
    leaves the rest of the sound as it is."""
    ceiling = db(peak_limit)
    need = np.minimum(1.0, ceiling / np.maximum(np.abs(samples), 1e-12))
    if need.min() >= 1.0:
        return samples
    w = max(1, int(LIMITER_WINDOW * RATE))
    padded = np.pad(need, w, constant_values=1.0)
    floor = np.lib.stride_tricks.sliding_window_view(padded, 2 * w + 1).min(axis=1)
    gain = np.convolve(floor, np.ones(w) / w, mode="same")
    out = samples * np.minimum(gain, need)
    return out


def level_loudness(samples, target, peak_limit):
    """Sets the sound to a loudness in LUFS; peaks that would pass the limit are limited, not the whole
    sound lowered, so that every sound levelled so ends at the same loudness."""
    from . import measure
    if not len(samples) or not np.any(samples):
        raise ContentError("sound", "the sound is silent")
    for _ in range(3):  # limiting takes a little loudness away; a second pass gives it back
        samples = limit(samples * db(target - measure.loudness(samples)), peak_limit)
    return samples


def level_music(samples, loop):
    """Music made to sit under speech: room left in the speech band, then set to the music's loudness,
    its loudest moment no louder than the music's ceiling."""
    from . import measure
    if not len(samples) or not np.any(samples):
        raise ContentError("sound", "the sound is silent")
    low, high = measure.SPEECH_BAND

    def dip(cut):
        def response(freqs):
            # 0 outside the band, 1 inside it, rising and falling over half an octave in log frequency
            octaves = np.log2(np.maximum(freqs, 1.0))
            rise = np.clip((octaves - (np.log2(low) - 0.5)) / 0.5, 0, 1)
            fall = np.clip(((np.log2(high) + 0.5) - octaves) / 0.5, 0, 1)
            return 1 - (1 - db(-cut)) * np.sin(np.pi / 2 * np.minimum(rise, fall)) ** 2
        return response

    for cut in MUSIC_SPEECH_BAND_CUTS:
        if loop:
            # A loop plays round, so it is filtered round: its end leads into its start without a seam.
            spectrum = np.fft.rfft(samples)
            shaped = np.fft.irfft(spectrum * dip(cut)(np.fft.rfftfreq(len(samples), 1 / RATE)), len(samples))
        else:
            shaped = measure.filtered(samples, dip(cut))[:len(samples)]
        gain = min(MUSIC_LUFS - measure.loudness(shaped), MUSIC_LOUDEST - measure.loudest_moment(shaped))
        band = measure.band_level(shaped)
        if band + gain <= MUSIC_SPEECH_BAND_MOST:
            break
    gain = db(min(gain, MUSIC_SPEECH_BAND_MOST - band))
    peak = float(np.max(np.abs(shaped))) * gain
    if peak > db(MUSIC_PEAK):
        gain *= db(MUSIC_PEAK) / peak
    return shaped * gain


def fade(samples, fade_in=0.005, fade_out=0.02):
    out = samples.copy()
    n_in, n_out = min(len(out), int(fade_in * RATE)), min(len(out), int(fade_out * RATE))
    if n_in:
        out[:n_in] *= np.linspace(0, 1, n_in)
    if n_out:
        out[-n_out:] *= np.linspace(1, 0, n_out)
    return out


def read_wav(path):
    with wave.open(path, "rb") as f:
        rate, channels, width = f.getframerate(), f.getnchannels(), f.getsampwidth()
        data = f.readframes(f.getnframes())
    if width != 2:
        raise ContentError(path, "only 16-bit WAV files are read")
    samples = np.frombuffer(data, dtype="<i2").astype(np.float64) / 32768
    if channels > 1:
        samples = samples.reshape(-1, channels).mean(axis=1)
    return samples, rate


def resample(samples, rate):
    if rate == RATE:
        return samples
    n = int(round(len(samples) * RATE / rate))
    return np.interp(np.linspace(0, len(samples) - 1, n), np.arange(len(samples)), samples)


def _pcm16(samples):
    clipped = np.clip(samples, -1.0, 32767 / 32768)
    return (np.round(clipped * 32767)).astype("<i2").tobytes()


def write_wav(samples, path):
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(_pcm16(samples))


def write(samples, path, bitrate=96):
    """Writes a real file of the kind its extension names: MP3 with lame, OGG with oggenc, else WAV."""
    if np.max(np.abs(samples)) > 1.0:
        raise ContentError(path, "the sound would clip")
    ext = os.path.splitext(path)[1].lower()
    if ext == ".wav":
        write_wav(samples, path)
        return
    with tempfile.TemporaryDirectory() as tmp:
        source = os.path.join(tmp, "in.wav")
        write_wav(samples, source)
        if ext == ".mp3":
            command = ["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(bitrate), "-q", "2",
                       "--resample", "44.1", source, path]
        elif ext == ".ogg":
            command = ["oggenc", "--quiet", "-q", "4", "--serial", "1", "-o", path, source]
        else:
            raise ContentError(path, f"no encoder for {ext} files")
        result = subprocess.run(command, capture_output=True, text=True)
        if result.returncode != 0:
            raise ContentError(path, f"{command[0]} failed: {result.stderr.strip()}")
