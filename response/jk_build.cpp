#include "response/jk_build.hpp"

#include <algorithm>
#include <vector>

#include "scf/stored_walk.hpp"

namespace response {

namespace {

// The two functions (p >= q) of every kept pair position 1..NofPair.
// Accumulators of one thread with the k matrices interleaved: element (i,j)
// of matrix c at ((i-1) + n (j-1)) k + c, so that one integral updates k
// consecutive values per target.
struct Sums {
  int64_t n, k;
  std::vector<double> j, x;  // j: only J(p,q) and J(r,t) of each integral; symmetrised at the end
  Sums(int64_t n_, int64_t k_) : n(n_), k(k_), j(n_ * n_ * k_, 0.0), x(n_ * n_ * k_, 0.0) {}
  int64_t at(int64_t a, int64_t b) const { return ((a - 1) + n * (b - 1)) * k; }

  // The integral g = (pq|rt) of two kept pairs, each unordered pair of pairs
  // visited once; the weight restores the eight index orderings.
  void apply(const double* d, const double* s, int64_t p, int64_t q, int64_t r, int64_t t, bool same, double g) {
    double w = 1.0;
    if (p == q) w *= 0.5;
    if (r == t) w *= 0.5;
    if (same) w *= 0.5;
    const double u = w * g;
    // Coulomb: J(p,q) += u (D + D^T)(r,t) and J(r,t) += u (D + D^T)(p,q); the
    // mirrored elements come from the final symmetrisation.
    double* jpq = j.data() + at(p, q);
    double* jrt = j.data() + at(r, t);
    const double* spq = s + at(p, q);
    const double* srt = s + at(r, t);
#pragma omp simd
    for (int64_t c = 0; c < k; ++c) {
      jpq[c] += u * srt[c];
      jrt[c] += u * spq[c];
    }
    // Exchange: the eight (mu la|nu si) orderings of the integral.
    const auto update = [&](int64_t mu, int64_t nu, int64_t la, int64_t si) {
      double* out = x.data() + at(mu, nu);
      const double* in = d + at(la, si);
#pragma omp simd
      for (int64_t c = 0; c < k; ++c) out[c] += u * in[c];
    };
    update(r, p, t, q);
    update(r, q, t, p);
    update(t, p, r, q);
    update(t, q, r, p);
    update(p, r, q, t);
    update(q, r, p, t);
    update(p, t, q, r);
    update(q, t, p, r);
  }

  void merge_into(Sums& total) const {
    for (size_t i = 0; i < j.size(); ++i) total.j[i] += j[i];
    for (size_t i = 0; i < x.size(); ++i) total.x[i] += x[i];
  }
};

}  // namespace

void constructjk_many(const StoredIntegrals& in, int64_t k, const double* D, double* J, double* K) {
  const int64_t n = in.pairs.nbas;
  if (k < 1 || n < 1) return;
  // D interleaved, and D + D^T for the Coulomb part.
  std::vector<double> d(n * n * k), s(n * n * k);
  for (int64_t c = 0; c < k; ++c)
    for (int64_t b = 0; b < n; ++b)
      for (int64_t a = 0; a < n; ++a) {
        const double dab = D[c * n * n + a + n * b], dba = D[c * n * n + b + n * a];
        d[(a + n * b) * k + c] = dab;
        s[(a + n * b) * k + c] = dab + dba;
      }
  Sums total(n, k);
  scf::detail::walk_stored_integrals(
      in, [&] { return Sums(n, k); },
      [&](Sums& mine, int64_t A, int64_t B, int64_t C, int64_t E, bool same, double g) {
        mine.apply(d.data(), s.data(), A, B, C, E, same, g);
      },
      [&](const Sums& mine) { mine.merge_into(total); });

  for (int64_t c = 0; c < k; ++c)
    for (int64_t b = 1; b <= n; ++b)
      for (int64_t a = 1; a <= n; ++a) {
        const int64_t o = c * n * n + (a - 1) + n * (b - 1);
        J[o] = total.j[total.at(a, b) + c] + total.j[total.at(b, a) + c];
        K[o] = total.x[total.at(a, b) + c];
      }
}

}  // namespace response
