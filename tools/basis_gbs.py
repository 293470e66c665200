"""Reading published Gaussian basis sets (.gbs, Gaussian94 format) and writing
the C++ shell records of basis/data/*.inc.

A shell is a dict {kind, a, c, cp}: kind "s", "p", "sp", "d" or "f"; a, c and
cp lists of decimal strings (cp only for sp shells).  Strings are kept as the
file prints them so that a value that is not transformed reaches the table
unchanged.
"""
import re

SYMBOLS = ("H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe "
           "Co Ni Cu Zn Ga Ge As Se Br Kr Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In "
           "Sn Sb Te I Xe Cs").split()


def z_of(symbol):
    return SYMBOLS.index(symbol) + 1


def symbol_of(z):
    return SYMBOLS[z - 1]


def read_gbs(path):
    """Returns {symbol: [shell, ...]} in file order."""
    elements = {}
    current = None
    lines = iter(open(path).read().splitlines())
    for line in lines:
        if line.startswith("!") or not line.strip():
            continue
        m = re.match(r"^([A-Z][a-z]?)\s+0\s*$", line)
        if m:
            current = elements.setdefault(m.group(1), [])
            continue
        m = re.match(r"^(S|P|SP|D|F)\s+(\d+)\s+1\.00\s*$", line)
        if m and current is not None:
            kind, k = m.group(1).lower(), int(m.group(2))
            shell = {"kind": kind, "a": [], "c": [], "cp": []}
            for _ in range(k):
                cols = next(lines).split()
                shell["a"].append(cols[0])
                shell["c"].append(cols[1])
                if kind == "sp":
                    shell["cp"].append(cols[2])
            current.append(shell)
    return elements


def num(text):
    """A decimal string of a file (possibly with a Fortran D exponent) as float."""
    return float(text.replace("D", "E"))


def agrees(file_text, value, rel=0.0):
    """True when `value` agrees with the file's decimal string to the digits
    the file gives (half a unit of its last significant printed place), or
    within the relative tolerance `rel` (for values the file computed with
    rounding of its own)."""
    mant = file_text.replace("D", "E").split("E")[0].lstrip("+-")
    if "." in mant:
        mant = mant.rstrip("0")  # trailing zeros of a padded column carry no digits
    decimals = len(mant.split(".")[1]) if "." in mant else 0
    exp = int(file_text.replace("D", "E").split("E")[1]) if "E" in file_text.upper() else 0
    half_unit = 0.5 * 10.0 ** (exp - decimals)
    diff = abs(num(file_text) - value)
    return diff <= half_unit * (1 + 1e-9) or diff <= rel * abs(value)


def c_double(value):
    """Shortest round-trip decimal form of a double, as a C++ literal."""
    text = repr(float(value))
    return text if ("." in text or "e" in text or "inf" in text) else text + ".0"


def c_list(values):
    return "{" + ", ".join(c_double(v) for v in values) + "}"


ANG = {"s": "Ang::s", "p": "Ang::p", "sp": "Ang::sp", "d": "Ang::d", "f": "Ang::f"}


def shell_record(shell, comment):
    """One ShellRecord initialiser: {ang, K, zeta group, a, c, cp}."""
    return "    {%s, %d, %d, %s, %s, %s},  // %s" % (
        ANG[shell["kind"]], len(shell["a"]), shell["group"], c_list(shell["a"]),
        c_list(shell["c"]), c_list(shell["cp"]) if shell["cp"] else "{}", comment)
