#!/usr/bin/python3
"""Counts the instructions the game and the floor programs execute, under callgrind, for
start-up (launch to first window painted) and for each click of the journey (the click to
the next window painted), the same steps probe.py times. Instruction counts do not depend
on how loaded the machine is, so their ratios can be compared where wall-clock figures
cannot. The X server's own work is not counted, nor the window manager's.

Usage: bench/instructions.py --build build-bench [--wm] [--zoom N] [--high-contrast] [--screen WxHxD]
       bench/instructions.py --build build --startup-at-most 1.05

With --startup-at-most, only the two start-ups are counted, and the exit status is 1 when
the game's is more than that many times the minimal program's, 77 when valgrind is missing.
"""

import argparse
import glob
import json
import os
import shutil
import subprocess
import sys
import time

import probe


def totals(path):
    """The instruction count of a dump; None while callgrind is still writing it."""
    try:
        with open(path) as f:
            for line in f:
                if line.startswith("totals:"):
                    return int(line.split()[1])
    except FileNotFoundError:
        pass
    return None


class Counter:
    def __init__(self, bench, work):
        self.bench = bench
        self.work = work
        self.n = 0
        self.outs = {}  # pid -> the prefix of its dump files

    def start(self, exe):
        self.n += 1
        out = os.path.join(self.work, f"cg-{self.n}")
        # A dump after every flush of a window to the screen: the first is start-up to the
        # first frame, however long a slow run takes to get there.
        self.bench.wrapper = lambda _: ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out + ".%p",
                                        "--dump-after=QBackingStore::flush*"]
        proc = self.bench.launch(exe)[1]
        self.outs[proc.pid] = out
        return proc

    def files(self, proc):
        return set(glob.glob(self.outs[proc.pid] + f".{proc.pid}.*"))

    def first_frame(self, proc):
        """Instructions from launch to the end of the first flush."""
        first = self.outs[proc.pid] + f".{proc.pid}.1"
        # Looked for at least twice a second: the dump may be written after the last X event.
        deadline = probe.now() + 300
        while True:
            try:
                return self.bench.x.pump(lambda: totals(first), min(deadline, probe.now() + 0.5))
            except probe.ProbeError:
                if proc.poll() is not None:
                    raise probe.ProbeError(f"{proc.args[-1]} ended with status {proc.returncode} before its first frame")
                if probe.now() >= deadline:
                    raise

    def zero(self, proc):
        subprocess.run(["callgrind_control", "-z", str(proc.pid)], check=True, capture_output=True)
        self.seen = self.files(proc)

    def dump(self, proc):
        """Instructions since the last zeroing: every dump made since, the last one now."""
        subprocess.run(["callgrind_control", "-d", str(proc.pid)], check=True, capture_output=True)
        def all_written():
            counts = [totals(f) for f in self.files(proc) - self.seen]
            return None if None in counts else sum(counts)
        return self.bench.x.pump(all_written, probe.now() + 300)


def wait_quiet(pid, seconds=1.0, timeout=300.0):
    """Waits until the process has used no CPU for `seconds`."""
    deadline = probe.now() + timeout
    before = probe.cpu(pid)["ns"]
    while probe.now() < deadline:
        time.sleep(seconds)
        after = probe.cpu(pid)["ns"]
        if after - before < 1e6 * seconds:  # under a thousandth of the time
            return
        before = after
    raise probe.ProbeError(f"process {pid} did not go quiet within {timeout:.0f} s")


def check_startup(args):
    """Start-up to the first frame, the minimal program's and the game's, counted in one session."""
    session, env = probe.start_session(args)
    args.workdir = work = str(session.root)
    try:
        x = probe.Watcher(env["DISPLAY"])
        x.patience = 30.0
        bench = probe.Bench(args, x, env)
        c = Counter(bench, os.path.abspath(args.keep) if args.keep else work)
        counts = {}
        for name, exe in (("minimal program", bench.minimal), ("game", bench.game)):
            proc = c.start(exe)
            counts[name] = c.first_frame(proc)
            bench.stop(proc)
    finally:
        session.close()
    if None in counts.values():
        print(f"no first frame was counted: {counts}", file=sys.stderr)
        return 1
    ratio = counts["game"] / counts["minimal program"]
    print(f"start-up to the first frame: game {counts['game'] / 1e6:.2f} M instructions, minimal program "
          f"{counts['minimal program'] / 1e6:.2f} M: {ratio:.3f}x (at most {args.startup_at_most:.2f}x)")
    if ratio > args.startup_at_most:
        print("the game's start-up does work its first frame does not show: callgrind_annotate the dumps "
              "(--keep DIR) to find it; a ratio that a Qt upgrade moves is measured again, not loosened",
              file=sys.stderr)
        return 1
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", required=True)
    ap.add_argument("--screen", default="1280x1024x24")
    ap.add_argument("--wm", action="store_true")
    ap.add_argument("--zoom", type=int, default=100)
    ap.add_argument("--high-contrast", action="store_true")
    ap.add_argument("--steps", type=int, default=len(probe.JOURNEY))
    ap.add_argument("--keep", help="a folder to keep callgrind's dumps in, for callgrind_annotate")
    ap.add_argument("--startup-at-most", type=float, metavar="RATIO",
                    help="count only the start-ups; fail when the game's is over RATIO times the minimal program's")
    args = ap.parse_args()
    args.build = os.path.abspath(args.build)
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
    if not shutil.which("valgrind") or not shutil.which("callgrind_control"):
        print("valgrind is not installed (scripts/setup-deps installs it): nothing counted", file=sys.stderr)
        return 77
    if args.startup_at_most:
        return check_startup(args)
    session, env = probe.start_session(args)
    args.workdir = work = str(session.root)
    name = env["DISPLAY"]
    result = {"screen": args.screen, "wm": args.wm, "zoom": args.zoom, "high_contrast": args.high_contrast}
    try:
        x = probe.Watcher(name)
        x.patience = 30.0
        bench = probe.Bench(args, x, env)
        c = Counter(bench, os.path.abspath(args.keep) if args.keep else work)

        # Start-up of the minimal program to its first frame.
        proc = c.start(bench.minimal)
        result["startup_minimal"] = c.first_frame(proc)
        bench.stop(proc)

        # The floor's click: a new window, three times. Where nothing is counted, a
        # program gone quiet stands for a first frame drawn: slowed by callgrind, it can map
        # and paint a window before the harness has asked the X server to report drawing.
        since = x.mark()
        proc = c.start(bench.new_window)
        win = x.wait_mapped("floor", since)[1]
        x.ping(win)
        wait_quiet(proc.pid)
        result["new_window"] = []
        for _ in range(3):
            c.zero(proc)
            win, _ = bench.click(win, "floor", None, "floor-next")
            result["new_window"].append(c.dump(proc))
        bench.stop(proc)

        # The game: start-up to its first frame, then its journey, one click at a time,
        # once it has readied the screens in the background (seconds under callgrind).
        game = c.start(bench.game)
        result["startup_game"] = c.first_frame(game)
        win = x.wait_mapped("Form1", 0)[1]
        x.ping(win)
        wait_quiet(game.pid)
        result["clicks"] = []
        for screen, control, opens, label in probe.JOURNEY[:args.steps]:
            c.zero(game)
            win, _ = bench.click(win, screen, control, opens)
            result["clicks"].append({"step": label, "instructions": c.dump(game)})
            print(f"  {label}: {result['clicks'][-1]['instructions'] / 1e6:.1f} M", file=sys.stderr)
        bench.stop(game)
    finally:
        session.close()
    print(json.dumps(result, indent=1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
