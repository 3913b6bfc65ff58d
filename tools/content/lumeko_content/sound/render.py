"""Makes one sound file of a manifest: spoken words, a composed score or a designed effect."""
import os

from .. import ContentError
from . import pcm


def render_sound(spec, out, folder, cache_dir):
    try:
        if "say" in spec:
            from .voice import speak
            samples = speak(spec["say"], spec.get("voice", "narrator"))
            bitrate = 64
        elif "music" in spec:
            from .music import render_score
            samples = render_score(os.path.join(folder, spec["music"]))
            bitrate = 128
        else:
            from .effects import effect
            samples = effect(spec["effect"])
            bitrate = 96
        pcm.write(samples, out, bitrate=spec.get("bitrate", bitrate))
    except ContentError as error:
        raise ContentError(spec["file"], str(error)) from None
