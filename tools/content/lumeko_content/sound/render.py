"""Makes one sound file of a manifest: spoken words, a composed score or a designed effect."""
import os

from .. import ContentError
from . import pcm


def render_sound(entry, out, folder, cache_dir):
    try:
        if "say" in entry:
            from .voice import speak
            samples = speak(entry["say"], entry.get("voice", "narrator"), entry.get("pitch"), entry.get("tempo"))
            bitrate = 64
        elif "record" in entry:
            from .voice import level_recording
            path = entry["record"] if os.path.isabs(entry["record"]) else os.path.join(folder, entry["record"])
            samples = level_recording(path, entry.get("sox", []))
            bitrate = 64
        elif "music" in entry:
            from .music import render_score
            samples = render_score(os.path.join(folder, entry["music"]))
            bitrate = 128
        else:
            from .effects import effect
            samples = effect(entry["effect"])
            if entry.get("level") == "speech":  # a designed cry stands among recorded ones, as loud
                from .voice import fade_if_cut
                samples = fade_if_cut(pcm.fade(pcm.level_loudness(samples, pcm.SPEECH_LUFS, pcm.SPEECH_PEAK),
                                               0.001, 0.02))
            bitrate = 96
        pcm.write(samples, out, bitrate=entry.get("bitrate", bitrate))
    except ContentError as error:
        raise ContentError(entry["file"], str(error)) from None
