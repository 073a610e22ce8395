#!/usr/bin/python3
"""Compares the game with the floor programs in each mode bench/run measures (with and
without a window manager, at 100% and with a stored 200% zoom, and at 100% with the
first-frame work off, to show what it is worth): start-up against the
minimal program, and every click against the new-window program's click. Prints the table
and, with --results, puts it into RESULTS.md between the modes markers."""

import argparse
import json
import statistics

BEGIN = "<!-- modes:begin (bench/run writes this part) -->"
END = "<!-- modes:end -->"
FLOOR_RATIO = 1.05
PAINT_MS = 16.0


def med(values):
    return statistics.median(values)


def spread(values):
    return f"{med(values):.1f} ({min(values):.1f}–{max(values):.1f})"


def mode_name(probe):
    wm = "openbox" if probe["wm"] else "no window manager"
    contrast = ", high contrast" if probe.get("high_contrast") else ""
    off = ", first-frame work off" if probe.get("first_frame_work") == "off" else ""
    return f"{wm}, {probe['screen'].rsplit('x', 1)[0]}, zoom {probe['zoom']}%{contrast}{off}"


def build(probes, when):
    out = []
    out.append(f"Measured {when}; median (min–max) in ms of {probes[0]['runs']} launches per program and mode "
               f"(the new-window program: three clicks per launch).")
    out.append("")
    out.append("| Mode | Start-up painted: game | minimal | ratio | Memory ratio | New window, click to painted |")
    out.append("|---|---|---|---|---|---|")
    for p in probes:
        g = [s["startup_painted_ms"] for s in p["game"]]
        m = [s["startup_painted_ms"] for s in p["minimal"]]
        rss = med([s["memory"]["VmRSS"] for s in p["game"]]) / med([s["memory"]["VmRSS"] for s in p["minimal"]])
        f = [c["painted_ms"] for c in p["new_window"]]
        out.append(f"| {mode_name(p)} | {spread(g)} | {spread(m)} | {med(g) / med(m):.2f} | {rss:.2f} | {spread(f)} |")
    out.append("")
    header = "| Click -> next screen painted | " + " | ".join(mode_name(p) for p in probes) + " |"
    out.append(header)
    out.append("|---" * (len(probes) + 1) + "|")
    for i, step in enumerate(probes[0]["journey"]):
        cells = []
        for p in probes:
            v = [s["clicks"][i]["painted_ms"] for s in p["game"]]
            floor = med([c["painted_ms"] for c in p["new_window"]])
            if p["wm"]:
                ratio = med(v) / floor
                cells.append(f"{spread(v)}, {ratio:.2f}x floor{'' if ratio <= FLOOR_RATIO else ' **over**'}")
            else:
                over = sum(x > PAINT_MS for x in v)
                cells.append(f"{spread(v)}{'' if med(v) <= PAINT_MS else ' **over 16**'}; {over}/{len(v)} runs over 16")
        out.append(f"| {step} | " + " | ".join(cells) + " |")
    for p in probes:
        if p.get("retried"):
            out.append("")
            out.append(f"{mode_name(p)}: {p['retried']} round(s) timed out on the loaded machine and were taken again.")
    for p in probes:
        if p["zoom"] != 100 and p.get("idle"):
            c = p["idle"]["game_on_hub"]["cpu"]
            out.append("")
            out.append(f"Idle on the Raw hub, {mode_name(p)}: {c['cpu_ms']:.3f} ms of CPU and {c['voluntary']} "
                       f"wake-ups in {c['seconds']:.0f} s (target: none).")
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("probes", nargs="+", help="probe.py JSON files, one per mode")
    ap.add_argument("--when", required=True)
    ap.add_argument("--results", help="RESULTS.md to update")
    args = ap.parse_args()
    probes = [json.load(open(f)) for f in args.probes]
    text = build(probes, args.when)
    print(text)
    if args.results:
        with open(args.results) as f:
            doc = f.read()
        if BEGIN in doc and END in doc:
            head, rest = doc.split(BEGIN, 1)
            doc = head + BEGIN + "\n" + text + "\n" + END + rest.split(END, 1)[1]
        else:
            doc += f"\n## Each mode against its floor\n\n{BEGIN}\n{text}\n{END}\n"
        with open(args.results, "w") as f:
            f.write(doc)


if __name__ == "__main__":
    main()
