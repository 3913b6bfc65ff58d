#!/usr/bin/env python3
"""Whether every spoken word of the word-card game is heard as itself by a recogniser of our own choosing.

For each category the sixteen words become one grammar (any one of the sixteen, nothing else); each word's
built voice, taken from the category's pack, is decoded against it. A word counts when the recogniser
hears that word and no other of its category. The check needs Debian's pocketsphinx and its US English
model (pocketsphinx, pocketsphinx-en-us) and lame to decode the voices; it reads the packs that
tools/content/build.sh made.

    tools/voices/recognise.py [--build DIR] [--strict] [--verbose]

It prints one line a category and the total; with --strict it fails unless all words are heard.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MODEL = "/usr/share/pocketsphinx/model/en-us"


def spoken(text):
    """The words as the recogniser writes them: lower case, hyphens as blanks."""
    return " ".join(re.sub(r"[^a-z' ]", " ", text.lower().replace("-", " ")).split())


def dictionary():
    """The model's pronouncing dictionary: each word's first pronunciation."""
    words = {}
    with open(os.path.join(MODEL, "cmudict-en-us.dict"), encoding="utf-8") as f:
        for line in f:
            head, _, phones = line.strip().partition(" ")
            words.setdefault(re.sub(r"\(\d+\)$", "", head), phones.strip())
    return words


# Words of the cards that the model's dictionary lacks, as they are said.
EXTRA = {"dragonfly": "D R AE G AH N F L AY", "puncher": "P AH N CH ER"}


def grammar(phrases):
    alternatives = " | ".join(f"( {p} )" for p in phrases)
    return f"#JSGF V1.0;\ngrammar cards;\npublic <card> = {alternatives};\n"


def decode(mp3, wav):
    subprocess.run(["lame", "--quiet", "--decode", mp3, wav + ".raw.wav"], check=True)
    # 16 kHz mono 16-bit, as the model was trained; nothing else is done to the voice
    subprocess.run(["sox", wav + ".raw.wav", "-r", "16000", "-c", "1", "-b", "16", wav], check=True)


def hear(wav, gram, words_file):
    result = subprocess.run(["pocketsphinx_continuous", "-infile", wav, "-hmm", os.path.join(MODEL, "en-us"),
                             "-dict", words_file, "-jsgf", gram,
                             "-logfn", os.devnull], capture_output=True, text=True)
    return " ".join(line.strip() for line in result.stdout.splitlines() if line.strip())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(REPO, "build"))
    parser.add_argument("--strict", action="store_true")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    for tool in ("pocketsphinx_continuous", "lame", "sox"):
        if not shutil.which(tool):
            print(f"recognise: {tool} is not installed (apt-get install pocketsphinx pocketsphinx-en-us lame sox)",
                  file=sys.stderr)
            return 2
    with open(os.path.join(REPO, "content", "eek", "words.json"), encoding="utf-8") as f:
        categories = json.load(f)["categories"]
    known = dictionary()
    added = {}
    total = heard_total = 0
    failed = []
    with tempfile.TemporaryDirectory() as tmp:
        words_file = os.path.join(tmp, "words.dict")
        for number, category in enumerate(categories):
            name = category["name"]
            phrases = [spoken(word[1]) for word in category["words"]]
            for w in sorted({w for p in phrases for w in p.split() if w not in known}):
                said = EXTRA.get(w)
                if not said:
                    print(f"recognise: {name}: the recogniser's dictionary lacks {w}", file=sys.stderr)
                    return 2
                known[w] = said
                added[w] = said
            with open(words_file, "w", encoding="utf-8") as f:
                f.writelines(f"{w} {known[w]}\n" for w in sorted({w for p in phrases for w in p.split()}))
            gram = os.path.join(tmp, f"{name}.gram")
            with open(gram, "w", encoding="utf-8") as f:
                f.write(grammar(phrases))
            pack = os.path.join(args.build, "packs", f"EEK{number}.zip")
            if not os.path.exists(pack):
                print(f"recognise: {pack} is missing; run tools/content/build.sh build", file=sys.stderr)
                return 2
            heard = 0
            with zipfile.ZipFile(pack) as z:
                for word, phrase in zip(category["words"], phrases):
                    member = f"EEK{number}/sounds/eek_{name}_voice_{word[0]}.mp3"
                    mp3 = os.path.join(tmp, "voice.mp3")
                    with open(mp3, "wb") as out:
                        out.write(z.read(member))
                    wav = os.path.join(tmp, "voice.wav")
                    decode(mp3, wav)
                    got = hear(wav, gram, words_file)
                    ok = got == phrase
                    heard += ok
                    if not ok:
                        failed.append(f"{name}/{word[0]}: said \"{phrase}\", heard \"{got}\"")
                    if args.verbose:
                        print(f"  {name}/{word[0]}: {'ok' if ok else 'heard ' + repr(got)}")
            print(f"{name}: {heard} of {len(phrases)}")
            total += len(phrases)
            heard_total += heard
    print(f"all: {heard_total} of {total} heard as themselves")
    for w, said in sorted(added.items()):
        print(f"  not in the model's dictionary, given: {w} {said}")
    for line in failed:
        print(f"  not heard: {line}")
    return 1 if args.strict and heard_total < total else 0


if __name__ == "__main__":
    sys.exit(main())
