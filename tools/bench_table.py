#!/usr/bin/env python3
"""Prints one table from Google Benchmark JSON files and the whole-process figures of scripts/bench.

Usage: bench_table.py RESULTS_DIR
RESULTS_DIR holds <program>.json (benchmark --benchmark_format=json) and process.tsv
(measure<TAB>figure<TAB>unit lines written by scripts/bench).
"""
import json
import pathlib
import re
import sys

# Measure name -> (goal text, peer benchmark name or None, how the figure reads)
GOALS = {
    "BM_GlobalEventDispatch7": ("<= 1.5x the peer", "BM_SigcSignalEmit7"),
    "BM_CsvTable": ("faster than the peer", "BM_Libcsv"),
    "BM_DrawFrameSoftware": ("< 8 ms", None),
    "BM_DrawFrameAccelerated": ("< 3 ms wall", None),
    "FarmFrame": ("< 50 us", None),
    "FarmFrameLookedAt": ("< 200 us (a resting look)", None),
    "StillFarm": ("<= 3 % of a core", None),
    "BirdEvent": ("every frame drawn (drawn/s = stepped/s)", None),
    "BM_HarvestSavesSqlite": ("< 300 us", None),
    "BM_Step1000MixedTweens": ("< 100 us (100 ns a tween)", None),
    "BM_NextFrameResumes/10000": ("", None),
    "BM_StartToFirstFarmFrame_ReturningPlayer": ("< 150 ms", None),
    "BM_StartToFirstFarmFrame_FirstStart": ("< 150 ms", None),
    "BM_QuadTreeCircle": (">= 20x brute force, within 2x of the R-tree", "BM_BruteForceCircle"),
}
# The quad tree runs at three radii; each has the scan of the same radius beside it (the R-tree rows
# follow on their own).
for _r in (10, 25, 50):
    GOALS[f"BM_QuadTreeCircle/{_r}"] = (">= 20x brute force, within 2x of the R-tree", f"BM_BruteForceCircle/{_r}")


def load(results):
    rows = {}
    for path in sorted(results.glob("*.json")):
        try:
            data = json.loads(path.read_text())
        except (OSError, json.JSONDecodeError):
            continue
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            full = b["name"].removesuffix("_median")
            # Options Google Benchmark adds to the name: the goals go by the plain name.
            name = re.sub(r"/(repeats|iterations):\d+|/(real|process)_time", "", full)
            figure = b.get("real_time")
            unit = b.get("time_unit", "ns")
            extra = ""
            if "items_per_second" in b:
                extra = f"{b['items_per_second']:.3g}/s"
            if "/process_time" in full:
                extra = f"process CPU {b.get('cpu_time', 0):.4g} {unit}"
            if "core_share_pct" in b:  # window loop cases: the share of a core over real time
                figure, unit = b["core_share_pct"], "% of a core"
                extra = f"{b.get('stepped_per_s', 0):.0f} stepped/s, {b.get('drawn_per_s', 0):.0f} drawn/s"
            rows[name] = (figure, unit, extra)
    return rows


def fmt(value, unit):
    return f"{value:.4g} {unit}"


def main():
    results = pathlib.Path(sys.argv[1])
    rows = load(results)
    lines = [("measure", "figure", "goal", "peer in the same run")]
    for name, (figure, unit, extra) in rows.items():
        goal, peer = GOALS.get(name, ("", None))
        if name in {g[1] for g in GOALS.values() if g[1]}:
            continue  # shown beside the measure it is a peer of
        peer_text = ""
        if peer and peer in rows:
            pf, pu, pe = rows[peer]
            ratio = figure / pf if pf else float("nan")
            speed = f"{1 / ratio:.1f}x faster" if ratio < 1 else f"{ratio:.2f}x its time"
            peer_text = f"{peer} {fmt(pf, pu)}{' ' + pe if pe else ''} ({speed})"
        lines.append((name, fmt(figure, unit) + (f" ({extra})" if extra else ""), goal, peer_text))
    process = results / "process.tsv"
    if process.exists():
        for line in process.read_text().splitlines():
            parts = line.split("\t")
            if len(parts) >= 3:
                lines.append((parts[0], parts[1] + " " + parts[2], parts[3] if len(parts) > 3 else "", ""))
    widths = [max(len(r[i]) for r in lines) for i in range(4)]
    for i, r in enumerate(lines):
        print("| " + " | ".join(c.ljust(widths[j]) for j, c in enumerate(r)) + " |")
        if i == 0:
            print("|" + "|".join("-" * (w + 2) for w in widths) + "|")


if __name__ == "__main__":
    main()
