#!/usr/bin/env python3
"""Reference values of the Boys function F_m(T) = int_0^1 t^(2m) exp(-T t^2) dt
for the tests, computed with mpmath at 50 digits through the lower incomplete
gamma function, F_m(T) = gamma(m + 1/2, T) / (2 T^(m + 1/2)).

Writes tests/data/boys_reference.txt: one line "T m F_m(T)" per value, T and
F in shortest round-trip decimal form of the double.  Run from the repository
root:  python3 tools/make_boys_reference.py
"""
import mpmath

mpmath.mp.dps = 50

ARGUMENTS = [0.0, 1e-12, 1e-10, 1e-8, 1e-6, 1e-4, 0.01, 0.05, 0.1, 0.2, 0.3, 0.45,
             0.5, 0.69, 0.7, 0.71, 0.75, 0.9, 1.0, 1.2, 1.49, 1.5, 1.51, 1.75, 2.0,
             2.5, 3.0, 4.0, 5.0, 6.5, 7.5, 10.0, 12.5, 15.0, 17.3, 20.0, 25.0, 30.0,
             35.0, 40.0, 50.0, 60.0, 75.0, 90.0, 100.0]
ORDERS = range(16)


def boys(m, T):
    T = mpmath.mpf(T)
    if T == 0:
        return mpmath.mpf(1) / (2 * m + 1)
    a = m + mpmath.mpf(1) / 2
    return mpmath.gammainc(a, 0, T) / (2 * T ** a)


def main():
    with open("tests/data/boys_reference.txt", "w") as out:
        out.write("# T m F_m(T); mpmath 50 digits, tools/make_boys_reference.py\n")
        for T in ARGUMENTS:
            for m in ORDERS:
                out.write(f"{T!r} {m} {float(boys(m, T))!r}\n")


if __name__ == "__main__":
    main()
