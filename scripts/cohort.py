#!/usr/bin/env python3
"""A simulated cohort of players, for the funnel before launch (scripts/cohort.sh starts the server).

Each player is a headless bot with its own profile (so its own installation id), its own seed and a
player profile drawn at random: reaction delay, route error, willingness to watch advertisements,
and a life of sittings - how long each lasts, the breaks between them, and when the player quits
for good. The bots post their analytics to the local ClickHouse; then SQL gives the funnel
(first start -> first launch -> strike 10 -> first laboratory taken -> "Laboratory 2"): the share
of players reaching each step and each step's p50 and p90 time since the first start.

usage: cohort.py run N MINUTES --game GAME --server DIR --work DIR --out PREFIX [--jobs J] [--seed S]
"""
import argparse
import concurrent.futures
import json
import math
import os
import random
import sqlite3
import subprocess
import sys
import time
import urllib.parse
import urllib.request

FRAME = 1.0 / 60.0
COHORT_START = 1798761600  # 2027-01-01 00:00 UTC: the day the cohort installs the game
STEPS = [
    (1, "first start"),
    (2, "first launch"),
    (3, "strike 10"),
    (4, "first laboratory taken"),
    (5, "Laboratory 2"),
]


def draw_player(rng, minutes):
    """One player's profile and the sittings of its life, at most `minutes` of play in all."""
    player = {
        "reaction": round(min(1.5, rng.lognormvariate(math.log(0.35), 0.45)), 3),
        "route_error": round(rng.uniform(0.0, 1.5), 3),
        "ads": round(rng.betavariate(1.5, 1.5), 3),
        "sittings": [],
    }
    clock = COHORT_START + rng.uniform(0, 86400)
    played = 0.0
    while played < minutes * 60.0:
        length = min(20 * 60.0, max(60.0, rng.lognormvariate(math.log(6 * 60.0), 0.6)))
        length = min(length, minutes * 60.0 - played)
        player["sittings"].append({"start": int(clock), "frames": max(1, int(round(length / FRAME)))})
        played += length
        # A short first taste loses more players than a long one.
        quits = 0.10 + (0.15 if length < 4 * 60.0 else 0.0)
        if rng.random() < quits:
            break
        clock += length + min(2 * 86400.0, max(600.0, rng.lognormvariate(math.log(3 * 3600.0), 1.0)))
    return player


def bot_options(game):
    """The bot options this build knows (the reaction and route-error options come with the bot's
    human profile; without them the bot plays with its own defaults)."""
    usage = subprocess.run([game, "--help"], capture_output=True, text=True).stdout
    return {name for name in ("--bot-reaction", "--bot-route-error", "--bot-watch-ads") if name in usage}


def installation_id(profile):
    with sqlite3.connect(os.path.join(profile, "preferences.db")) as db:
        row = db.execute("SELECT value FROM prefs WHERE key = 'analyticsInstallationId'").fetchone()
    return row[0] if row else None


def post(server_url, query, body=b""):
    request = urllib.request.Request(server_url + "/?query=" + urllib.parse.quote(query), data=body, method="POST")
    with urllib.request.urlopen(request, timeout=60) as answer:
        return answer.read().decode()


def run_player(index, player, args, known, endpoint):
    profile = os.path.join(args.profiles, f"player-{index:04d}")
    os.makedirs(profile, exist_ok=True)
    milestones = []
    environment = dict(os.environ, MISSILE_BASE_ANALYTICS_ENDPOINT=endpoint)
    for number, sitting in enumerate(player["sittings"]):
        report = os.path.join(profile, f"report-{number}.jsonl")
        command = [args.game, "--headless", "--autoplay", "--frames", str(sitting["frames"]),
                   "--seed", str(args.seed * 100003 + index * 101 + number), "--profile", profile,
                   "--clock-start", str(sitting["start"]), "--autoplay-report", report]
        if "--bot-watch-ads" in known:
            command += ["--bot-watch-ads", str(player["ads"])]
        if "--bot-reaction" in known:
            command += ["--bot-reaction", str(player["reaction"])]
        if "--bot-route-error" in known:
            command += ["--bot-route-error", str(player["route_error"])]
        result = subprocess.run(command, env=environment, capture_output=True, text=True)
        if result.returncode != 0:
            raise RuntimeError(f"player {index} sitting {number} failed ({result.returncode}): {result.stderr[-400:]}")
        with open(report) as f:
            for line in f:
                record = json.loads(line)
                if record.get("milestone") == "laboratory taken":
                    milestones.append(int((sitting["start"] + record["at"]) * 1000))
    return index, installation_id(profile), milestones


FUNNEL_SQL = """
SELECT step,
       transform(step, [1, 2, 3, 4, 5],
                 ['first start', 'first launch', 'strike 10', 'first laboratory taken', 'Laboratory 2'], '') AS name,
       count() AS players,
       round(100 * count() / (SELECT uniqExact(installation_id) FROM missile_base.funnel_steps WHERE step = 1), 1)
         AS share,
       round(quantileExact(0.5)(minutes), 1) AS p50,
       round(quantileExact(0.9)(minutes), 1) AS p90
FROM
(
    SELECT installation_id, step, (toInt64(at) - toInt64(start)) / 60000 AS minutes
    FROM
    (
        SELECT installation_id, step, minMerge(first_ms) AS at
        FROM missile_base.funnel_steps GROUP BY installation_id, step
        UNION ALL
        SELECT installation_id, toUInt8(4) AS step, min(time_ms) AS at
        FROM missile_base.bot_milestones FINAL WHERE milestone = 'laboratory taken' GROUP BY installation_id
    )
    ANY INNER JOIN
    (
        SELECT installation_id, minMerge(first_ms) AS start
        FROM missile_base.funnel_steps WHERE step = 1 GROUP BY installation_id
    ) USING installation_id
)
GROUP BY step
ORDER BY step
FORMAT TSV
"""


def funnel(server_url):
    rows = []
    for line in post(server_url, FUNNEL_SQL).strip().splitlines():
        step, name, players, share, p50, p90 = line.split("\t")
        rows.append((int(step), name, int(players), float(share), float(p50), float(p90)))
    reached = {row[0] for row in rows}
    for step, name in STEPS:  # a step nobody reached is still a row of the funnel
        if step not in reached:
            rows.append((step, name, 0, 0.0, float("nan"), float("nan")))
    return sorted(rows)


def plot(rows, players, minutes, out_png):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    names = [f"{step}. {name}" for step, name, *_ in rows]
    shares = [row[3] for row in rows]
    fig, (left, right) = plt.subplots(1, 2, figsize=(11, 5.2), dpi=100)
    fig.suptitle(f"Funnel of {players} simulated players, at most {minutes} minutes of play each")
    bars = left.barh(names, shares, color="#2e86de")
    left.invert_yaxis()
    left.set_xlim(0, 112)
    left.set_xlabel("players reaching the step (%)")
    left.set_ylabel("funnel step")
    for bar, share in zip(bars, shares):
        left.text(bar.get_width() + 1.5, bar.get_y() + bar.get_height() / 2, f"{share:.1f}%", va="center")
    reached = [(i, row) for i, row in enumerate(rows) if row[2] > 0 and row[4] == row[4]]
    positions = [i for i, _ in reached]
    right.scatter([row[4] for _, row in reached], positions, color="#27ae60", s=60, label="p50", zorder=3)
    right.scatter([row[5] for _, row in reached], positions, color="#e74c3c", marker="^", s=60, label="p90", zorder=3)
    for i, row in reached:
        right.plot([row[4], row[5]], [i, i], color="#95a5a6", zorder=2)
    right.set_yticks(range(len(rows)))
    right.set_yticklabels(names)
    right.set_ylim(len(rows) - 0.5, -0.5)
    right.set_xscale("symlog", linthresh=1.0)
    longest = max([row[5] for _, row in reached] + [1.0])
    right.set_xlim(0, longest * 2.5)
    right.set_xlabel("minutes since the first start (breaks count)")
    right.grid(True, axis="x", alpha=0.4)
    right.legend(loc="upper right")
    fig.tight_layout()
    fig.savefig(out_png)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("command", choices=["run"])
    parser.add_argument("players", type=int)
    parser.add_argument("minutes", type=float)
    parser.add_argument("--game", required=True)
    parser.add_argument("--server-url", required=True)
    parser.add_argument("--endpoint", required=True)
    parser.add_argument("--profiles", required=True)
    parser.add_argument("--out", required=True, help="the plot (PNG); its table beside it (.md) unless --readme")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--readme", help="also put the table into this README, between its cohort marks")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    players = [draw_player(rng, args.minutes) for _ in range(args.players)]
    known = bot_options(args.game)
    began = time.monotonic()
    milestone_rows = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(run_player, i, p, args, known, args.endpoint) for i, p in enumerate(players)]
        for future in concurrent.futures.as_completed(futures):
            index, installation, milestones = future.result()
            milestone_rows += [{"installation_id": installation, "milestone": "laboratory taken", "time_ms": at}
                               for at in milestones]
    played = time.monotonic() - began
    if milestone_rows:
        body = "".join(json.dumps(row) + "\n" for row in milestone_rows).encode()
        post(args.server_url, "INSERT INTO missile_base.bot_milestones FORMAT JSONEachRow", body)

    rows = funnel(args.server_url)
    sittings = sum(len(p["sittings"]) for p in players)
    play_minutes = sum(s["frames"] for p in players for s in p["sittings"]) * FRAME / 60.0
    lines = [
        f"{args.players} players, {sittings} sittings, {play_minutes:.0f} minutes of play in all "
        f"(at most {args.minutes:g} each), played in {played:.0f} s with {args.jobs} at a time; "
        f"bot options: {', '.join(sorted(known)) or 'none'}",
        "",
        "| step | players | share | p50 (min) | p90 (min) |",
        "|---|---:|---:|---:|---:|",
    ]
    for step, name, count, share, p50, p90 in rows:
        shown = lambda v: "-" if v != v else f"{v:.1f}"
        lines.append(f"| {step}. {name} | {count} | {share:.1f}% | {shown(p50)} | {shown(p90)} |")
    table = "\n".join(lines)
    print(table)
    if not args.readme:
        with open(args.out[:-4] + ".md", "w") as f:
            f.write(table + "\n")
    plot(rows, args.players, f"{args.minutes:g}", args.out)
    print(f"\nplot: {args.out}")
    if args.readme:
        write_readme(args.readme, table)


README_BEGIN = "<!-- cohort: made by scripts/cohort.sh --readme; do not edit by hand -->"
README_END = "<!-- cohort end -->"


def write_readme(path, table):
    with open(path) as f:
        text = f.read()
    begin, end = text.index(README_BEGIN) + len(README_BEGIN), text.index(README_END)
    with open(path, "w") as f:
        f.write(text[:begin] + "\n" + table + "\n" + text[end:])


if __name__ == "__main__":
    sys.exit(main())
