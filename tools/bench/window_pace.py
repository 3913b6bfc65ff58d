#!/usr/bin/env python3
"""How build/lumeko paces its window, idle at the terms of use or at the title, on a virtual X server of a
given size: frames shown a second, the spread of the periods between them, and the processor time of
the whole process and of its main thread over a span of seconds (from /proc). The moments frames are
shown are taken from the program's calls to SDL_RenderPresent, through a small library preloaded
into it (built here with cc), so the program itself is measured as it is.

usage: window_pace.py LUMEKO LUMEKO_DRIVE [--screen 1920x1080] [--at terms|title] [--seconds 20]
Needs Xvfb and a C compiler. Print one line of JSON.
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


def accept_terms(drive, data):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    proc = subprocess.Popen([drive, "--data", data], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, env=env)

    def say(line):
        proc.stdin.write(line + "\n")
        proc.stdin.flush()
        return json.loads(proc.stdout.readline())

    state = say("wait 4")
    say("answer %d" % state["dialog"]["buttons"].index("同意する"))
    say("wait 1")
    proc.stdin.close()
    proc.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("app")
    parser.add_argument("drive")
    parser.add_argument("--screen", default="1920x1080")
    parser.add_argument("--at", choices=["terms", "title"], default="terms")
    parser.add_argument("--seconds", type=float, default=20)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="lumeko-pace-")
    xvfb = app = None
    try:
        shim = os.path.join(work, "present_times.so")
        with open(os.path.join(work, "present_times.c"), "w") as f:
            f.write(SHIM)
        subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", shim, f.name, "-ldl"], check=True)
        display = ":%d" % (300 + os.getpid() % 600)
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", args.screen + "x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.5)
        data = os.path.join(work, "data")
        if args.at == "title":
            accept_terms(args.drive, data)
        log = os.path.join(work, "presents.txt")
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", LD_PRELOAD=shim,
                   LUMEKO_PRESENT_LOG=log)
        app = subprocess.Popen([args.app, "--data", data], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        time.sleep(8)  # the terms show after about 3 s; the title is still by 8 s
        hz = os.sysconf("SC_CLK_TCK")
        t0, before = time.monotonic(), ticks(app.pid)
        time.sleep(args.seconds)
        t1, after = time.monotonic(), ticks(app.pid)
        span = t1 - t0
        whole = sum(after[k] - before.get(k, 0) for k in after) / hz / span * 100
        main_thread = (after.get(app.pid, 0) - before.get(app.pid, 0)) / hz / span * 100
        shown = [float(line) for line in open(log)]
        shown = [t for t in shown if t0 <= t <= t1]
        periods = [(b - a) * 1000 for a, b in zip(shown, shown[1:])]
        q = statistics.quantiles(periods, n=100) if len(periods) > 2 else [0] * 99
        print(json.dumps({
            "screen": args.screen, "at": args.at,
            "cpu_whole_process_percent": round(whole, 1), "cpu_main_thread_percent": round(main_thread, 1),
            "frames_per_second": round(len(shown) / span, 1),
            "period_ms": {"mean": round(statistics.mean(periods), 2), "sd": round(statistics.pstdev(periods), 2),
                          "p1": round(q[0], 2), "p99": round(q[98], 2),
                          "min": round(min(periods), 2), "max": round(max(periods), 2)} if periods else None}))
    finally:
        for proc in (app, xvfb):
            if proc and proc.poll() is None:
                proc.terminate()
                proc.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
