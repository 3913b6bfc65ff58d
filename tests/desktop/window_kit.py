"""What the window tests share: the headless driver that walks the same road beside the real window
and says where each button stands, real X input, and a rough likeness of two screenshots."""
import json
import subprocess
import sys

# The mean difference, in 8-bit steps, under which two shots show the same screen: the title's and
# the games' pictures move a little on their own, another screen differs by far more.
ALIKE = 12


class Driver:
    def __init__(self, program, data, frame, quiet=False, extra=()):
        self.frame = frame
        self.proc = subprocess.Popen([program, "--data", data, "--frame", "%dx%d" % frame, *extra],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL if quiet else None, text=True)
        self.state = self.say("wait 0")

    def say(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        if "error" in answer:
            sys.exit("driver: %s: %s" % (line, answer["error"]))
        self.state = answer
        return answer

    def centre(self, picture):
        """The centre of the first sprite of that picture that stands wholly on screen."""
        for s in self.state["sprites"]:
            x, y, w, h = s["rect"]
            if (s["file"].endswith(picture) and x >= 0 and y >= 0 and x + w <= self.frame[0]
                    and y + h <= self.frame[1]):
                return x + w / 2, y + h / 2
        return None

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(timeout=30)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout.strip()


def pixels(png):
    """The picture shrunk to a small grid of RGB bytes, for a rough likeness."""
    return subprocess.run(["convert", png, "-resize", "45x80!", "-depth", "8", "rgb:-"],
                          check=True, capture_output=True).stdout


def distance(a, b):
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a)
