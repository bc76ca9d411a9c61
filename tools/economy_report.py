"""Economy report: many headless autoplays of the store, read back and drawn.

Runs N seeds of `threadtill --headless --autoplay` in parallel, each with its
own save folder and `--report` JSON, then reads the reports and writes plots
(median and the 10-90 % band across seeds), a milestone table and one
index.html to the output folder. The analysis functions take report dicts so
the tests can feed them small fixtures; only `main` runs processes.
"""

import argparse
import concurrent.futures
import html
import json
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

# A run whose customers went unserved this long while the store could sell is stuck.
STUCK_SECONDS = 180.0

# Per-minute cumulative series every plot reads: report field -> axis label.
COUNT_SERIES = [
    ("coins", "coins held"),
    ("customers_served", "customers served"),
    ("tiles_bought", "tiles bought"),
    ("staff_hired", "staff hired"),
    ("level_id", "floor she is on"),
]


# ---------------------------------------------------------------- reading


def load_report(path):
    """One report file as a dict; a clear error naming the file otherwise."""
    try:
        with open(path, encoding="utf-8") as f:
            report = json.load(f)
    except (OSError, ValueError) as e:
        raise ValueError(f"{path}: cannot read report: {e}") from e
    if not isinstance(report, dict) or not isinstance(report.get("minutes"), list):
        raise ValueError(f"{path}: not an autoplay report (no 'minutes' list)")
    return report


def minute_values(report, field):
    """The field's value in each minute row (0 where a row lacks it)."""
    out = []
    for row in report["minutes"]:
        value = row.get(field, 0)
        out.append(value if isinstance(value, (int, float)) else 0)
    return out


def per_minute(cumulative):
    """Differences of a cumulative series: what each minute added."""
    return [b - a for a, b in zip([0] + cumulative[:-1], cumulative)]


def keyed_minutes(report, field):
    """A per-minute object field (e.g. income by source) as {key: [cumulative...]}."""
    keys = []
    for row in report["minutes"]:
        for k in (row.get(field) or {}):
            if k not in keys:
                keys.append(k)
    return {k: [float((row.get(field) or {}).get(k, 0)) for row in report["minutes"]] for k in keys}


def income_by_source(report):
    """Coins earned per minute by source; 'all' from coins_earned when the report has no split."""
    split = keyed_minutes(report, "income_by_source")
    if split:
        return {k: per_minute(v) for k, v in split.items()}
    return {"all": per_minute(minute_values(report, "coins_earned"))}


def spending_by_kind(report):
    return {k: per_minute(v) for k, v in keyed_minutes(report, "spending_by_kind").items()}


def longest_no_sale_seconds(report):
    """The report's own figure, else the longest run of minutes that served nobody."""
    value = report.get("longest_no_sale_seconds")
    if isinstance(value, (int, float)):
        return float(value)
    served = per_minute(minute_values(report, "customers_served"))
    longest = run = 0
    for n in served:
        run = run + 1 if n <= 0 else 0
        longest = max(longest, run)
    return 60.0 * longest


def stuck_runs(reports):
    """(seed, seconds) of every run with a stretch of STUCK_SECONDS or more without a sale."""
    out = []
    for r in reports:
        seconds = longest_no_sale_seconds(r)
        if seconds >= STUCK_SECONDS:
            out.append((r.get("seed"), seconds))
    return out


def percentile(values, q):
    """Linear-interpolated percentile of a non-empty list (q in 0..100)."""
    xs = sorted(values)
    if len(xs) == 1:
        return float(xs[0])
    pos = (len(xs) - 1) * q / 100.0
    lo, hi = math.floor(pos), math.ceil(pos)
    return xs[lo] + (xs[hi] - xs[lo]) * (pos - lo)


def spread(series_per_run):
    """Median, 10th and 90th percentile per minute over runs of any length."""
    length = max((len(s) for s in series_per_run), default=0)
    med, low, high = [], [], []
    for i in range(length):
        column = [s[i] for s in series_per_run if i < len(s)]
        med.append(statistics.median(column))
        low.append(percentile(column, 10))
        high.append(percentile(column, 90))
    return med, low, high


def milestone_table(reports):
    """first_reached across runs: [(name, median, min, max, runs reaching it)], in game order."""
    seen = {}
    for r in reports:
        for name, seconds in (r.get("first_reached") or {}).items():
            if isinstance(seconds, (int, float)) and seconds >= 0:
                seen.setdefault(name, []).append(float(seconds))
    for r in reports:
        for level, seconds in (r.get("level_complete_seconds") or {}).items():
            if isinstance(seconds, (int, float)) and seconds >= 0:
                seen.setdefault(f"complete:{level}", []).append(float(seconds))
    rows = [(name, statistics.median(v), min(v), max(v), len(v)) for name, v in seen.items()]
    rows.sort(key=lambda row: row[1])
    return rows


def summary(reports):
    """The figures index.html and the tests read."""
    return {
        "runs": len(reports),
        "seeds": [r.get("seed") for r in reports],
        "minutes": max((len(r["minutes"]) for r in reports), default=0),
        "coins_earned_median": statistics.median([r.get("coins_earned", 0) for r in reports]) if reports else 0,
        "customers_served_median": statistics.median([r.get("customers_served", 0) for r in reports])
        if reports
        else 0,
        "stuck": [{"seed": s, "longest_no_sale_seconds": sec} for s, sec in stuck_runs(reports)],
        "milestones": [
            {"name": n, "median_seconds": m, "min_seconds": lo, "max_seconds": hi, "runs": k}
            for n, m, lo, hi, k in milestone_table(reports)
        ],
    }


# ---------------------------------------------------------------- drawing


def plot_band(path, title, ylabel, named_series):
    """One figure: for each name, the median line and its 10-90 % band over runs."""
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, ax = plt.subplots(figsize=(8, 4.2), dpi=100)
    for name, runs in named_series.items():
        med, low, high = spread(runs)
        if not med:
            continue
        minutes = list(range(1, len(med) + 1))
        (line,) = ax.plot(minutes, med, label=name)
        if len(runs) > 1:
            ax.fill_between(minutes, low, high, alpha=0.2, color=line.get_color())
    ax.set_title(title)
    ax.set_xlabel("simulated minute")
    ax.set_ylabel(ylabel)
    ax.grid(True, alpha=0.3)
    if len(named_series) > 1:
        ax.legend(fontsize="small")
    fig.tight_layout()
    fig.savefig(path)
    plt.close(fig)


def collect_keyed(reports, extract):
    """{key: [per-run series]} from a function giving {key: series} per report."""
    out = {}
    for r in reports:
        for k, series in extract(r).items():
            out.setdefault(k, []).append(series)
    return out


def write_outputs(reports, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    plots = []

    def add(name, title, ylabel, named):
        if not named:
            return
        plot_band(os.path.join(out_dir, name), title, ylabel, named)
        plots.append((name, title))

    for field, label in COUNT_SERIES:
        add(f"{field}.png", label.capitalize(), label, {label: [minute_values(r, field) for r in reports]})
    add("income_by_source.png", "Income per minute by source", "coins per minute", collect_keyed(reports, income_by_source))
    add("spending_by_kind.png", "Spending per minute by kind", "coins per minute", collect_keyed(reports, spending_by_kind))
    waiting = [minute_values(r, "coins_waiting") for r in reports if any("coins_waiting" in m for m in r["minutes"])]
    if waiting:
        add("coins_waiting.png", "Coins waiting uncollected at the tills", "coins", {"waiting": waiting})

    data = summary(reports)
    with open(os.path.join(out_dir, "summary.json"), "w", encoding="utf-8") as f:
        json.dump(data, f, indent=2)
    with open(os.path.join(out_dir, "index.html"), "w", encoding="utf-8") as f:
        f.write(render_index(data, plots))
    return data


def fmt_seconds(s):
    return f"{int(s) // 60}:{int(s) % 60:02d}"


def render_index(data, plots):
    rows = "".join(
        f"<tr><td>{html.escape(m['name'])}</td><td>{fmt_seconds(m['median_seconds'])}</td>"
        f"<td>{fmt_seconds(m['min_seconds'])}</td><td>{fmt_seconds(m['max_seconds'])}</td>"
        f"<td>{m['runs']}/{data['runs']}</td></tr>"
        for m in data["milestones"]
    )
    if data["stuck"]:
        stuck = "".join(
            f"<li>seed {html.escape(str(s['seed']))}: {s['longest_no_sale_seconds']:.0f} s without a sale</li>"
            for s in data["stuck"]
        )
        stuck = f"<h2 class=bad>Stuck stores</h2><ul>{stuck}</ul>"
    else:
        stuck = "<p>No run went 3 minutes without a sale.</p>"
    images = "".join(
        f'<figure><img src="{html.escape(name)}" alt="{html.escape(title)}"><figcaption>{html.escape(title)}</figcaption></figure>'
        for name, title in plots
    )
    return f"""<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Thread &amp; Till economy report</title>
<style>body{{font-family:sans-serif;margin:2em;max-width:1100px}}figure{{display:inline-block;margin:0.5em}}
img{{max-width:520px}}table{{border-collapse:collapse}}td,th{{border:1px solid #ccc;padding:2px 8px;text-align:right}}
td:first-child{{text-align:left}}.bad{{color:#b00}}</style></head><body>
<h1>Economy report</h1>
<p>{data['runs']} runs of {data['minutes']} simulated minutes (seeds {html.escape(str(data['seeds']))}).
Median coins earned {data['coins_earned_median']:.0f}, customers served {data['customers_served_median']:.0f}.
Lines are medians across seeds, bands the 10th to 90th percentile.</p>
{stuck}
{images}
<h2>First reached (simulated m:ss)</h2>
<table><tr><th>milestone</th><th>median</th><th>min</th><th>max</th><th>runs</th></tr>{rows}</table>
</body></html>
"""


# ---------------------------------------------------------------- running


def run_one(binary, seed, minutes, work_dir):
    save_dir = os.path.join(work_dir, f"seed-{seed}")
    # Every run starts a new game: a folder kept from an earlier report would be played on from its save.
    shutil.rmtree(save_dir, ignore_errors=True)
    os.makedirs(save_dir)
    report_path = os.path.join(save_dir, "report.json")
    cmd = [binary, "--headless", "--autoplay", "--minutes", str(minutes), "--seed", str(seed),
           "--save-dir", save_dir, "--report", report_path]
    with open(os.path.join(save_dir, "out.log"), "wb") as log:
        code = subprocess.run(cmd, stdout=log, stderr=subprocess.STDOUT, check=False).returncode
    if code != 0:
        raise RuntimeError(f"seed {seed}: {binary} exited {code} (log: {save_dir}/out.log)")
    return load_report(report_path)


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    p = argparse.ArgumentParser(description="Play the store many times headless and draw how it goes.")
    p.add_argument("--seeds", type=int, default=100, help="number of runs (seeds first-seed..)")
    p.add_argument("--first-seed", type=int, default=1)
    p.add_argument("--minutes", type=int, default=60, help="simulated minutes per run")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="runs at once (default: one per core)")
    p.add_argument("--out", default=os.path.join(root, "build", "artifacts", "economy"))
    p.add_argument("--bin", default=os.path.join(root, "build", "release", "threadtill"))
    p.add_argument("--keep-runs", action="store_true", help="keep each run's save folder and log under OUT/runs")
    args = p.parse_args(argv)
    if args.seeds < 1 or args.minutes < 1 or args.jobs < 1:
        p.error("--seeds, --minutes and --jobs must be at least 1")
    if not os.access(args.bin, os.X_OK):
        p.error(f"{args.bin} is not an executable game build (build the release preset, or pass --bin)")

    os.makedirs(args.out, exist_ok=True)
    work_dir = os.path.join(args.out, "runs") if args.keep_runs else tempfile.mkdtemp(prefix="economy-")
    seeds = list(range(args.first_seed, args.first_seed + args.seeds))
    reports, failures = [], []
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = [pool.submit(run_one, args.bin, s, args.minutes, work_dir) for s in seeds]
            for done, fut in enumerate(concurrent.futures.as_completed(futures), 1):
                try:
                    reports.append(fut.result())
                except (RuntimeError, ValueError) as e:
                    failures.append(str(e))
                print(f"economy-report: runs {done}/{len(seeds)}", flush=True)
    finally:
        if not args.keep_runs:
            shutil.rmtree(work_dir, ignore_errors=True)
    for f in failures:
        print(f"economy-report: {f}", file=sys.stderr)
    if not reports:
        print("economy-report: no run produced a report", file=sys.stderr)
        return 1
    reports.sort(key=lambda r: r.get("seed", 0))
    data = write_outputs(reports, args.out)
    for s in data["stuck"]:
        print(f"economy-report: stuck store: seed {s['seed']} went {s['longest_no_sale_seconds']:.0f} s without a sale")
    print(f"economy-report: {len(reports)} runs, {os.path.join(args.out, 'index.html')}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
