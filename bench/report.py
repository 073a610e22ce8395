#!/usr/bin/python3
"""Turns the samples of probe.py and matfeud-bench-saves into the table of figures: prints it
and, with --results, puts it into RESULTS.md between the figures markers, leaving the
notes around it as they are."""

import argparse
import json
import statistics
import sys

BEGIN = "<!-- figures:begin (bench/run writes this part) -->"
END = "<!-- figures:end -->"

STARTUP_RATIO = 1.05  # launch to first window painted, in time and in instructions
MEMORY_RATIO = 1.10
IDLE_CPU_MS = 10.0
PAINT_MS = 16.0



def stats(values):
    return statistics.median(values), min(values), max(values)


def fmt(values, unit="ms", digits=1):
    med, lo, hi = stats(values)
    return f"{med:.{digits}f} {unit} ({lo:.{digits}f}–{hi:.{digits}f})"


def verdict(ok):
    return "met" if ok else "**not met**"


def build(probe, saves, syncs, machine, counted=None):
    game, minimal = probe["game"], probe["minimal"]
    runs = len(game)
    lines = []
    out = lines.append

    out(f"Measured {machine['when']} on commit `{machine['commit']}` by `{machine['command']}`.")
    out("")
    out(f"- Machine: {machine['cpu']}, {machine['cores']} cores, {machine['memory']}; {machine['os']}, "
        f"kernel {machine['kernel']}.")
    out(f"- Software: Qt {machine['qt']}, {machine['compiler']}, Release build; Xvfb {machine['xvfb']} "
        f"at {probe['screen']} and 96 DPI, no window manager; a private D-Bus session bus, no screen reader.")
    out(f"- Load average (1, 5, 15 min): {machine['load_before']} before, {machine['load_after']} after "
        f"(the bench's own programs count in the second).")
    out(f"- Figures are median (min–max) of {runs} runs each; the game and the minimal program were launched "
        f"alternately, after one discarded warm-up pair.")
    out("")

    # Start-up and memory, side by side.
    g_start = [s["startup_ms"] for s in game]
    m_start = [s["startup_ms"] for s in minimal]
    g_rss = [s["memory"]["VmRSS"] / 1024 for s in game]
    m_rss = [s["memory"]["VmRSS"] / 1024 for s in minimal]
    g_anon = [s["memory"]["RssAnon"] / 1024 for s in game]
    m_anon = [s["memory"]["RssAnon"] / 1024 for s in minimal]
    map_ratio = statistics.median(g_start) / statistics.median(m_start)
    rss_ratio = statistics.median(g_rss) / statistics.median(m_rss)

    out("| Figure | Game | Minimal program | Ratio | Target | |")
    out("|---|---|---|---|---|---|")
    out(f"| Start-up: launch to first window mapped | {fmt(g_start)} | {fmt(m_start)} | {map_ratio:.2f} | | |")
    g_sp = [s["startup_painted_ms"] for s in game]
    m_sp = [s["startup_painted_ms"] for s in minimal]
    start_ratio = statistics.median(g_sp) / statistics.median(m_sp)
    out(f"| Start-up: launch to first window painted | {fmt(g_sp)} | {fmt(m_sp)} "
        f"| {start_ratio:.2f} | ≤ {STARTUP_RATIO} | {verdict(start_ratio <= STARTUP_RATIO)} |")
    if counted:
        count_ratio = counted["startup_game"] / counted["startup_minimal"]
        out(f"| Start-up: launch to first frame, instructions (callgrind) | {counted['startup_game'] / 1e6:.2f} M "
            f"| {counted['startup_minimal'] / 1e6:.2f} M | {count_ratio:.3f} | ≤ {STARTUP_RATIO} "
            f"| {verdict(count_ratio <= STARTUP_RATIO)} |")
    out(f"| Resident memory (VmRSS), title screen shown | {fmt(g_rss, 'MiB')} | {fmt(m_rss, 'MiB')} "
        f"| {rss_ratio:.2f} | ≤ {MEMORY_RATIO} | {verdict(rss_ratio <= MEMORY_RATIO)} |")
    out(f"| of which anonymous (RssAnon) | {fmt(g_anon, 'MiB')} | {fmt(m_anon, 'MiB')} "
        f"| {statistics.median(g_anon) / statistics.median(m_anon):.2f} | | |")
    if all("memory_after" in s for s in game):
        after = [s["memory_after"]["VmRSS"] / 1024 for s in game]
        out(f"| Resident memory (VmRSS), after the ten screens of the clicks below | {fmt(after, 'MiB')} | | | | |")
    out("")

    # Responsiveness, by mouse and by keyboard alone.
    # Instructions per click (callgrind), against the floor program's click to a new window.
    per_click = {c["step"]: c["instructions"] for c in counted["clicks"]} if counted else {}
    floor = statistics.median(counted["new_window"]) if counted else 0

    def responses(heading, labels, runs, kind):
        counts = kind == "clicks" and per_click
        out(f"| {heading} | Mapped | Painted | Event loop free | Target (painted) | |"
            + (" Instructions (x the new-window floor's click) |" if counts else ""))
        out("|---|---|---|---|---|---|" + ("---|" if counts else ""))
        met_by_step = {}
        for i, label in enumerate(labels):
            samples = [s[kind][i] for s in runs]
            painted = [c["painted_ms"] for c in samples]
            over = sum(1 for p in painted if p > PAINT_MS)
            ok = statistics.median(painted) <= PAINT_MS
            met_by_step[label] = ok
            note = verdict(ok) + (f"; {over} of {len(painted)} runs over" if over else "; every run within")
            count = ""
            if counts:
                n = per_click.get(label)
                count = f" {n / 1e6:.1f} M ({n / floor:.0f}x) |" if n else " |"
            out(f"| {label} | {fmt([c['mapped_ms'] for c in samples])} | {fmt(painted)} "
                f"| {fmt([c['free_ms'] for c in samples])} | ≤ {PAINT_MS:.0f} ms | {note} |" + count)
        if counts:
            out(f"| new-window floor: click to the new window's frame | | | | | | {floor / 1e6:.2f} M (1x) |")
        out("")
        return met_by_step

    click_ok = responses("Click -> next screen (game)", probe["journey"], game, "clicks")
    key_ok = {}
    if probe.get("keyboard"):
        key_ok = responses("Key -> next screen (game, keyboard alone)", probe["key_journey"], probe["keyboard"], "keys")

    # Idle.
    idle = probe["idle"]
    out(f"| Idle for {idle['game_on_hub']['cpu']['seconds']:.0f} s | CPU time (all threads) | CPU (utime+stime) "
        f"| Wake-ups (voluntary context switches) | System calls, next {idle['game_on_hub']['strace']['seconds']:.0f} s "
        f"under strace | Target | |")
    out("|---|---|---|---|---|---|---|")
    idle_ok = None
    rows = (("game_on_hub", "game on the Raw hub (`Form3`)"),
            ("game_on_hub_label_focused", "game on the Raw hub, \"Continue\" focused by Tab, ring shown"),
            ("game_on_contenders", "game on the No.1 contenders screen (`Form7`), caret in a text box"),
            ("minimal", "minimal program"))
    for key, label in rows:
        if key not in idle:
            continue
        c = idle[key]["cpu"]
        calls = idle[key]["strace"]["calls"]
        listed = ", ".join(f"{n} {name}" for name, n in sorted(calls.items(), key=lambda kv: -kv[1])) or "none"
        target, mark = "", ""
        if key in ("game_on_hub", "game_on_hub_label_focused"):
            ok = c["cpu_ms"] < IDLE_CPU_MS and c["voluntary"] == 0 and not calls
            idle_ok = ok if idle_ok is None else idle_ok and ok
            target, mark = f"< {IDLE_CPU_MS:.0f} ms, no wake-up", verdict(ok)
        out(f"| {label} | {c['cpu_ms']:.3f} ms | {c['tick_ms']:.0f} ms | {c['voluntary']} "
            f"(+{c['involuntary']} involuntary), {c['threads']} threads | {listed} | {target} | {mark} |")
    out("")

    # Saves.
    out(f"| Slot operation, through the game | Time per operation ({len(saves['save1'])} rounds) "
        f"| Syncs to disk per operation |")
    out("|---|---|---|")
    names = {"save1": "save slot 1 (11 lines)", "load1": "load slot 1", "save3": "save slot 3 (13 lines)",
             "load3": "load slot 3"}
    for key, label in names.items():
        if key in saves:
            sync = syncs.get(key, "")
            out(f"| {label} | {fmt([v / 1000 for v in saves[key]], 'ms', 2)} | {sync} |")
    out("")
    out(f"Saves were timed in `{machine['saves_folder']}` ({machine['saves_fs']}).")

    met = {
        "start-up": start_ratio <= STARTUP_RATIO,
        **({"start-up instructions": count_ratio <= STARTUP_RATIO} if counted else {}),
        "memory": rss_ratio <= MEMORY_RATIO,
        "responsiveness": all(click_ok.values()) and bool(click_ok) and all(key_ok.values()),
        "idle": bool(idle_ok),
    }
    slowest = max(probe["journey"], key=lambda label: statistics.median(
        s["clicks"][probe["journey"].index(label)]["painted_ms"] for s in game))
    slowest_ms = statistics.median(s["clicks"][probe["journey"].index(slowest)]["painted_ms"] for s in game)
    out("")
    out("Targets on this run:")
    out(f"- start-up {verdict(met['start-up'])}: {start_ratio:.2f} times the minimal program (at most {STARTUP_RATIO});")
    if counted:
        out(f"- start-up in instructions {verdict(met['start-up instructions'])}: {count_ratio:.3f} times the minimal "
            f"program (at most {STARTUP_RATIO}), counted under callgrind, which no load moves;")
    out(f"- resident memory {verdict(met['memory'])}: {rss_ratio:.2f} times (at most {MEMORY_RATIO});")
    out(f"- click to next screen painted {verdict(met['responsiveness'])}: the slowest step, {slowest}, "
        f"{slowest_ms:.1f} ms (at most {PAINT_MS:.0f});")
    # The row that decides the verdict: the hub as clicked to, or with a label focused.
    where = {"game_on_hub": "on the hub", "game_on_hub_label_focused": "on the hub with \"Continue\" focused"}
    worst = max((k for k in where if k in idle), key=lambda k: (idle[k]["cpu"]["voluntary"], idle[k]["cpu"]["cpu_ms"]))
    c = idle[worst]["cpu"]
    out(f"- idle {verdict(met['idle'])}: {c['cpu_ms']:.3f} ms of CPU and {c['voluntary']} wake-ups in "
        f"{c['seconds']:.0f} s {where[worst]} (under {IDLE_CPU_MS:.0f} ms, none).")
    return "\n".join(lines), met


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--probe", required=True)
    ap.add_argument("--saves", required=True)
    ap.add_argument("--machine", required=True, help="JSON of machine facts from bench/run")
    ap.add_argument("--results", help="RESULTS.md to update between the figures markers")
    ap.add_argument("--instructions", help="JSON of bench/instructions.py, written beside the timed figures")
    args = ap.parse_args()

    with open(args.probe) as f:
        probe = json.load(f)
    with open(args.saves) as f:
        saves = json.load(f)
    with open(args.machine) as f:
        machine = json.load(f)
    counted = None
    if args.instructions:
        with open(args.instructions) as f:
            counted = json.load(f)
    table, met = build(probe, saves, machine.get("syncs", {}), machine, counted)
    print(table)
    print("")
    print("targets: " + ", ".join(f"{k} {'met' if v else 'NOT MET'}" for k, v in met.items()))

    if args.results:
        with open(args.results) as f:
            text = f.read()
        start, end = text.find(BEGIN), text.find(END)
        if start < 0 or end < start:
            print(f"{args.results} lacks the figures markers; not written", file=sys.stderr)
            return 1
        text = text[:start + len(BEGIN)] + "\n" + table + "\n" + text[end:]
        with open(args.results, "w") as f:
            f.write(text)
        print(f"wrote the figures into {args.results}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
