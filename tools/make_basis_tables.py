#!/usr/bin/env python3
"""Writes the built-in basis-set tables basis/data/{b631g,b321g,b621g,sto3g}.inc.

Usage: tools/make_basis_tables.py BASIS_DATA_DIR [OUTPUT_DIR]

BASIS_DATA_DIR holds the published sets in Gaussian94 format (6-31g.gbs,
6-31gs.gbs, 6-31gss.gbs, 6-31pg*.gbs, 6-31ppg*.gbs, 3-21g.gbs, sto-3g.gbs).
tools/basis_sources/ holds what those files lack or give with fewer digits:
extra_digits.txt, potassium_d_shells.txt, sixtwoone_cores.txt,
sto3g_expansions.txt and sto3g_slater_exponents.txt.

Transformations: shells are put in this program's order for each element
range; valence exponents of elements whose scale factors differ from 1 are
stored divided by the squared factor of their zeta group (the program
multiplies them back); the values of extra_digits.txt replace the file's
where the file agrees with them to the digits it prints.  Every polarisation
and diffuse shell that the program derives by rule (basis/b631g_rules.cpp) is
checked here against the 6-31G*, 6-31G**, 6-31+G... and 6-31++G... files, and
the STO-3G expansions and Slater exponents against sto-3g.gbs.
"""
import math
import os
import sys

from basis_gbs import (agrees, num, read_gbs, shell_record, symbol_of, z_of)

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "basis_sources")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def source_lines(name):
    for line in open(os.path.join(SOURCES, name)):
        if line.strip() and not line.startswith("#"):
            yield line.split()


# ---------------------------------------------------------------- 6-31G ----

def zeta_631g(z):
    if z == 1:
        return [1.0, 1.2, 1.15]
    if 3 <= z <= 5:
        return [1.0, 1.03, 1.12]
    if z == 6:
        return [1.0, 1.0, 1.04]
    if z in (7, 8):
        return [1.0, 0.99, 0.98]
    return [1.0, 1.0, 1.0]


def groups_631g(z):
    if z <= 2:
        return [2, 3]
    if z <= 10:
        return [1, 2, 3]
    if z <= 18:
        return [1, 1, 2, 3]
    return [1, 1, 1, 2, 3, 2, 3]


PL_631G = {1: "1.1", 2: "1.1", 3: "0.2", 4: "0.4", 5: "0.6", 6: "0.8", 11: "0.8", 21: "0.8"}
DF_631G = ["0.036", "0.086", "0.0074", "0.0207", "0.0315", "0.0438", "0.0639", "0.0845",
           "0.1076", "0.13", "0.0076", "0.0146", "0.0318", "0.0331", "0.0348", "0.0405",
           "0.0483", "0.06"]


def apply_extra_digits(table, family, zeta_of):
    """Puts the values of extra_digits.txt into `table` ({z: shells}) after
    checking that the file agrees with them to its printed digits."""
    for cols in source_lines("extra_digits.txt"):
        if cols[0] != family:
            continue
        z = z_of(cols[1])
        shell = table[z][int(cols[2]) - 1]
        field, values = cols[3], cols[4:]
        key = {"a": "a", "a/z2": "a", "s": "c", "p": "cp"}[field]
        factor = zeta_of(z)[shell["group"] - 1] ** 2
        for i, v in enumerate(values):
            if v == ".":
                continue
            published = num(v) * factor if field == "a/z2" else num(v)
            filed = shell["file_" + key][i]
            what = "%s %s shell %s %s[%d]: file %s, held %s" % (family, cols[1], cols[2], key, i, filed, v)
            check(agrees(filed, published, 1e-5), what)
            if not agrees(filed, published):
                print("note: differs beyond the file's digits:", what)
            shell[key][i] = num(v) / factor if field == "a" else num(v)


L_OF = {"s": 0, "p": 1, "d": 2, "f": 3}


def renormalised(a, c, l):
    """Coefficients scaled so that the contraction of normalised primitives
    with exponents a and angular momentum l has unit norm."""
    if len(a) == 1:
        return c
    norm = sum(ci * cj * (2.0 * math.sqrt(ai * aj) / (ai + aj)) ** (l + 1.5)
               for ai, ci in zip(a, c) for aj, cj in zip(a, c))
    return [x / math.sqrt(norm) for x in c]


def renormalise(shells):
    for shell in shells:
        if shell["kind"] == "sp":
            shell["c"] = renormalised(shell["a"], shell["c"], 0)
            shell["cp"] = renormalised(shell["a"], shell["cp"], 1)
        else:
            shell["c"] = renormalised(shell["a"], shell["c"], L_OF[shell["kind"]])


def stored(shells, zeta):
    """Divides every exponent by the squared factor of its group."""
    for shell in shells:
        factor = zeta[shell["group"] - 1] ** 2
        shell["file_a"], shell["file_c"], shell["file_cp"] = shell["a"], shell["c"], shell["cp"]
        shell["a"] = [num(a) / factor for a in shell["a"]]
        shell["c"] = [num(c) for c in shell["c"]]
        shell["cp"] = [num(c) for c in shell["cp"]]
    return shells


def build_631g(data_dir):
    files = read_gbs(os.path.join(data_dir, "6-31g.gbs"))
    extra = {}
    for cols in source_lines("potassium_d_shells.txt"):
        k = 3 if cols[1] == "d3" else 1
        extra.setdefault(cols[0], []).append(
            {"kind": "d", "a": cols[2:2 + k], "c": cols[2 + k:2 + 2 * k], "cp": []})
    sc_d = files["Sc"][5:7]
    for sym, scale in (("K", 0.81), ("Ca", 0.9025)):
        for mine, sc in zip(extra[sym], sc_d):
            check([num(a) for a in mine["a"]] == [round(num(b) * scale, 6) for b in sc["a"]]
                  and [num(c) for c in mine["c"]] == [num(c) for c in sc["c"]],
                  "%s d shells do not follow Sc's" % sym)
    table = {}
    for z in range(1, 37):
        shells = [dict(s) for s in files[symbol_of(z)]] + extra.get(symbol_of(z), [])
        for shell, g in zip(shells, groups_631g(z)):
            shell["group"] = g
        check(len(shells) == len(groups_631g(z)), "6-31G %s shell count" % symbol_of(z))
        table[z] = stored(shells, zeta_631g(z))
        # The H-Zn contractions are held renormalised (He's published
        # coefficients are not normalised at all); Ga-Kr and the K and Ca 3d
        # shells keep the published coefficients, which are normalised to
        # their seven digits.
        if z <= 30:
            renormalise(table[z][:len(files[symbol_of(z)])])
    apply_extra_digits(table, "631g", zeta_631g)
    return table


def pl_exponent(z):
    """Polarisation exponent of the starred sets (bohr^-2, unit factor): N to
    Ne take carbon's, Na to Ar sodium's, Sc to Zn scandium's."""
    if z <= 6:
        return PL_631G[z]
    if z <= 10:
        return PL_631G[6]
    return PL_631G[11] if z <= 18 else PL_631G[21]


def derived_shells(table, z, stars, plus):
    """The shells that the starred and diffuse sets add, by rule, as
    (kind, published exponent)."""
    zeta = zeta_631g(z)
    added = []
    if stars >= 1 and 3 <= z <= 18:
        added.append(("d", num(pl_exponent(z)) * zeta[0] ** 2))
    if stars >= 1 and 21 <= z <= 30:
        added.append(("f", num(pl_exponent(z)) * zeta[0] ** 2))
    if stars >= 1 and (19 <= z <= 20 or 31 <= z <= 36):
        added.append(("d", 0.25 * table[z][6]["a"][0] * zeta[2] ** 2))
    if stars == 2 and z <= 2:
        added.append(("p", num(pl_exponent(z)) * zeta[0] ** 2))
    if plus >= 1 and 3 <= z <= 18:
        added.append(("sp", num(DF_631G[z - 1]) * zeta[0] ** 2))
    if plus == 2 and z <= 2:
        added.append(("s", num(DF_631G[z - 1]) * zeta[0] ** 2))
    return added


# Published shells that this program deliberately does not follow: the
# starred sets take a quarter of the outer d exponent for K and Ca, and
# sodium's d exponent for every element from Na to Ar.
DERIVED_EXCEPTIONS = {(19, "d"), (20, "d")} | {(z, "d") for z in range(11, 19)}


def check_derived(data_dir, table):
    for name, stars, plus in (("6-31gs", 1, 0), ("6-31gss", 2, 0), ("6-31pg", 0, 1),
                              ("6-31pgs", 1, 1), ("6-31pgss", 2, 1), ("6-31ppg", 0, 2),
                              ("6-31ppgs", 1, 2), ("6-31ppgss", 2, 2)):
        files = read_gbs(os.path.join(data_dir, name + ".gbs"))
        for sym, shells in files.items():
            z = z_of(sym)
            if z > (36 if plus == 0 else 18):
                continue
            base = len(table[z]) - (2 if z in (19, 20) else 0)
            added = shells[base:]
            want = derived_shells(table, z, stars, plus)
            check(len(added) == len(want), "%s %s: %d added shells, rule gives %d" % (name, sym, len(added), len(want)))
            for got, (kind, a) in zip(added, want):
                if (z, kind) in DERIVED_EXCEPTIONS:
                    continue
                check(got["kind"] == kind and agrees(got["a"][0], a),
                      "%s %s: file %s %s, rule %s %.7g" % (name, sym, got["kind"], got["a"][0], kind, a))


# ---------------------------------------------------------------- 3-21G ----

LAYOUT_321G = [  # (last Z of the range, shells as kind+K in this program's order)
    (2, "s2 s1"), (10, "s3 sp2 sp1"), (18, "s3 sp3 sp2 sp1"), (20, "s3 sp3 sp3 sp2 sp1"),
    (30, "s3 sp3 sp3 sp2 sp1 d2 d1"), (36, "s3 sp3 sp3 sp2 sp1 d3"),
    (38, "s3 sp3 sp3 sp3 d3 sp2 sp1"), (48, "s3 sp3 sp3 sp3 d3 sp2 sp1 d2 d1"),
    (54, "s3 sp3 sp3 sp3 d3 sp2 sp1 d3")]


def layout_321g(z):
    return next(layout for last, layout in LAYOUT_321G if z <= last).split()


def zeta_321g(z):
    return [1.0, 1.1, 1.1] if z == 1 else [1.0, 1.0, 1.0]


def groups_321g(z, n):
    if z <= 2:
        return [2, 3]
    if z <= 10:
        return [1, 2, 3]
    return [1, 1, 2] + [3] * (n - 3)


def reorder(file_shells, layout, what):
    """Takes the file's shells in the order of `layout`: each entry picks the
    next unused shell of its kind, whose primitive count must match."""
    used, out = set(), []
    for entry in layout:
        kind, k = entry.rstrip("0123456789"), int(entry.lstrip("spdf"))
        i = next(i for i, s in enumerate(file_shells) if i not in used and s["kind"] == kind)
        used.add(i)
        check(len(file_shells[i]["a"]) == k, "%s: shell %s has %d primitives" % (what, entry, len(file_shells[i]["a"])))
        out.append(dict(file_shells[i]))
    check(len(used) == len(file_shells), "%s: %d file shells left over" % (what, len(file_shells) - len(used)))
    return out


def build_321g(data_dir):
    files = read_gbs(os.path.join(data_dir, "3-21g.gbs"))
    table = {}
    for z in range(1, 55):
        shells = reorder(files[symbol_of(z)], layout_321g(z), "3-21G " + symbol_of(z))
        for shell, g in zip(shells, groups_321g(z, len(shells))):
            shell["group"] = g
        table[z] = stored(shells, zeta_321g(z))
        renormalise(table[z])
    apply_extra_digits(table, "321g", zeta_321g)
    return table


# ---------------------------------------------------------------- 6-21G ----

def build_621g(t321, t631):
    cores = {z_of(c[0]): c[1:] for c in source_lines("sixtwoone_cores.txt")}
    table = {}
    for z in range(1, 19):
        if z <= 2:
            shells = t321[z]
        elif z <= 10:
            a, c = cores[z][:6], cores[z][6:]
            core = {"kind": "s", "group": 1, "a": [num(x) for x in a], "c": [num(x) for x in c], "cp": []}
            shells = [core] + t321[z][1:]
        else:
            shells = t631[z][:2] + t321[z][2:]
        table[z] = [dict(s) for s in shells]
    return table


# --------------------------------------------------------------- STO-3G ----

POSITIONS_STO3G = ["1s", "2sp", "3sp", "4sp", "3d", "5sp", "4d"]


def read_sto3g():
    expansions, lines = {}, list(source_lines("sto3g_expansions.txt"))
    for i in range(0, len(lines), 4):
        name = lines[i][0]
        rows = lines[i + 1:i + 4]
        expansions[name] = {part: [r[col] for r in rows] for part, col in (("a", 0), ("s", 1), ("p", 2), ("d", 3))}
    zetas, iso = {}, {}
    for cols in source_lines("sto3g_slater_exponents.txt"):
        z = int(cols[0])
        zetas[z] = cols[2:9]
        iso[z] = list(zetas[z])
        if cols[9] != "-":
            for item in cols[9].split(","):
                k, v = item.split("=")
                iso[z][int(k) - 1] = v
    return expansions, zetas, iso


def sto3g_range_shells(expansions, zmax):
    """Shells that the coefficient routine fills for elements up to zmax, with
    the zeta group equal to the position."""
    if zmax <= 18:
        use = [("1s", "s"), ("2sp", "sp"), ("3sp", "sp")]
    elif zmax <= 36:
        use = [("1s", "s"), ("2sp", "sp"), ("3spd", "sp"), ("4sp", "sp"), ("3spd", "d")]
    else:
        use = [("1s", "s"), ("2sp", "sp"), ("3spd", "sp"), ("4spd", "sp"), ("3spd", "d"),
               ("5sp", "sp"), ("4spd", "d")]
    shells = []
    for pos, (name, kind) in enumerate(use, start=1):
        e = expansions[name]
        shells.append({"kind": kind, "group": pos, "a": [num(x) for x in e["a"]],
                       "c": [num(x) for x in e["d" if kind == "d" else "s"]],
                       "cp": [num(x) for x in e["p"]] if kind == "sp" else [],
                       "name": name + ("(d)" if kind == "d" and name.endswith("d") else "")})
    return shells


# Shells in which sto-3g.gbs departs from the expansions and Slater exponents
# held here: it gives K and Ca's 3sp shell the Na-Ar expansion and Rb to I's
# 4sp shell the K-Kr one (this program uses 3spd and 4spd there), Co other
# Slater exponents, Y and Zr its shells in another order, and O's 1s and Mg's
# 3sp are rounded differently in the file.
STO3G_EXCEPTIONS = ({(z, 4) for z in range(37, 54)} | {(19, 3), (20, 3), (8, 1), (12, 3)}
                    | {(27, k) for k in (1, 2, 3)} | {(39, k) for k in range(1, 8)}
                    | {(40, k) for k in range(1, 8)})


def check_sto3g(data_dir, expansions, zetas):
    files = read_gbs(os.path.join(data_dir, "sto-3g.gbs"))
    for sym, file_shells in files.items():
        z = z_of(sym)
        shells = sto3g_range_shells(expansions, z)
        kinds = [s["kind"] for s in file_shells]
        positions = {"s": [1], "sp": [2, 3, 4, 6], "d": [5, 7]}
        seen = {"s": 0, "sp": 0, "d": 0}
        for got, kind in zip(file_shells, kinds):
            pos = positions[kind][seen[kind]]
            seen[kind] += 1
            if (z, pos) in STO3G_EXCEPTIONS:
                continue
            mine, zeta = shells[pos - 1], num(zetas[z][pos - 1])
            ok = all(agrees(f, a * zeta * zeta, 2e-7) for f, a in zip(got["a"], mine["a"]))
            ok = ok and all(agrees(f, c, 2e-7) for f, c in zip(got["c"], mine["c"]))
            ok = ok and all(agrees(f, c, 2e-7) for f, c in zip(got["cp"], mine["cp"]))
            check(ok, "STO-3G %s position %d differs from the file" % (sym, pos))


# --------------------------------------------------------------- output ----

def header(sources, transformation):
    return ("// Generated by tools/make_basis_tables.py; do not edit.\n"
            "// Source: %s.\n// %s\n" % (sources, transformation))


def element_table(prefix, table, zeta_of, nshl_of=None):
    """Shell records and element records of one set; returns C++ text."""
    shells, elements, first = [], [], 0
    for z in sorted(table):
        for k, shell in enumerate(table[z], start=1):
            shells.append(shell_record(shell, "%s shell %d" % (symbol_of(z), k)))
        zeta = [float(x) for x in zeta_of(z)] + [0.0] * (7 - len(zeta_of(z)))
        nshl = nshl_of(z) if nshl_of else len(table[z])
        elements.append("    {%d, %d, %d, {%s}},  // %s" % (
            first, len(table[z]), nshl, ", ".join(repr(x) for x in zeta), symbol_of(z)))
        first += len(table[z])
    return ("inline constexpr ShellRecord %s_shells[] = {\n%s\n};\n\n"
            "inline constexpr ElementRecord %s_elements[] = {\n%s\n};\n" % (
                prefix, "\n".join(shells), prefix, "\n".join(elements)))


def write(path, text):
    with open(path, "w") as out:
        out.write(text)


def main():
    data_dir = sys.argv[1]
    out_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "basis", "data")
    t631 = build_631g(data_dir)
    check_derived(data_dir, t631)
    t321 = build_321g(data_dir)
    t621 = build_621g(t321, t631)
    expansions, zetas, iso = read_sto3g()
    check_sto3g(data_dir, expansions, zetas)
    if failures:
        sys.exit("make_basis_tables: " + "\n  ".join(["checks failed:"] + failures))

    pl = ["0.0"] * 37
    for z, v in PL_631G.items():
        pl[z] = v
    write(os.path.join(out_dir, "b631g.inc"), header(
        "6-31g.gbs (H-Kr); K and Ca 3d shells from tools/basis_sources/potassium_d_shells.txt; "
        "polarisation and diffuse exponents checked against 6-31gs, 6-31gss, 6-31pg*, 6-31ppg*.gbs",
        "Valence exponents of H and Li-O are stored divided by the squared scale factor of their "
        "shell;\n// H-Zn contractions renormalised to unit norm; values of "
        "tools/basis_sources/extra_digits.txt replace the file's shorter ones.")
        + element_table("b631g", t631, zeta_631g)
        + "\n// Polarisation exponent by Z (0 where not held) and diffuse exponent by Z.\n"
        + "inline constexpr double b631g_pl[37] = {%s};\n" % ", ".join(pl)
        + "inline constexpr double b631g_df[19] = {0.0, %s};\n" % ", ".join(DF_631G))
    write(os.path.join(out_dir, "b321g.inc"), header(
        "3-21g.gbs (H-Xe)",
        "Shells reordered to this program's layout (3d after the valence shells of Rb-Xe's 4sp);\n"
        "// hydrogen's exponents stored divided by 1.1^2; contractions renormalised to unit norm;\n"
        "// extra_digits.txt replaces shorter values.")
        + element_table("b321g", t321, zeta_321g))
    write(os.path.join(out_dir, "b621g.inc"), header(
        "Li-Ne cores from tools/basis_sources/sixtwoone_cores.txt; other shells from 3-21g.gbs "
        "and 6-31g.gbs",
        "H, He and the valence shells as in b321g.inc; Na-Ar 1s and 2sp as in b631g.inc.")
        + element_table("b621g", t621, lambda z: zeta_321g(z)))

    ranges = {18: sto3g_range_shells(expansions, 18), 36: sto3g_range_shells(expansions, 36),
              54: sto3g_range_shells(expansions, 54)}
    shells, elements, iso_rows, offsets, first = [], [], [], {}, 0
    for zmax, block in ranges.items():
        offsets[zmax] = first
        for k, shell in enumerate(block, start=1):
            shells.append(shell_record(shell, "position %d: %s" % (k, shell["name"])))
        first += len(block)
    nshl = lambda z: 1 if z <= 2 else 2 if z <= 10 else 3 if z <= 18 else 4 if z <= 20 else \
        5 if z <= 36 else 6 if z <= 38 else 7
    for z in range(1, 55):
        zmax = 18 if z <= 18 else 36 if z <= 36 else 54
        elements.append("    {%d, %d, %d, {%s}},  // %s" % (
            offsets[zmax], len(ranges[zmax]), nshl(z), ", ".join(zetas[z]), symbol_of(z)))
        iso_rows.append("    {%s},  // %s" % (", ".join(iso[z]), symbol_of(z)))
    write(os.path.join(out_dir, "sto3g.inc"), header(
        "tools/basis_sources/sto3g_expansions.txt and sto3g_slater_exponents.txt, "
        "checked against sto-3g.gbs (H-I)",
        "Expansions are held for a unit Slater exponent; shell position k is scaled by zeta(k).")
        + "inline constexpr ShellRecord sto3g_shells[] = {\n%s\n};\n\n" % "\n".join(shells)
        + "inline constexpr ElementRecord sto3g_elements[] = {\n%s\n};\n\n" % "\n".join(elements)
        + "inline constexpr double sto3g_zetaiso[54][7] = {\n%s\n};\n" % "\n".join(iso_rows))


if __name__ == "__main__":
    main()
