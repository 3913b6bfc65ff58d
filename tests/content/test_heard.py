"""What a child hears, measured on the built packs and resources as the app plays them: every word clear
of the music it plays over, every word at one loudness, the cries no louder than the words and fading
at their end, and the sounds that answer a tap starting at once.

Run as a program it prints the tables:  tests/content/test_heard.py [BUILD_DIR]
"""
import concurrent.futures
import os
import re
import statistics
import subprocess
import sys
import tempfile
import unittest
import zipfile

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "content"))

from lumeko_content.catalogue import Catalogue  # noqa: E402
from lumeko_content.manifest import load_packs  # noqa: E402
from lumeko_content.sound import measure, pcm  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.environ.get("LUMEKO_BUILD_DIR", os.path.join(REPO, "build"))

# What each game plays under its words while the child plays; every other track of a family (its title
# jingle, its menus, its result) is held to the same gaps as well.
PLAY_MUSIC = {"EEK": "eek_ma_theme", "EPS": "eps_theme", "EWTA": "ewta_sa_theme", "EGR": "egr_theme",
              "EIST": "eist_bgm_02", "EHMB": "ehmb_gp_bgm", "ETA": "eta_mj_theme"}
GAME_NAMES = {"EEK": "word cards", "EPS": "picture books", "EWTA": "animal game", "EGR": "greetings",
              "EIST": "quiz", "EHMB": "bubbles", "ETA": "tracing", "EPC": "colour game", "ECM": "shell"}
# A child who is learning the language hears a word clear of the music only with room to spare.
MEDIAN_GAP, WORST_GAP, BAND_GAP = 15.0, 8.0, 10.0
SPEECH_BAND_LU = 2.0     # every spoken file within this of one loudness
CRY_END_DB = -30.0       # dB under its own peak in a cry's last 10 ms: it has faded, not stopped
TAP_ANSWER_MS = 30.0     # from the tap to the sound, the mixer's buffer included
QUIZ_ANSWERS = re.compile(r"eist_se_(right|wrong)_\d+\.mp3$")


def mixer_buffer_ms():
    """What the mixer's buffer adds before a sound is heard: the app's own setting, in frames."""
    with open(os.path.join(REPO, "src", "engine", "sdl", "audio_mixer.cpp"), encoding="utf-8") as f:
        frames = int(re.search(r"kMixerBufferFrames\s*=\s*(\d+)", f.read()).group(1))
    return 1000.0 * frames / pcm.RATE


def _family(code):
    if code.startswith("EIST"):
        return "EIST"
    return re.match(r"[A-Z]+?(?=\d|$)", code).group(0) if code[:1].isupper() else "ECM"


def inventory():
    """(family, kind, file, entry) for every sound that ships: speech, cry, music or effect."""
    catalogue = Catalogue(os.path.join(REPO, "content", "catalogue.json"))
    found = []
    for pack in load_packs(os.path.join(REPO, "content"), catalogue):
        if pack.kind == "showcase":
            continue
        family = _family(pack.code) if pack.kind == "pack" else "ECM"
        for job in pack.jobs:
            if job.kind != "sound":
                continue
            entry = job.entry
            if "say" in entry:
                kind = "speech"
            elif "record" in entry:
                kind = "cry" if family == "EWTA" else "speech"
            elif "music" in entry:
                kind = "music"
            else:
                kind = "cry" if entry.get("level") == "speech" else "effect"
            where = ("pack", pack.code) if pack.kind == "pack" else ("resources", None)
            found.append((family, kind, entry["file"], entry, where))
    return found


def _decode(data, name, tmp):
    source = os.path.join(tmp, os.path.basename(name))
    wav = source + ".wav"
    with open(source, "wb") as f:
        f.write(data)
    if name.endswith(".mp3"):
        command = ["lame", "--quiet", "--decode", source, wav]
    elif name.endswith(".ogg"):
        command = ["oggdec", "--quiet", "-o", wav, source]
    else:
        command = ["cp", source, wav]
    subprocess.run(command, check=True, capture_output=True)
    samples, rate = pcm.read_wav(wav)
    return pcm.resample(samples, rate)


def _measure(item):
    family, kind, name, entry, (where, code) = item
    if where == "pack":
        with zipfile.ZipFile(os.path.join(BUILD, "packs", code + ".zip")) as z:
            data = z.read(name)
    else:
        with open(os.path.join(BUILD, "resources", name), "rb") as f:
            data = f.read()
    with tempfile.TemporaryDirectory() as tmp:
        s = _decode(data, name, tmp)
    figures = {"family": family, "kind": kind, "name": os.path.basename(name), "entry": entry,
               "lufs": measure.loudness(s), "band": measure.band_level(s), "lead_ms": 1000 * measure.lead(s, 40),
               "full_ms": 1000 * measure.lead(s, 20),
               "tail": measure.tail_level(s), "peak": 20 * np.log10(max(np.max(np.abs(s)), 1e-6)),
               "seconds": len(s) / pcm.RATE}
    if kind == "music":
        figures["loudest"] = measure.loudest_moment(s)
    if "say" in entry:
        figures["pace"] = measure.pace(entry["say"], s)
    return figures


_SURVEY = None


def survey():
    global _SURVEY
    if _SURVEY is None:
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            _SURVEY = list(pool.map(_measure, inventory()))
    return _SURVEY


def music_gaps(sounds):
    """A row for every track of a family against every spoken file of that family's packs."""
    rows = []
    for track in (s for s in sounds if s["kind"] == "music"):
        words = [s for s in sounds if s["kind"] == "speech" and s["family"] == track["family"]]
        if not words:
            continue
        gaps = [w["lufs"] - track["lufs"] for w in words]
        rows.append({"family": track["family"], "music": track["name"].rsplit(".", 1)[0],
                     "play": PLAY_MUSIC.get(track["family"]) == track["name"].rsplit(".", 1)[0],
                     "median": statistics.median(gaps), "worst": min(w["lufs"] for w in words) - track["loudest"],
                     "under10": sum(g < 10 for g in gaps), "words": len(words),
                     "band": statistics.median(w["band"] - track["band"] for w in words)})
    return rows


def tap_answers(sounds):
    return [s for s in sounds if s["kind"] == "effect" or QUIZ_ANSWERS.search(s["name"])]


@unittest.skipUnless(os.path.isdir(os.path.join(BUILD, "packs")), "the packs are not built (build.sh build)")
class Heard(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sounds = survey()

    def test_every_word_stands_clear_of_the_music_it_plays_over(self):
        rows = music_gaps(self.sounds)
        played = {r["music"] for r in rows if r["play"]}
        self.assertTrue(played >= set(PLAY_MUSIC.values()), "a game's music is missing")
        faults = [f"{r['family']} {r['music']}: median {r['median']:.1f}, worst {r['worst']:.1f}, "
                  f"1-4 kHz {r['band']:.1f} dB" for r in rows
                  if r["median"] < MEDIAN_GAP or r["worst"] < WORST_GAP or r["band"] < BAND_GAP]
        self.assertEqual(faults, [])

    def test_every_spoken_file_is_at_one_loudness(self):
        speech = [s for s in self.sounds if s["kind"] == "speech"]
        self.assertGreater(len(speech), 1000)
        middle = statistics.median(s["lufs"] for s in speech)
        self.assertLess(abs(middle - pcm.SPEECH_LUFS), 1.0)
        off = [f"{s['name']} {s['lufs']:.1f}" for s in speech if abs(s["lufs"] - pcm.SPEECH_LUFS) > SPEECH_BAND_LU]
        self.assertEqual(off, [], f"not within {SPEECH_BAND_LU} LU of {pcm.SPEECH_LUFS} LUFS")
        by_voice = {}
        for s in speech:
            by_voice.setdefault(s["entry"].get("voice", "narrator"), []).append(s["lufs"])
        self.assertLess(abs(statistics.median(by_voice["tobi"]) - statistics.median(by_voice["narrator"])), 0.5,
                        "the bird speaks as loud as the narrator")

    def test_cries_are_no_louder_than_words_and_fade_at_their_end(self):
        speech = statistics.median(s["lufs"] for s in self.sounds if s["kind"] == "speech")
        cries = [s for s in self.sounds if s["kind"] == "cry"]
        self.assertGreater(len(cries), 20)
        self.assertEqual([f"{c['name']} {c['lufs']:.1f}" for c in cries if c["lufs"] > speech + 0.5], [])
        self.assertEqual([f"{c['name']} {c['tail']:.1f} dBFS" for c in cries if c["tail"] - c["peak"] > CRY_END_DB], [])

    def test_a_sound_that_answers_a_tap_starts_at_once(self):
        budget = TAP_ANSWER_MS - mixer_buffer_ms()
        self.assertGreater(budget, 10.0, "the mixer's buffer leaves a sound too little time")
        answers = tap_answers(self.sounds)
        self.assertGreater(sum(bool(QUIZ_ANSWERS.search(s["name"])) for s in answers), 10)
        late = [f"{s['name']} {s['lead_ms']:.1f} ms" for s in answers if s["lead_ms"] > budget]
        self.assertEqual(late, [], f"more than {budget:.1f} ms before the sound, with the mixer's "
                                   f"{mixer_buffer_ms():.1f} ms")
        # A designed sound has no consonant to come first: it is at its full strength by then, too.
        swelling = [f"{s['name']} {s['full_ms']:.1f} ms" for s in answers if s["kind"] == "effect"
                    and s["full_ms"] > budget]
        self.assertEqual(swelling, [], f"more than {budget:.1f} ms before the sound is within 20 dB of its peak")


def report():
    sounds = survey()
    print("| game | music | median | worst | words under 10 dB | 1-4 kHz |\n|---|---|---|---|---|---|")
    for r in sorted(music_gaps(sounds), key=lambda r: (not r["play"], r["family"], r["music"])):
        print(f"| {GAME_NAMES.get(r['family'], r['family'])} | {r['music']}{'' if r['play'] else ' (other)'} | "
              f"{r['median']:.1f} | {r['worst']:.1f} | {r['under10']}/{r['words']} | {r['band']:.1f} |")
    speech = [s for s in sounds if s["kind"] == "speech"]
    middle = statistics.median(s["lufs"] for s in speech)
    print(f"\nspeech: {len(speech)} files, median {middle:.1f} LUFS, range {min(s['lufs'] for s in speech):.1f} "
          f"to {max(s['lufs'] for s in speech):.1f}; more than 2 LU from the median: "
          f"{sum(abs(s['lufs'] - middle) > 2 for s in speech)}; more than 4 LU under it: "
          f"{sum(s['lufs'] < middle - 4 for s in speech)}")
    for voice in ("narrator", "lumeko", "tobi"):
        of = [s["lufs"] for s in speech if s["entry"].get("voice", "narrator") == voice]
        print(f"  {voice}: {len(of)} files, median {statistics.median(of):.1f} LUFS")
    cries = [s for s in sounds if s["kind"] == "cry"]
    print(f"\ncries: {len(cries)}, median {statistics.median(c['lufs'] for c in cries):.1f} LUFS "
          f"({statistics.median(c['lufs'] for c in cries) - middle:+.1f} LU against speech); "
          f"loudest {max(c['lufs'] for c in cries):.1f}")
    for c in sorted(cries, key=lambda c: -c["tail"])[:6]:
        print(f"  {c['name']}: last 10 ms {c['tail']:.1f} dBFS, {c['tail'] - c['peak']:+.1f} dB against its peak")
    print(f"\ntap answers (lead until within 40 dB of the sound's peak), mixer buffer {mixer_buffer_ms():.1f} ms:")
    for s in sorted(tap_answers(sounds), key=lambda s: -s["lead_ms"])[:8]:
        print(f"  {s['name']}: {s['lead_ms']:.1f} ms")
    print("designed effects, until within 20 dB of their peak:")
    for s in sorted((s for s in tap_answers(sounds) if s["kind"] == "effect"), key=lambda s: -s["full_ms"])[:3]:
        print(f"  {s['name']}: {s['full_ms']:.1f} ms")
    lines = [s for s in speech if "pace" in s]
    paced = sorted((s for s in lines if measure.syllables(s["entry"]["say"]) > 1), key=lambda s: -s["pace"])
    print(f"\npace: {len(paced)} lines of two syllables or more (and {len(lines) - len(paced)} of one), median "
          f"{statistics.median(s['pace'] for s in paced):.2f} syllables/s, slowest {paced[-1]['pace']:.2f}, over "
          f"4.6: {sum(s['pace'] > 4.6 for s in paced)}, over 5.5: {sum(s['pace'] > 5.5 for s in paced)}")
    for s in paced[:6]:
        print(f"  {s['name']} \"{s['entry']['say']}\": {s['pace']:.2f}")


if __name__ == "__main__":
    if len(sys.argv) > 1:
        BUILD = sys.argv[1]
    report()
