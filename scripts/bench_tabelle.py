#!/usr/bin/env python3
"""Runs bench_grossbetrieb once per operation and employer size, each in a
process of its own (operation first, then its yardstick), so that the peak
memory of an operation is its own. Repeats every process, takes medians and
prints the table: time of the operation / time of its yardstick at each size,
growth of the time per employee from the smallest to the largest size, peak
memory and the first run in a fresh process.

  scripts/bench_tabelle.py [--programm PATH] [--wiederholungen 3] [--filter REGEX]
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

wurzel = Path(__file__).resolve().parent.parent


def laufen(programm, filter_, umgebung):
    aus = subprocess.run([programm, "--benchmark_filter=" + filter_, "--benchmark_format=json"],
                         capture_output=True, text=True, env=umgebung, check=True)
    return {b["name"]: b for b in json.loads(aus.stdout)["benchmarks"]}


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--programm", default=str(wurzel / "build-bench/bench/bench_grossbetrieb"))
    a.add_argument("--wiederholungen", type=int, default=3)
    a.add_argument("--filter", default=".")
    a.add_argument("--behalten", action="store_true", help="keep the generated employers")
    o = a.parse_args()

    namen = subprocess.run([o.programm, "--benchmark_list_tests"], capture_output=True, text=True,
                           check=True).stdout.split()
    paare = []  # (operation, size) in the program's order
    for n in namen:
        op, dn, art = n.split("/")
        if (op, int(dn)) not in paare and re.search(o.filter, n):
            paare.append((op, int(dn)))
    umgebung = dict(os.environ, TESSRA_BENCH_BEHALTEN="1")

    werte = {}  # (op, dn) -> lists
    for op, dn in paare:
        w = werte.setdefault((op, dn), {"zeit": [], "mass": [], "quote": [], "spitze": [], "erstes": []})
        for _ in range(o.wiederholungen):
            r = laufen(o.programm, f"^{op}/{dn}/(Vorgang|Massstab)$", umgebung)
            v = r[f"{op}/{dn}/Vorgang"]
            w["zeit"].append(v["real_time"])
            w["spitze"].append(v["spitze_MiB"])
            if "erstes_ms" in v:
                w["erstes"].append(v["erstes_ms"])
            m = r.get(f"{op}/{dn}/Massstab")
            if m:
                w["mass"].append(m["real_time"])
                w["quote"].append(v["real_time"] / m["real_time"])
        print(f"{op}/{dn}: {statistics.median(w['zeit']):.2f} ms", file=sys.stderr)

    groessen = sorted({dn for _, dn in paare})
    kopf = ["Vorgang"] + [f"/Massstab {dn}" for dn in groessen] + \
        [f"ms {groessen[-1]}", f"Massstab ms {groessen[-1]}", f"je DN {groessen[0]}->{groessen[-1]}",
         f"Spitze MiB {groessen[-1]}", f"erstes ms {groessen[-1]}"]
    print("| " + " | ".join(kopf) + " |")
    print("|" + "-|" * len(kopf))
    for op in dict.fromkeys(op for op, _ in paare):
        z = [op]
        for dn in groessen:
            q = werte.get((op, dn), {}).get("quote")
            z.append(f"{statistics.median(q):.2f}x" if q else "-")
        gross, klein = werte.get((op, groessen[-1])), werte.get((op, groessen[0]))
        if gross:
            z.append(f"{statistics.median(gross['zeit']):.2f}")
            z.append(f"{statistics.median(gross['mass']):.2f}" if gross["mass"] else "-")
        else:
            z += ["-", "-"]
        if gross and klein:
            je = (statistics.median(gross["zeit"]) / groessen[-1]) / (statistics.median(klein["zeit"]) / groessen[0])
            z.append(f"{(je - 1) * 100:+.0f} %")
        else:
            z.append("-")
        z.append(f"{max(gross['spitze']):.0f}" if gross else "-")
        z.append(f"{statistics.median(gross['erstes']):.0f}" if gross and gross["erstes"] else "-")
        print("| " + " | ".join(z) + " |")

    if not o.behalten:
        for dn in groessen:
            shutil.rmtree(Path(tempfile.gettempdir()) / f"tessra_grossbetrieb_{dn}", ignore_errors=True)


if __name__ == "__main__":
    main()
