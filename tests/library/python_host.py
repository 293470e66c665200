#!/usr/bin/env python3
"""A Python host of libruzevod.so through ctypes: the two-site energies from
synthetic integrals, the radius of one Gaussian, a result block written under
a blank-padded 120-character file name, and the dimer SALC matrix.

usage: python_host.py <path of libruzevod.so>"""
import ctypes
import math
import os
import sys
import tempfile

c_int_p = ctypes.POINTER(ctypes.c_int32)
c_double_p = ctypes.POINTER(ctypes.c_double)


def doubles(*values):
    return (ctypes.c_double * len(values))(*values)


def ints(*values):
    return (ctypes.c_int32 * len(values))(*values)


def fixed(text, width):
    """A text argument: blank-padded to its width, no terminating NUL needed."""
    raw = text.encode()
    if len(raw) > width:
        raise ValueError("name longer than %d characters" % width)
    return ctypes.create_string_buffer(raw + b" " * (width - len(raw)), width)


def captured_stdout(call):
    """Runs call() with file descriptor 1 sent to a file; returns the text."""
    sys.stdout.flush()
    saved = os.dup(1)
    with tempfile.TemporaryFile() as sink:
        os.dup2(sink.fileno(), 1)
        try:
            call()
        finally:
            os.dup2(saved, 1)
            os.close(saved)
        sink.seek(0)
        return sink.read().decode()


def check(what, ok):
    if not ok:
        print("FAIL", what)
        check.failures += 1


check.failures = 0


def main(path):
    lib = ctypes.CDLL(path)
    lib.lcao_hf.argtypes = [c_double_p] * 8
    lib.radius_imi.argtypes = [c_int_p, c_double_p, c_double_p, c_double_p]
    lib.write_lcaohf.argtypes = [c_double_p, ctypes.c_char_p]

    # Two equivalent orthonormal sites: h11, h12, U = (11|11), V = (11|22),
    # A = (12|11), K = (12|12); (pq|rs) with the symmetry of real orbitals.
    h11, h12, U, V, A, K = -30.0, -5.0, 18.0, 12.0, 3.0, 2.0
    w = []
    for s in (1, 2):
        for r in (1, 2):
            for q in (1, 2):
                for p in (1, 2):
                    ones = [p, q, r, s].count(1)
                    w.append(U if ones in (0, 4) else A if ones in (1, 3) else V if p == q else K)
    W, X = doubles(0, 0), doubles(0, 0, 0)
    t, ehf, esdw, eci = (ctypes.c_double() for _ in range(4))
    lib.lcao_hf(doubles(h11, h12, h12, h11), doubles(*w), W, X, ctypes.byref(t), ctypes.byref(ehf),
                ctypes.byref(esdw), ctypes.byref(eci))
    F, I = h12 + A, (U - V) / 2
    D = 2 * h11 + (U + V) / 2
    check("E_hf", abs(ehf.value - (D + 2 * F + K)) < 1e-12)
    check("E_ci", abs(eci.value - (K + D - math.sqrt(I * I + 4 * F * F))) < 1e-12)
    check("t", abs(t.value + F / (K + I)) < 1e-14)
    check("E_hf - 2 W1", abs(ehf.value - 2 * W[0] + (U + V) / 2 + K + 2 * A) < 1e-12)

    # One normalised s Gaussian exp(-a r^2): <1/r> = 2 sqrt(2a/pi), r = sqrt(pi/(8a)).
    a = 1.7
    r = ctypes.c_double()
    lib.radius_imi(ints(1), doubles(1.0), doubles(2 * math.sqrt(2 * a / math.pi)), ctypes.byref(r))
    check("radius of one Gaussian", abs(r.value - math.sqrt(math.pi / (8 * a))) < 1e-14)
    lib.radius_imi(ints(1), doubles(0.0), doubles(1.0), ctypes.byref(r))
    check("zero trace gives +infinity", r.value == math.inf)

    # A file name of 120 characters, blank-padded.
    with tempfile.TemporaryDirectory() as tmp:
        name = os.path.join(tmp, "two_site.txt")
        lib.write_lcaohf(doubles(-15.73345678, 18.234567891), fixed(name, 120))
        with open(name) as f:
            text = f.read()
        check("write_lcaohf block", text == "#\n#\n# LCAO-MO energy [eV]\n#  W1 =  -15.73346 , W2 =   18.23457\n")

    check_makesalc(lib)

    if check.failures == 0:
        print("python host: all checks passed")
    return 1 if check.failures else 0


def check_makesalc(lib):
    lib.makesalc.argtypes = [c_int_p, c_double_p]
    # C2/STO-3G: 5 functions per atom, s s' y z x; z (the 4th) is odd under
    # z -> -z.  SALC i = c (chi_i + s_i chi_i+m), SALC i+m = c (chi_i - s_i chi_i+m).
    n, m, odd, c = 10, 5, (4,), 0.7071067811865475
    want = {}
    for i in range(1, m + 1):
        s = -1.0 if i in odd else 1.0
        want.update({(i, i): c, (i, i + m): s * c, (i + m, i): c, (i + m, i + m): -s * c})
    salc = (ctypes.c_double * (n * n))(*([math.nan] * (n * n)))
    lib.makesalc(ints(n), salc)
    u = lambda i, j: salc[(i - 1) + n * (j - 1)]  # column-major, from 1
    rows = range(1, n + 1)
    check("makesalc n = 10: elements and signs",
          all(u(i, j) == want.get((i, j), 0.0) for i in rows for j in rows))
    worst = max(abs(sum(u(i, k) * u(j, k) for k in rows) - (i == j)) for i in rows for j in rows)
    check("makesalc n = 10: U U^T = 1 within 1e-15 (%g)" % worst, worst <= 1e-15)

    # No basis of 12 functions per dimer: a message and an all-zero matrix.
    n = 12
    salc = (ctypes.c_double * (n * n))(*([1.0] * (n * n)))
    text = captured_stdout(lambda: lib.makesalc(ints(n), salc))
    check("makesalc n = 12: message", text == "Should not come here in makeSALC.\n")
    check("makesalc n = 12: all zero", all(v == 0.0 for v in salc))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
