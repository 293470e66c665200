#!/usr/bin/env python3
"""Writes integrals/eri/rys_tables.inc: the piecewise polynomial fits of the
Rys quadrature nodes and weights for n = 1..13 nodes, and the asymptotic
constants of each n.

Exact rule at one X (mpmath, 60 digits): the moments F_k(X), k = 0..2n-1, of
the measure exp(-X u) u^(-1/2)/2 du on [0, 1] (F_{2n-1} from 1F1, the rest by
downward recursion) give the recurrence coefficients of its orthogonal
polynomials by Chebyshev's algorithm; the eigenvalues of the Jacobi matrix
are the nodes u_i and the squared first components of its eigenvectors,
times F_0, the weights (Golub-Welsch).

Asymptotic constants: r_i = x_i^2 and W_i for the positive roots x_i of the
Hermite polynomial H_2n with their Gauss-Hermite weights (Golub-Welsch on the
Hermite Jacobi matrix); for X -> oo the nodes tend to r_i/X and the weights
to W_i/sqrt(X).

Intervals (k from 0, u the local variable; C coefficients per polynomial):
  n = 1:      width 3 centred on 3k, u = X - 3k in [-1.5, 1.5]
  n = 2..5:   width 3, u = X - 3k in [0, 3]
  n = 6, 7:   width 5, u = X - 5k in [0, 5]
  n >= 8:     width 5 below B1, two of width 7.5, two of width 12; from B1 on
              the fit is of the difference to the asymptotic form.
Each polynomial interpolates at the C Chebyshev points of its interval; its
coefficients in powers of u are found in extended precision and rounded.
Element (c, i, k) of a table is the coefficient of u^(C-c) (c = 1 the highest
power) of node or weight i on interval k.

  python3 tools/gen_rys_tables.py > integrals/eri/rys_tables.inc
"""
import sys
from multiprocessing import Pool
import mpmath as mp

mp.mp.dps = 60

# n: (C, K, bound, B1)
SHAPE = {1: (15, 12, 34.5, None), 2: (15, 14, 42, None), 3: (15, 16, 48, None),
         4: (15, 18, 54, None), 5: (15, 19, 57, None), 6: (18, 13, 65, None),
         7: (18, 14, 70, None), 8: (18, 12, 79, 40), 9: (18, 12, 79, 40),
         10: (18, 13, 84, 45), 11: (18, 14, 89, 50), 12: (18, 15, 94, 55),
         13: (18, 16, 99, 60)}


def boys(X, mmax):
    X = mp.mpf(X)
    f = [None] * (mmax + 1)
    f[mmax] = mp.hyp1f1(mmax + mp.mpf(1) / 2, mmax + mp.mpf(3) / 2, -X) / (2 * mmax + 1)
    e = mp.exp(-X)
    for m in range(mmax - 1, -1, -1):
        f[m] = (2 * X * f[m + 1] + e) / (2 * m + 1)
    return f


def golub_welsch(a, b, mu0):
    n = len(a)
    J = mp.zeros(n, n)
    for i in range(n):
        J[i, i] = a[i]
        if i + 1 < n:
            J[i, i + 1] = J[i + 1, i] = mp.sqrt(b[i + 1])
    E, Q = mp.eigsy(J)
    return sorted([(E[i], mu0 * Q[0, i] ** 2) for i in range(n)], reverse=True)


def rys_exact(X, n):
    mu = boys(X, 2 * n - 1)
    sig_prev = [mp.mpf(0)] * (2 * n)
    sig = list(mu)
    a = [mp.mpf(0)] * n
    b = [mp.mpf(0)] * n
    a[0] = mu[1] / mu[0]
    b[0] = mu[0]
    for k in range(1, n):
        new = [mp.mpf(0)] * (2 * n)
        for l in range(k, 2 * n - k):
            new[l] = sig[l + 1] - a[k - 1] * sig[l] - b[k - 1] * sig_prev[l]
        a[k] = new[k + 1] / new[k] - sig[k] / sig[k - 1]
        b[k] = new[k] / sig[k - 1]
        sig_prev, sig = sig, new
    return golub_welsch(a, b, mu[0])


def asymptotic(n):
    m = 2 * n
    rule = golub_welsch([mp.mpf(0)] * m, [mp.sqrt(mp.pi)] + [mp.mpf(k) / 2 for k in range(1, m)],
                        mp.sqrt(mp.pi))
    return [(x * x, w) for x, w in rule if x > 0]


def intervals(n):
    """(start, local lower end, local upper end, fit the difference?) per k."""
    C, K, bound, B1 = SHAPE[n]
    out = []
    if n == 1:
        return [(3 * k, -1.5, 1.5, False) for k in range(K)]
    if n <= 5:
        return [(3 * k, 0, 3, False) for k in range(K)]
    if n <= 7:
        return [(5 * k, 0, 5, False) for k in range(K)]
    out = [(5 * k, 0, 5, False) for k in range(B1 // 5)]
    out += [(B1 + 7.5 * j, 0, 7.5, True) for j in range(2)]
    out += [(B1 + 15 + 12 * j, 0, 12, True) for j in range(2)]
    assert len(out) == K
    return out


def fit_interval(job):
    n, k = job
    C = SHAPE[n][0]
    start, lo, hi, diff = intervals(n)[k]
    asy = asymptotic(n) if diff else None
    us = [mp.mpf(lo) + (mp.mpf(hi) - lo) * (1 + mp.cos(mp.pi * (2 * j + 1) / (2 * C))) / 2
          for j in range(C)]
    rows_t, rows_w = [], []
    for u in us:
        X = mp.mpf(start) + u
        rule = rys_exact(X, n)
        if diff:
            rule = [(t - r / X, w - W / mp.sqrt(X)) for (t, w), (r, W) in zip(rule, asy)]
        rows_t.append([t for t, _ in rule])
        rows_w.append([w for _, w in rule])
    V = mp.matrix([[u ** (C - 1 - c) for c in range(C)] for u in us])
    t_coef, w_coef = [], []
    for i in range(n):
        ct = mp.lu_solve(V, mp.matrix([r[i] for r in rows_t]))
        cw = mp.lu_solve(V, mp.matrix([r[i] for r in rows_w]))
        t_coef.append([float(ct[c]) for c in range(C)])
        w_coef.append([float(cw[c]) for c in range(C)])
    return n, k, t_coef, w_coef


def main():
    jobs = [(n, k) for n in SHAPE for k in range(SHAPE[n][1])]
    jobs.sort(key=lambda j: -j[0])
    with Pool(int(sys.argv[1]) if len(sys.argv) > 1 else 4) as pool:
        results = pool.map(fit_interval, jobs, chunksize=1)
    fits = {(n, k): (t, w) for n, k, t, w in results}
    print("// Rys quadrature: piecewise polynomial fits of the nodes (t) and weights (w)")
    print("// for n = 1..13 and the asymptotic constants r_i, W_i of each n.")
    print("// Generated by tools/gen_rys_tables.py (mpmath, 60 digits; see its header for")
    print("// the method and the intervals).  Do not edit.")
    for n in SHAPE:
        C, K = SHAPE[n][0], SHAPE[n][1]
        for name, idx in (("t", 0), ("w", 1)):
            print("inline constexpr double %s%d[%d] = {" % (name, n, C * n * K))
            for k in range(K):
                print("  // interval %d" % k)
                for i in range(n):
                    print("  " + ", ".join(repr(x) for x in fits[(n, k)][idx][i]) + ",")
            print("};")
        asy = asymptotic(n)
        print("inline constexpr double r%d[%d] = {%s};" % (n, n, ", ".join(repr(float(r)) for r, _ in asy)))
        print("inline constexpr double W%d[%d] = {%s};" % (n, n, ", ".join(repr(float(w)) for _, w in asy)))


if __name__ == "__main__":
    main()
