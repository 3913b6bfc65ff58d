#!/usr/bin/env python3
"""How build/lumeko paces its window on a screen that waits for a child, on a virtual X server of a given
size: frames shown a second, the spread of the periods between them, and the processor time of the
whole process and of its main thread over a span of seconds (from /proc). The moments frames are
shown are taken from the program's calls to SDL_RenderPresent, through a small library preloaded
into it (built here with cc), so the program itself is measured as it is.

The screens: the terms of use, the title, the main menu, the games shelf, a picture book's first page
once its narration has ended, and a word-card game's title waiting for a tap. The driver walks the
road there first (terms accepted, tutorial seen, the pack downloaded); the window opens on the screen
with --scene, and the book's doors are opened with a real click.

usage: window_pace.py LUMEKO LUMEKO_DRIVE [--screen 1920x1080] [--at SCREEN ...] [--seconds 20]
                      [--against OTHER_LUMEKO]
With --against, each screen is measured for the other program too, one after the other on the same
data, so that two builds are compared in one run. Needs Xvfb, xdotool and a C compiler. Prints one
line of JSON a screen and program.
"""
import argparse
import glob
import json
import os
import shutil
import statistics
import subprocess
import tempfile
import time

SHIM = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
static FILE* out;
void SDL_RenderPresent(void* r) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(r);
  if (!out) {
    const char* p = getenv("LUMEKO_PRESENT_LOG");
    out = p ? fopen(p, "w") : NULL;
    if (!out) return;
    setvbuf(out, NULL, _IOLBF, 0);
  }
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  fprintf(out, "%ld.%09ld\n", (long)t.tv_sec, t.tv_nsec);
}
"""


def ticks(pid):
    """Processor ticks of each thread of the process."""
    out = {}
    for task in glob.glob("/proc/%d/task/*" % pid):
        try:
            fields = open(task + "/stat").read().rsplit(")", 1)[1].split()
            out[int(task.rsplit("/", 1)[1])] = int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return out


# Each screen: what the driver does on the way there, the window's --scene, and whether the window's
# middle is clicked (the book's doors) some seconds after it opens.
SCREENS = {
    "terms": ([], None, False),
    "title": (["terms"], None, False),
    "menu": (["terms", "tutorial"], "3", False),
    "shelf": (["terms", "tutorial"], "5", False),
    "book": (["terms", "tutorial", "start EPS0"], "EPS0", True),
    "game": (["terms", "tutorial", "start EEK0"], "EEK0", False),
}


def prepare(drive, data, road):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    proc = subprocess.Popen([drive, "--data", data], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, env=env)

    def say(line):
        proc.stdin.write(line + "\n")
        proc.stdin.flush()
        return json.loads(proc.stdout.readline())

    state = say("wait 4")
    for step in road:
        if step == "terms":
            say("answer %d" % state["dialog"]["buttons"].index("同意する"))
            state = say("wait 1")
        elif step == "tutorial":
            say("scene 3")
            state = say("wait 3")
            for _ in range(10):
                nxt = [s for s in state["sprites"] if s["file"].endswith("ecm_tutorial_btn_next.png")]
                if not nxt:
                    break
                x, y, w, h = nxt[0]["rect"]
                say("tap %d %d" % (x + w / 2, y + h / 2))
                state = say("wait 1")
        else:
            say(step)
            state = say("wait 5")
    proc.stdin.close()
    proc.wait()


def measure(app, data, scene, click, display, shim, seconds, work, shot=None):
    log = os.path.join(work, "presents.txt")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", LD_PRELOAD=shim,
               LUMEKO_PRESENT_LOG=log)
    args = [app, "--data", data] + (["--scene", scene] if scene else [])
    proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(8)  # the terms show after about 3 s; the title is still by 8 s, a scene well before
        if click:
            xenv = dict(os.environ, DISPLAY=display)
            size = {}
            for _ in range(20):  # the window may be found a moment before it answers for its size
                window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Lumeko$"],
                                        capture_output=True, text=True, env=xenv).stdout.split()
                if window:
                    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window[0]],
                                              capture_output=True, text=True, env=xenv).stdout
                    size = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
                if "WIDTH" in size:
                    break
                time.sleep(0.5)
            if "WIDTH" not in size:
                raise SystemExit("the window could not be found to click")
            subprocess.run(["xdotool", "mousemove", "--window", size["WINDOW"], str(int(size["WIDTH"]) // 2),
                            str(int(size["HEIGHT"]) // 2), "click", "1"], check=True, env=xenv)
            time.sleep(20)  # the doors open and the page's narration ends
        if shot:
            window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Lumeko$"],
                                    capture_output=True, text=True, env=dict(os.environ, DISPLAY=display)).stdout.split()
            if window:
                subprocess.run(["import", "-display", display, "-window", window[0], shot], check=False)
        hz = os.sysconf("SC_CLK_TCK")
        t0, before = time.monotonic(), ticks(proc.pid)
        time.sleep(seconds)
        t1, after = time.monotonic(), ticks(proc.pid)
    finally:
        proc.terminate()
        proc.wait()
    span = t1 - t0
    whole = sum(after[k] - before.get(k, 0) for k in after) / hz / span * 100
    main_thread = (after.get(proc.pid, 0) - before.get(proc.pid, 0)) / hz / span * 100
    shown = [float(line) for line in open(log)] if os.path.exists(log) else []
    os.remove(log) if os.path.exists(log) else None
    shown = [t for t in shown if t0 <= t <= t1]
    periods = [(b - a) * 1000 for a, b in zip(shown, shown[1:])]
    q = statistics.quantiles(periods, n=100) if len(periods) > 2 else [0] * 99
    return {"cpu_whole_process_percent": round(whole, 1), "cpu_main_thread_percent": round(main_thread, 1),
            "frames_per_second": round(len(shown) / span, 1),
            "period_ms": {"mean": round(statistics.mean(periods), 2), "sd": round(statistics.pstdev(periods), 2),
                          "p1": round(q[0], 2), "p99": round(q[98], 2),
                          "min": round(min(periods), 2), "max": round(max(periods), 2)} if periods else None}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("app")
    parser.add_argument("drive")
    parser.add_argument("--screen", default="1920x1080")
    parser.add_argument("--at", choices=sorted(SCREENS), nargs="+", default=["terms"])
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--against")
    parser.add_argument("--shots", help="a folder for a screenshot of each window as it is measured")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="lumeko-pace-")
    xvfb = None
    try:
        shim = os.path.join(work, "present_times.so")
        with open(os.path.join(work, "present_times.c"), "w") as f:
            f.write(SHIM)
        subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", shim, f.name, "-ldl"], check=True)
        display = ":%d" % (300 + os.getpid() % 600)
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", args.screen + "x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.5)
        programs = [args.app] + ([args.against] if args.against else [])
        for at in args.at:
            road, scene, click = SCREENS[at]
            # Packs are recorded by their folder's full path: every program runs on the same folder.
            data, ready = os.path.join(work, "data"), os.path.join(work, "ready")
            for folder in (data, ready):
                shutil.rmtree(folder, ignore_errors=True)
            prepare(args.drive, data, road)
            shutil.copytree(data, ready, symlinks=True)
            for app in programs:
                shutil.rmtree(data, ignore_errors=True)
                shutil.copytree(ready, data, symlinks=True)
                shot = None
                if args.shots:
                    os.makedirs(args.shots, exist_ok=True)
                    shot = os.path.join(args.shots, "%s-%d.png" % (at, programs.index(app)))
                result = measure(app, data, scene, click, display, shim, args.seconds, work, shot)
                print(json.dumps({"screen": args.screen, "at": at, "program": app, **result}), flush=True)
    finally:
        if xvfb and xvfb.poll() is None:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
