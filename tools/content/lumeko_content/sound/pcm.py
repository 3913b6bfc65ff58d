"""Mono float samples at one rate, levelling, and writing in the format a file's name asks for."""
import os
import subprocess
import tempfile
import wave

import numpy as np

from .. import ContentError

RATE = 44100
# Levels in dB of full scale. Speech is the loudest; music and effects sit below it.
SPEECH_RMS, SPEECH_PEAK = -16.0, -1.0
MUSIC_RMS, MUSIC_PEAK = -27.0, -3.0
EFFECT_RMS, EFFECT_PEAK = -26.0, -4.0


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
