#!/usr/bin/env python3
"""Reads the counts of one benchmark run (scripts/bench.sh) and reports them.

  bench.py callgrind PLAN OUTPREFIX     counts from callgrind's dumps OUTPREFIX.N
  bench.py qemu PLAN TRACE              counts from a qemu-user exec trace (a file or a FIFO)
  ... --json OUT.json                   write the figures
  report RESULTS.json [GAU.json] --sizes DIR --md docs/PERFORMANCE.md --svg docs/perf/refresh.svg
  check RESULTS.json BASELINE.tsv       regression check of the module-code counts
  baseline RESULTS.json BASELINE.tsv    write the baseline

Only the standard library: it runs wherever python3 does.
"""
import json
import os
import re
import struct
import sys

CRT = re.compile(r"(^|/)(libc\.so|libm\.so|libstdc\+\+\.so|libgcc_s\.so|ld-linux\.so|libpthread\.so)")
TARGET = 50000          # instructions of module code for one full refresh of the main panel
TARGET_MODULE = "jetpanel"  # the module the target is for
TARGET_SMALL = 2000     # instructions of module code and C runtime for one refresh of each small module
MARGIN = 0.03           # the regression check allows 3 % (and at least 50 instructions) above the baseline
MARGIN_MIN = 50


def read_plan(path):
    plan = {"runs": [], "maps": [], "markers": None, "modules": []}
    with open(path) as f:
        for line in f:
            p = line.rstrip("\n").split("\t")
            if p[0] == "markers":
                plan["markers"] = [int(x, 16) for x in p[1:4]]
            elif p[0] == "map" and len(p) >= 4:
                plan["maps"].append((int(p[1], 16), int(p[2], 16), p[3]))
            elif p[0] == "module":
                plan["modules"].append({"name": p[1], "path": p[2], "gauges": int(p[3])})
            elif p[0] == "run":
                path = [m["path"] for m in plan["modules"] if m["name"] == p[2]][-1]
                plan["runs"].append({"n": int(p[1]), "module": p[2], "path": os.path.realpath(path),
                                     "scenario": p[3], "state": p[4],
                                     "pass": p[5], "lo": int(p[6], 16), "hi": int(p[7], 16),
                                     "allocations": int(p[8])})
    return plan


def classify(addr, obj, run, maps):
    """module / crt / other for one instruction. Callgrind names the object of
    code in a shared object (and gives offsets into it); code in an anonymous
    mapping (a .gau mapped by the emulator) has no object, only its address."""
    if obj is not None and obj != "???":
        if os.path.realpath(obj) == run["path"]:
            return "module"
        return "crt" if CRT.search(obj) else "other"
    if run["lo"] <= addr < run["hi"]:
        return "module"
    obj = None
    if obj is None:
        for lo, hi, path in maps:
            if lo <= addr < hi:
                obj = path
                break
    if obj and CRT.search(obj):
        return "crt"
    return "other"


def callgrind_counts(path, run, maps):
    """Sums one callgrind dump (--dump-instr=yes) by class; checks the sum against the file's total."""
    names = {}
    obj = None
    last = 0
    skip_next = False
    sums = {"module": 0, "crt": 0, "other": 0}
    total = None

    def compressed(value):
        m = re.match(r"\((\d+)\)(?: (.*))?$", value)
        if not m:
            return value
        if m.group(2) is not None:
            names[("ob", m.group(1))] = m.group(2)
            return m.group(2)
        return names.get(("ob", m.group(1)))

    with open(path) as f:
        for line in f:
            if not line or line[0] == "\n":
                continue
            c = line[0]
            if c in "0123456789+-*":
                parts = line.split()
                pos = parts[0]
                if pos.startswith("0x"):
                    addr = int(pos, 16)
                elif pos[0] in "+-":
                    addr = last + int(pos)
                elif pos == "*":
                    addr = last
                else:
                    addr = int(pos)
                last = addr
                if skip_next:
                    skip_next = False
                    continue
                cost = int(parts[2]) if len(parts) > 2 else 0
                sums[classify(addr, obj, run, maps)] += cost
            elif line.startswith("ob="):
                obj = compressed(line[3:].strip())
            elif line.startswith("cob="):
                compressed(line[4:].strip())  # names an object for later lines
            elif line.startswith("calls="):
                skip_next = True
            elif line.startswith("totals:"):
                total = int(line.split()[1])
            elif line.startswith("summary:") and total is None:
                total = int(line.split()[1])
    if total is not None and total != sum(sums.values()):
        sys.exit("bench.py: %s: classes sum to %d, the dump says %d" % (path, sum(sums.values()), total))
    return sums


def qemu_histogram(trace, plan_path, out_path):
    """Reads a qemu exec trace (-singlestep -d nochain,exec: one line per executed
    guest instruction) as it is written and keeps, for each counted run, how
    often each address ran while counting was on. The marker addresses come
    from the plan, which the program writes before its first marker runs."""
    markers = None
    collecting = False
    runs = []
    hist = {}
    pc_re = re.compile(r"\[[0-9a-f]+/([0-9a-f]+)/")
    lines = 0
    with open(trace, errors="replace") as f:
        for line in f:
            if markers is None:
                lines += 1
                if lines % 256 == 0 and os.path.exists(plan_path):
                    for pl in open(plan_path):
                        if pl.startswith("markers\t"):
                            markers = [int(x, 16) for x in pl.split("\t")[1:4]]
                continue
            m = pc_re.search(line)
            if not m:
                continue
            pc = int(m.group(1), 16)
            if pc == markers[0]:
                collecting = True
            elif pc == markers[1]:
                collecting = False
            elif pc == markers[2]:
                runs.append(hist)
                hist = {}
            elif collecting:
                hist[pc] = hist.get(pc, 0) + 1
    with open(out_path, "w") as f:
        json.dump([{str(k): v for k, v in h.items()} for h in runs], f)


def qemu_counts(hist_path, plan):
    out = {}
    hists = json.load(open(hist_path))
    for run, h in zip(plan["runs"], hists):
        sums = {"module": 0, "crt": 0, "other": 0}
        for pc, n in h.items():
            sums[classify(int(pc), None, run, plan["maps"])] += n
        out[run["n"]] = sums
    return out


def gather(kind, plan_path, source):
    plan = read_plan(plan_path)
    per_run = {}
    if kind == "callgrind":
        for run in plan["runs"]:
            per_run[run["n"]] = callgrind_counts("%s.%d" % (source, run["n"]), run, plan["maps"])
    else:
        per_run = qemu_counts(source, plan)
    results = {}
    for run in plan["runs"]:
        key = "%s|%s|%s" % (run["module"], run["scenario"], run["state"])
        r = results.setdefault(key, {"module": run["module"], "scenario": run["scenario"], "state": run["state"],
                                     "allocations": 0})
        s = per_run.get(run["n"], {"module": 0, "crt": 0, "other": 0})
        r["allocations"] += run["allocations"]
        if run["pass"] == "module":
            r["module_code"] = s["module"]
            r["c_runtime"] = s["crt"]
        elif run["pass"] == "services":
            r["services"] = sum(s.values())
        else:
            r["total"] = sum(s.values())
    for r in results.values():
        if "total" in r and "module_code" in r and "services" in r:
            r["bookkeeping"] = r["total"] - r["module_code"] - r["c_runtime"] - r["services"]
    return {"tool": kind, "modules": plan["modules"], "results": list(results.values())}


# ------------------------------------------------------------------ sizes

def pe_sizes(path):
    """File size, bytes of resources (.rsrc) and of debug sections left in a PE file."""
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections = struct.unpack_from("<H", data, pe + 6)[0]
    symbols, nsymbols = struct.unpack_from("<II", data, pe + 12)
    opt = struct.unpack_from("<H", data, pe + 20)[0]
    table = pe + 24 + opt
    strings = symbols + 18 * nsymbols  # long section names ("/4") index the COFF string table
    rsrc = debug = 0
    for i in range(sections):
        name = data[table + 40 * i: table + 40 * i + 8].rstrip(b"\0")
        if name.startswith(b"/") and symbols:
            at = strings + int(name[1:])
            name = data[at: data.index(b"\0", at)]
        raw = struct.unpack_from("<I", data, table + 40 * i + 16)[0]
        if name == b".rsrc":
            rsrc += raw
        if name.startswith(b".debug"):
            debug += raw
    return len(data), rsrc, debug


# ------------------------------------------------------------------ report

def fmt(n):
    return "-" if n is None else "{:,}".format(n)


def svg_bars(rows, path, title):
    """A horizontal bar chart: module code per refresh, with the target line."""
    width, left, bar, gap = 760, 210, 14, 4
    scale_max = max([TARGET] + [r[1] for r in rows]) * 1.05
    height = 40 + len(rows) * (bar + gap) + 30
    x = lambda v: left + (width - left - 20) * v / scale_max
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="sans-serif" font-size="11">'
           % (width, height),
           '<rect width="100%" height="100%" fill="white"/>',
           '<text x="10" y="18" font-size="13" font-weight="bold">%s</text>' % title]
    y = 34
    for label, value, colour in rows:
        out.append('<text x="%d" y="%d" text-anchor="end">%s</text>' % (left - 6, y + bar - 3, label))
        out.append('<rect x="%d" y="%d" width="%.1f" height="%d" fill="%s"/>' % (left, y, x(value) - left, bar, colour))
        out.append('<text x="%.1f" y="%d">%s</text>' % (x(value) + 4, y + bar - 3, fmt(value)))
        y += bar + gap
    tx = x(TARGET)
    out.append('<line x1="%.1f" y1="28" x2="%.1f" y2="%d" stroke="#c00" stroke-dasharray="4,3"/>' % (tx, tx, y))
    out.append('<text x="%.1f" y="%d" fill="#c00" text-anchor="middle">target %s</text>' % (tx, y + 14, fmt(TARGET)))
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def report(args):
    res = json.load(open(args[0]))
    gau = None
    sizes_dir = md = svg = None
    i = 1
    while i < len(args):
        if args[i] == "--sizes":
            sizes_dir = args[i + 1]; i += 2
        elif args[i] == "--md":
            md = args[i + 1]; i += 2
        elif args[i] == "--svg":
            svg = args[i + 1]; i += 2
        elif args[i] == "--gau":
            gau = json.load(open(args[i + 1])); i += 2
        else:
            sys.exit("report: unknown argument " + args[i])

    def find(results, module, scenario, state):
        for r in results:
            if r["module"] == module and r["scenario"] == scenario and r["state"] == state:
                return r
        return None

    rs = res["results"]
    main = [m for m in res["modules"] if m["gauges"] > 1]
    small = [m for m in res["modules"] if m["gauges"] == 1]
    lines = []
    w = lines.append
    w("# Performance")
    w("")
    w("Generated by `scripts/bench.sh` (counting tool: %s); do not edit by hand." % res["tool"])
    w("")
    w("The figures are instructions executed, counted exactly, not times. **Module code** is every instruction")
    w("inside the module's own load range (for a native build its shared object; for a real `.gau` its mapped")
    w("image, which also holds its statically linked runtime). Beside it: the **C runtime** the module calls")
    w("(the shared C and C++ libraries of the native build; for a `.gau`, the C library behind the imports the")
    w("emulator binds), the **host services** it calls (panel services of the host emulator and the platform")
    w("and sound-library stand-ins), and the emulator's own **bookkeeping** (its refresh loop, variable")
    w("records, checks). Each scenario is counted in three runs of the same deterministic work, one per")
    w("class, so the classes are exact; only the emulator's few instructions at each switch between")
    w("module and host fall to bookkeeping. A refresh is one host refresh: services 6 and 10 to every gauge")
    w("callback and every element's records and value callback (version 610: update, generate, draw).")
    w("Inputs: *zero* sets every variable the gauges read to 0; *ordinary* sets each to a value from a fixed")
    w("seed in 0..1000 with the panel lights on. Every figure is taken after three warm-up refreshes.")
    w("")
    def refresh_table(headline, rows):
        w("| inputs | %s | C runtime | host services | bookkeeping | heap allocations |" % headline)
        w("|---|---:|---:|---:|---:|---:|")
        for r in rows:
            w("| %s | **%s** | %s | %s | %s | %d |" % (r["state"], fmt(r["module_code"]), fmt(r["c_runtime"]),
                                                    fmt(r.get("services")), fmt(r.get("bookkeeping")),
                                                    r["allocations"]))
        w("")

    for m in main:
        name = m["name"]
        full = [find(rs, name, "panel", s) for s in ("zero", "ordinary")]
        worst = max(r["module_code"] for r in full if r)
        w("## `%s`: full refresh of all %d gauges built (native build, `-O2`, no position-independent code)" % (name, m["gauges"]))
        w("")
        refresh_table("module code", [r for r in full if r])
        w("Target: at most %s instructions of module code per full refresh: **%s** (%s, worst inputs)."
          % (fmt(TARGET), "met" if worst <= TARGET else "NOT MET", fmt(worst)))
        w("")
        if gau:
            g = [find(gau["results"], name, "panel", s) for s in ("zero", "ordinary")]
            if all(g):
                w("The real `%s.gau` (MinGW-w64 i686, the shipped file), mapped by the emulator's own PE loader:" % name)
                w("")
                refresh_table("module code (load range)", g)
                gworst = max(r["module_code"] for r in g)
                w("Target for the shipped file, its whole load range counted: **%s** (%s, worst inputs)."
                  % ("met" if gworst <= TARGET else "NOT MET", fmt(gworst)))
                w("")
        w("![module code per refresh](perf/refresh.svg)")
        w("")
        w("### Each gauge alone (one refresh, native build)")
        w("")
        w("| gauge | module code, zero | module code, ordinary | C runtime | host services | bookkeeping | heap allocations |")
        w("|---|---:|---:|---:|---:|---:|---:|")
        for r in sorted((r for r in rs if r["module"] == name and r["scenario"].startswith("gauge:")
                         and r["state"] == "ordinary"), key=lambda r: -r["module_code"]):
            z = find(rs, name, r["scenario"], "zero")
            w("| `%s` | %s | **%s** | %s | %s | %s | %d |" % (
                r["scenario"][6:], fmt(z["module_code"] if z else None), fmt(r["module_code"]), fmt(r["c_runtime"]),
                fmt(r.get("services")), fmt(r.get("bookkeeping")), r["allocations"] + (z["allocations"] if z else 0)))
        w("")
        ik = find(rs, name, "install+remove", "-")
        if ik:
            w("Install and removal of all %d gauges: %s instructions of module code, %s in the C runtime, %s in host"
              " services, %d heap allocations." % (m["gauges"], fmt(ik["module_code"]), fmt(ik["c_runtime"]),
                                                    fmt(ik.get("services")), ik["allocations"]))
            w("")
    w("## Small modules (one refresh of their gauge, native build)")
    w("")
    w("Each refresh is held to at most %s instructions of module code and C runtime together (the last"
      " column, the worse of the two inputs)." % fmt(TARGET_SMALL))
    w("")
    w("| module | module code, zero | module code, ordinary | C runtime, zero / ordinary | host services | bookkeeping"
      " | install + removal | heap allocations | module code + C runtime |")
    w("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    worst_small = None
    for m in small:
        z = find(rs, m["name"], "panel", "zero")
        o = find(rs, m["name"], "panel", "ordinary")
        ik = find(rs, m["name"], "install+remove", "-")
        both = max(r["module_code"] + r["c_runtime"] for r in (z, o))
        if worst_small is None or both > worst_small[1]:
            worst_small = (m["name"], both)
        w("| `%s` | %s | %s | %s / %s | %s | %s | %s | %d | **%s** |" % (
            m["name"], fmt(z["module_code"]), fmt(o["module_code"]), fmt(z["c_runtime"]), fmt(o["c_runtime"]),
            fmt(o.get("services")), fmt(o.get("bookkeeping")), fmt(ik["module_code"] if ik else None),
            z["allocations"] + o["allocations"] + (ik["allocations"] if ik else 0), fmt(both)))
    w("")
    if worst_small:
        w("Target: at most %s instructions of module code and C runtime per refresh of each small module: **%s**"
          " (worst `%s`, %s)." % (fmt(TARGET_SMALL), "met" if worst_small[1] <= TARGET_SMALL else "NOT MET",
                                  worst_small[0], fmt(worst_small[1])))
        w("")
    total_alloc = sum(r["allocations"] for r in rs) + (sum(r["allocations"] for r in gau["results"]) if gau else 0)
    w("Heap allocations made by module code inside callbacks, over every scenario above: **%d**." % total_alloc)
    w("")
    if sizes_dir:
        w("## Shipped files (`dist/Gauges`, stripped)")
        w("")
        w("Debug information is kept beside them in `dist/debug/<module>.gau.debug`, linked by `.gnu_debuglink`.")
        w("")
        w("| file | size | resources | without resources | debug information left |")
        w("|---|---:|---:|---:|---:|")
        for f in sorted(os.listdir(sizes_dir)):
            if f.endswith(".gau"):
                size, rsrc, debug = pe_sizes(os.path.join(sizes_dir, f))
                w("| `%s` | %s | %s | %s | %s |" % (f, fmt(size), fmt(rsrc), fmt(size - rsrc), fmt(debug)))
        w("")
    text = "\n".join(lines) + "\n"
    extra = os.path.join(os.path.dirname(md), "perf", "notes.md") if md else None
    if extra and os.path.exists(extra):
        text += "\n" + open(extra).read()
    if md:
        with open(md, "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)
    if svg and main:
        name = main[0]["name"]
        rows = []
        for s in ("zero", "ordinary"):
            r = find(rs, name, "panel", s)
            rows.append(("%s, full panel (%s)" % (name, s), r["module_code"], "#2a6"))
        if gau:
            for s in ("zero", "ordinary"):
                r = find(gau["results"], name, "panel", s)
                if r:
                    rows.append(("%s.gau, full panel (%s)" % (name, s), r["module_code"], "#26a"))
        for r in sorted((r for r in rs if r["module"] == name and r["scenario"].startswith("gauge:")
                         and r["state"] == "ordinary"), key=lambda r: -r["module_code"]):
            rows.append((r["scenario"][6:], r["module_code"], "#8ab"))
        svg_bars(rows, svg, "Instructions of module code per refresh (ordinary inputs unless noted)")


def baseline_rows(res):
    rows = {}
    for m in res["modules"]:
        rows["%s|gauges|-" % m["name"]] = m["gauges"]
    for r in res["results"]:
        if "module_code" in r:
            rows["%s|%s|%s" % (r["module"], r["scenario"], r["state"])] = r["module_code"]
    return rows


def check(args):
    """Module code per scenario against the baseline, with a margin. A module
    whose gauge count changed (gauges merged since) has its whole-module
    scenarios checked against the target only; each gauge against its own
    baseline, and a gauge new since the baseline against the target only."""
    res = json.load(open(args[0]))
    base = {}
    for line in open(args[1]):
        if line.startswith("#") or not line.strip():
            continue
        key, value = line.rstrip("\n").rsplit("\t", 1)
        base[key] = int(value)
    rows = baseline_rows(res)
    small = {m["name"] for m in res["modules"] if m["gauges"] == 1}
    bad, notes = [], []
    changed = {k.split("|")[0] for k, v in rows.items() if k.endswith("|gauges|-") and base.get(k) != v}
    for key, value in sorted(rows.items()):
        module, scenario, _ = key.split("|")
        if scenario == "gauges":
            continue
        if key not in base:
            notes.append("%s: new since the baseline (%d)" % (key, value))
            continue
        if module in changed and not scenario.startswith("gauge:"):
            notes.append("%s: the module's gauges changed since the baseline (%d, baseline %d)" % (key, value, base[key]))
            continue
        limit = max(int(base[key] * (1 + MARGIN)), base[key] + MARGIN_MIN)
        if value > limit:
            bad.append("%s: %d instructions of module code, baseline %d (limit %d)" % (key, value, base[key], limit))
    for r in res["results"]:
        if r["allocations"]:
            bad.append("%s %s %s: %d heap allocation(s) in callbacks" % (r["module"], r["scenario"], r["state"],
                                                                        r["allocations"]))
        if r["scenario"] == "panel" and r["module"] == TARGET_MODULE and r.get("module_code", 0) > TARGET:
            bad.append("%s full refresh (%s): %d instructions of module code, above the target %d" % (
                r["module"], r["state"], r["module_code"], TARGET))
        if r["scenario"] == "panel" and r["module"] in small:
            both = r.get("module_code", 0) + r.get("c_runtime", 0)
            if both > TARGET_SMALL:
                bad.append("%s refresh (%s): %d instructions of module code and C runtime, above the target %d" % (
                    r["module"], r["state"], both, TARGET_SMALL))
    for n in notes:
        print("bench check: note: " + n)
    for b in bad:
        print("bench check: " + b)
    print("bench check: %d scenario(s) against %s, margin %d %%: %s" % (
        len(rows), args[1], int(MARGIN * 100), "FAILED" if bad else "ok"))
    return 1 if bad else 0


def write_baseline(args):
    res = json.load(open(args[0]))
    with open(args[1], "w") as f:
        f.write("# Instructions of module code per scenario (native build, counted by %s), the regression check's baseline.\n"
                % ("qemu-user single-stepping" if res["tool"] == "qemu" else res["tool"]))
        f.write("# Regenerate with scripts/bench.sh --baseline after a deliberate change.\n")
        for key, value in sorted(baseline_rows(res).items()):
            f.write("%s\t%d\n" % (key, value))
    return 0


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    cmd = argv[1]
    if cmd in ("callgrind", "qemu"):
        out = None
        args = argv[2:]
        if "--json" in args:
            k = args.index("--json")
            out = args[k + 1]
            args = args[:k] + args[k + 2:]
        res = gather(cmd, args[0], args[1])
        text = json.dumps(res, indent=1)
        if out:
            open(out, "w").write(text + "\n")
        else:
            print(text)
        return 0
    if cmd == "qemu-histogram":
        qemu_histogram(argv[2], argv[3], argv[4])
        return 0
    if cmd == "report":
        report(argv[2:])
        return 0
    if cmd == "check":
        return check(argv[2:])
    if cmd == "baseline":
        return write_baseline(argv[2:])
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
