#!/usr/bin/env python3
"""Writes the endurance report (docs/ENDURANCE.md) from the rows the soak
test appends: target, run, module, count, unit, figure, figure unit, after
the warm-up, peak, at the end, growth allowed, verdict."""
import argparse
import collections
import datetime
import platform


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--mode", required=True)
    ap.add_argument("--cycles", type=int, required=True)
    ap.add_argument("--refreshes", type=int, required=True)
    ap.add_argument("--seconds", type=int, required=True)
    ap.add_argument("--status", type=int, required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--note", default="", help="a paragraph put under the title (e.g. that a run was cut short)")
    ap.add_argument("rows", nargs="*")
    a = ap.parse_args()

    rows = []
    for path in a.rows:
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                cols = line.rstrip("\r\n").split("\t")
                if len(cols) == 12:
                    rows.append(cols)

    by_target = collections.OrderedDict()
    for r in rows:
        by_target.setdefault(r[0], []).append(r)

    grew = [r for r in rows if r[11] == "GREW"]
    out = []
    w = out.append
    w("# Endurance")
    w("")
    w("Written by `scripts/soak.sh%s` on %s UTC (%s, %d s of wall time; every 32-bit program ran "
      "through qemu-user on this machine)." % (" --long" if a.mode == "long" else "",
                                             datetime.datetime.utcnow().strftime("%Y-%m-%d %H:%M"),
                                             platform.machine(), a.seconds))
    w("")
    if a.note:
        w(a.note)
        w("")
    w("For every module: **%d load / install every gauge / refresh / click every rectangle / remove / "
      "unload cycles** (the main panel %d times with each stand-in of the second-ADF library: every export, "
      "some, none), after a warm-up of a fifth as many; and a **panel session of %d refreshes (%.2f simulated "
      "hours at 18 a second)** with every gauge installed and the inputs of a flight (taxi, take-off, climb, "
      "cruise, descent, approach with the marker beacons, landing), a click every four simulated seconds, "
      "after a warm-up of a tenth of it. Figures are taken after the warm-up, at their peak and at the end; "
      "a figure may grow by the constant in the last column and no more." % (
          a.cycles, a.cycles, a.refreshes, a.refreshes / 18 / 3600))
    w("")
    if not rows:
        w("**No figures: no run reported any (see the run's log).**")
    elif grew or a.status != 0:
        w("**Result: FAILED** — %d figure(s) grew%s." % (len(grew), "" if a.status == 0 else
                                                         ", or a run failed otherwise (see its log)"))
    else:
        w("**Result: nothing grew** in %d figures of %d runs." % (len(rows), len({(r[0], r[1], r[2]) for r in rows})))
    w("")
    w("What the figures are: *heap in use* is the C heap natively (the sanitizer's allocator under ASan) and the "
      "busy blocks of every process heap under Wine; *address space* is what `/proc/self/maps` shows natively and "
      "the committed memory under Wine; *resident* is VmRSS natively (under qemu-user qemu's own, its translation "
      "cache included, so it is reported and not judged) and the working set under Wine; *handles* are open file "
      "descriptors natively, kernel object handles under Wine; *GDI/USER objects* (`GetGuiResources`), *threads* "
      "and *libraries* (toolhelp under Wine, `/proc/self` natively); *sound buffers* are the DirectSound objects "
      "alive (the stand-in natively, counting hooks on the real DirectSound's interfaces under Wine); *sound "
      "library handles* loaded and not unloaded; *second-ADF copies* mapped; *LocalAlloc blocks* outstanding and "
      "*allocations in callbacks* counted by the emulator (natively).")
    w("")
    runs_order = ["cycles", "session"]
    for target, trs in by_target.items():
        w("## %s" % target)
        w("")
        for run in runs_order:
            rr = [r for r in trs if r[1] == run]
            if not rr:
                continue
            figures = []
            for r in rr:
                if r[5] not in figures:
                    figures.append(r[5])
            units = {r[5]: r[6] for r in rr}
            modules = []
            for r in rr:
                if r[2] not in modules:
                    modules.append(r[2])
            count_unit = rr[0][4]
            w("### %s" % ("Load and unload cycles" if run == "cycles" else "Panel session"))
            w("")
            w("Each cell: after the warm-up / peak / at the end.")
            w("")
            head = "| module | %s |" % count_unit + "".join(
                " %s%s |" % (f, " (%s)" % units[f] if units[f] else "") for f in figures)
            w(head)
            w("|---|---:|" + "---:|" * len(figures))
            for m in modules:
                cells = {r[5]: r for r in rr if r[2] == m}
                count = next(iter(cells.values()))[3]
                line = "| %s | %s |" % (m, "{:,}".format(int(count)))
                for f in figures:
                    r = cells.get(f)
                    if r is None:
                        line += " |"
                        continue
                    mark = " **GREW**" if r[11] == "GREW" else ""
                    line += " %s / %s / %s%s |" % (r[7], r[8], r[9], mark)
                w(line)
            w("")
            w("Growth allowed from the warm-up to the end: " + ", ".join(
                "%s %s" % (f, "not judged" if int(next(r for r in rr if r[5] == f)[10]) < 0 else
                           next(r for r in rr if r[5] == f)[10]) for f in figures) + ".")
            w("")
    w("## Growth found by the soak and fixed")
    w("")
    w("- **Sound library handles, main panel, +12 per panel load** (every target). Several gauges share a "
      "sound slot and each loads it at install; a load over a loaded slot replaced the handle without "
      "releasing it, and each gauge's removal released the one handle the slot held, so the sound library "
      "kept twelve sounds for every load of the panel. `sound/sound.cpp`: a load releases the slot's sound "
      "first, and a release forgets the handle (a later play fails once and reloads, as before). Tests: "
      "`SoundSlotTest.SharedSlotHoldsOneSoundOfTheLibraryAndNoneOnceReleased`, "
      "`SoakFigures.MainPanelHoldsOneSoundPerFileAndNoneOnceRemoved`.")
    w("")
    if any(r[0].endswith("Wine") and r[5] in ("GDI objects", "USER objects") for r in rows):
        w("Under Wine, `GetGuiResources` answers 0 for every process: the GDI and USER columns there measure "
          "nothing (the modules create no GDI or USER objects of their own; they draw through the host).")
        w("")
    if grew:
        w("## Growth found")
        w("")
        for r in grew:
            w("- %s, %s, %s: %s from %s to %s (peak %s), allowed %s" % (r[0], r[1], r[2], r[5], r[7], r[9], r[8], r[10]))
        w("")
    with open(a.out, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
