#!/usr/bin/env python3
"""The designer's balance report from an autoplay report (--autoplay-report FILE).

Prints the pacing goals, each with its measured value and whether it is met; the time to the first
launch, to each lot, laboratory and strike; the longest gap between purchases; the time to each
product's first making and first use; the money over time. Draws the money over time as a PNG
with axes, ticks and a legend. With --markdown FILE it also writes the tables and the bot's summary
line as Markdown, for the README.

usage: balance_report.py REPORT.jsonl PLOT.png [--summary LINE] [--assets DIR] [--markdown FILE]
"""
import argparse
import json
import os
import sys

PRODUCTS = ["Oil", "Saltpeter", "Red Ore", "Fuel", "Cannonball", "TNT", "Warhead"]
RAW = {"Oil", "Saltpeter", "Red Ore"}
KIND_NAMES = {1: "Oil", 2: "Saltpeter", 3: "Red Ore", 50: "Fuel", 51: "Cannonball", 52: "TNT", 53: "Warhead"}
DEPOSITS = {"Oil Deposit": "Oil", "Saltpeter Deposit": "Saltpeter", "Red Ore Deposit": "Red Ore"}
# The labs in the order a player meets them.
LAB_ORDER = ["Laboratory 1 extended", "Laboratory 2", "Laboratory 3"]
WINDOW = 30 * 60  # the goals are about the first half hour


def read_report(path):
    milestones, money = [], []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            record = json.loads(line)
            if "milestone" in record:
                milestones.append((record["at"], record["milestone"]))
            elif "money" in record:
                money.append((record["at"], record["money"]))
    milestones.sort()
    return milestones, money


def clock(seconds):
    if seconds is None:
        return "never"
    minutes, rest = divmod(int(round(seconds)), 60)
    return f"{minutes}:{rest:02d}"


def first(milestones, prefix):
    return next((at for at, what in milestones if what.startswith(prefix)), None)


def longest_gap(times, start, end):
    """The longest stretch between start, the given moments and end; and where it began."""
    points = [start] + sorted(t for t in times if start <= t <= end) + [end]
    best, began = 0.0, start
    for a, b in zip(points, points[1:]):
        if b - a > best:
            best, began = b - a, a
    return best, began


def lab_sizes(assets):
    """Per lab in the order a player meets them: lots, the longest chain of making, the biggest rocket."""
    with open(os.path.join(assets, "config", "GameConfig.json")) as f:
        places = {p["id"]: p for p in json.load(f)["producePlaceConfigs"]}
    sizes = []
    for lab in LAB_ORDER:
        path = os.path.join(assets, "layouts", lab + ".json")
        if not os.path.exists(path):
            continue
        with open(path) as f:
            lots = [lot["id"] for lot in json.load(f)["lots"]]
        recipes, rocket = {}, 1
        for lot in lots:
            place = places.get(lot, {})
            if place.get("placePrefab") in DEPOSITS:
                recipes[DEPOSITS[place["placePrefab"]]] = []
            kind = KIND_NAMES.get(place.get("produceProductType", 0))
            if kind and not place.get("isRocketUpgrade"):
                recipes[kind] = [KIND_NAMES.get(i["type"]) for i in place.get("pricePerItem", {}).get("items", [])]
            if place.get("isRocketUpgrade"):
                rocket = max(rocket, place.get("rocketLevel", 0) + 1)

        def depth(kind, seen=()):
            if kind not in recipes or kind in seen:
                return 0
            return 1 + max([depth(k, seen + (kind,)) for k in recipes[kind]] or [0])

        chain = max([depth(k) for k in recipes] or [0])
        sizes.append((lab, len(lots), chain, rocket))
    return sizes


def window_end(milestones, money):
    """The end of the measured window: the first half hour, or less when the run stopped before."""
    last = max([at for at, _ in milestones] + [at for at, _ in money] + [0.0])
    return min(WINDOW, last)


def goals(milestones, assets, end=WINDOW):
    """Each goal: (what, measured, met)."""
    rows = []
    launch = first(milestones, "launch ")
    rows.append(("first launch within 60 s", clock(launch), launch is not None and launch <= 60))

    news = [at for at, what in milestones if what.startswith(("offer ", "upgrade ", "made "))]
    gap, began = longest_gap(news, 0.0, end)
    short = f" (the run ended at {clock(end)})" if end < WINDOW else ""
    rows.append(("never more than 90 s without something new to buy (first 30 min)",
                 f"longest {gap:.0f} s, from {clock(began)}{short}", gap <= 90))

    made = {p: first(milestones, "made " + p) for p in PRODUCTS}
    used = {p: first(milestones, "used " + p) for p in PRODUCTS}
    last = [t for t in list(made.values()) + list(used.values())]
    latest = None if None in last else max(last)
    missing = [p for p in PRODUCTS if made[p] is None or used[p] is None]
    rows.append(("every product made and used within 15 min",
                 f"all by {clock(latest)}" if latest is not None else "missing " + ", ".join(missing),
                 latest is not None and latest <= 15 * 60))

    taken = first(milestones, "laboratory taken")
    second = first(milestones, "lab Laboratory 2")
    rows.append(('first laboratory taken and "Laboratory 2" opened within 20-30 min',
                 f"taken {clock(taken)}, opened {clock(second)}",
                 all(t is not None and 20 * 60 <= t <= 30 * 60 for t in (taken, second))))

    sizes = lab_sizes(assets)
    bigger = len(sizes) >= 2 and all(b[1] > a[1] and b[2] > a[2] and b[3] > a[3] for a, b in zip(sizes, sizes[1:]))
    rows.append(("each later base bigger: more lots, a longer chain, a bigger rocket",
                 "; ".join(f"{lab}: {lots} lots, chain {chain}, rocket {rocket}" for lab, lots, chain, rocket in sizes),
                 bigger))

    affordable = [at for at, what in milestones if what.startswith(("can buy ", "upgrade "))]
    idle, began = longest_gap(affordable, 0.0, end)
    rows.append(("the longest stretch with nothing affordable under 90 s (first 30 min)",
                 f"{idle:.0f} s, from {clock(began)}{short}", idle < 90))
    return rows, made, used


def tables(milestones, money, summary, assets):
    out = []
    end = window_end(milestones, money)
    rows, made, used = goals(milestones, assets, end)
    out.append("| goal | measured | met |")
    out.append("|---|---|---|")
    for what, measured, met in rows:
        out.append(f"| {what} | {measured} | {'met' if met else 'NOT met'} |")
    out.append("")

    purchases = [at for at, what in milestones if what.startswith(("lot ", "upgrade "))]
    gap, began = longest_gap(purchases, purchases[0] if purchases else 0.0, end)
    out.append(f"Longest gap between purchases (lots and upgrades, first 30 min): {gap:.0f} s, from {clock(began)}.")
    out.append("")

    out.append("| product | first made | first used |")
    out.append("|---|---:|---:|")
    for product in PRODUCTS:
        out.append(f"| {product} | {clock(made[product])} | {clock(used[product])} |")
    out.append("")

    out.append("| game time | what |")
    out.append("|---:|---|")
    launches = [m for m in milestones if m[1].startswith("launch ")]
    strikes = [m for m in milestones if m[1].startswith("strike ")]
    shown = [m for m in milestones if m[1].startswith(("lot ", "lab "))]
    if launches:
        shown.append((launches[0][0], "first launch"))
    shown += strikes[:3] + strikes[9::10]
    for at, what in sorted(shown):
        out.append(f"| {clock(at)} | {what} |")
    out.append("")

    out.append("| game time | money |")
    out.append("|---:|---:|")
    step = max(1, len(money) // 12)
    for at, amount in money[::step]:
        out.append(f"| {clock(at)} | {amount} |")
    if money:
        upgrades = sum(1 for _, what in milestones if what.startswith("upgrade "))
        lots = sum(1 for _, what in milestones if what.startswith("lot "))
        out.append("")
        out.append(f"launches {len(launches)}, strikes {len(strikes)}, lots {lots}, upgrades {upgrades}, "
                   f"most money {max(m for _, m in money)}")
    if summary:
        out.append("")
        out.append("```")
        out.append(summary)
        out.append("```")
    return "\n".join(out), rows


def plot(path, milestones, money):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, ax = plt.subplots(figsize=(9, 4.5), dpi=100)
    minutes = [at / 60 for at, _ in money]
    ax.plot(minutes, [m for _, m in money], color="#2a9d55", linewidth=1.8, label="money (saved coins)")
    kinds = [("lot ", "#2e86de", "lot bought", 0.9), ("upgrade ", "#9b59b6", "upgrade bought", 0.6),
             ("launch ", "#e6503c", "launch", 0.3), ("lab ", "#222222", "laboratory opened", 1.0)]
    top = max([m for _, m in money] + [10])
    for prefix, colour, label, height in kinds:
        times = [at / 60 for at, what in milestones if what.startswith(prefix)]
        if times:
            ax.vlines(times, 0, top * height * 0.25 if prefix != "lab " else top, colors=colour,
                      linewidth=0.9 if prefix != "lab " else 1.6, linestyles="solid" if prefix != "lab " else "dashed",
                      label=label)
    ax.set_xlabel("game time (minutes)")
    ax.set_ylabel("money (coins)")
    ax.set_title("The bot's first start: money and purchases over game time")
    end = max([at for at, _ in money] + [60]) / 60
    ax.set_xlim(0, end)
    ax.set_ylim(0, top * 1.05)
    ax.set_xticks(range(0, int(end) + 1, 5 if end > 20 else 1))
    ax.grid(True, color="#dddddd", linewidth=0.6)
    ax.legend(loc="upper left", fontsize=8, framealpha=0.9)
    fig.tight_layout()
    fig.savefig(path)
    plt.close(fig)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("report")
    parser.add_argument("plot")
    parser.add_argument("--summary", default="")
    parser.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "assets"))
    parser.add_argument("--markdown")
    args = parser.parse_args()
    milestones, money = read_report(args.report)
    text, rows = tables(milestones, money, args.summary, args.assets)
    for what, measured, met in rows:
        print(f"goal: {what}: {measured}: {'met' if met else 'NOT met'}")
    print()
    print(text)
    if args.markdown:
        with open(args.markdown, "w") as f:
            f.write(text + "\n")
    plot(args.plot, milestones, money)
    print(f"\nplot: {args.plot}")
    return 0 if all(met for _, _, met in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
