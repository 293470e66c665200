#include "response/field_cphf.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "scf/views.hpp"

namespace response {
namespace {

constexpr double kTolerance = 1.0e-20;  // summed squared preconditioned residual
// The same sum of the true residual, from one more build with the solution:
// rounding leaves it near kTolerance (1e-22 to 5e-21 on the test molecules),
// a solution of other equations (a build that changed, recurrences gone
// astray) lies orders of magnitude above (2e-4 for water with builds that
// double after convergence).
constexpr double kFinalTolerance = 1.0e-14;
constexpr int32_t kMaxIterations = 500;

using Buffer = std::vector<double>;
using Directions = std::array<double, 3>;

// One orbital set: spin s (1 or 2), its counts, its amplitudes U (the output
// view) and the (nvir,nocc,3) vectors of the conjugate-gradient solve: the
// right-hand side B, the gaps e_a - e_i, the residual R, Z = R / gap, the
// search direction D and its image AD, and Gv, the response Fock part of a
// trial in the orbital basis.
struct OrbitalSet {
  int32_t s, nocc, nvir;
  Arr3 U;
  Buffer B, gap, R, Z, D, AD, Gv;
  bool active() const { return nocc > 0 && nvir > 0; }
  Arr3 vo(Buffer& b) { return Arr3(b.data(), nvir, nocc, 3); }
  CArr3 cvo(const Buffer& b) const { return CArr3(b.data(), nvir, nocc, 3); }
};

void zero(double* p, int64_t len) { std::fill_n(p, len, 0.0); }

// Per direction d: the sum over every set of x(.,.,d) y(.,.,d).
Directions dot(const std::vector<OrbitalSet>& sets, Buffer OrbitalSet::*x, Buffer OrbitalSet::*y) {
  Directions r{};
  for (const OrbitalSet& o : sets) {
    const Buffer &a = o.*x, &b = o.*y;
    const size_t per = a.size() / 3;
    for (size_t e = 0; e < a.size(); ++e) r[e / per] += a[e] * b[e];
  }
  return r;
}

}  // namespace

ResponseFock stored_response_fock(const StoredIntegrals& in) {
  return [&in](int32_t nsets, const double* P, double* G) {
    const int64_t n = in.pairs.nbas, block = 3 * n * n;
    Buffer J(nsets * block), K(J.size());
    constructjk_many(in, 3 * nsets, P, J.data(), K.data());
    for (int64_t e = 0; e < block; ++e) {
      if (nsets == 2) {
        const double jj = J[e] + J[block + e];
        G[e] = jj - K[e];
        G[block + e] = jj - K[block + e];
      } else {
        G[e] = 2.0 * J[e] - K[e];
      }
    }
  };
}

ResponseFock direct_response_fock(const scf::DirectIntegrals& in, double drctcut) {
  return [&in, drctcut](int32_t nsets, const double* P, double* G) {
    // The potential of the spin pair (P_1,d, P_2,d), or (P_1,d, P_1,d) for
    // one set, is J[P_a + P_b] - K[P_s] per spin.  The build screens against
    // an absolute cut, so the pair is scaled to a largest element of 1 and
    // the potential back: the late trial densities of the solve are small,
    // and each needs the build's accuracy relative to its own size.
    const int64_t n = in.pairs.nbas, nn = n * n, block = 3 * nn;
    Buffer rho(2 * nn), V(2 * nn);
    const Buffer zero(2 * nn, 0.0);
    for (int32_t d = 0; d < 3; ++d) {
      for (int32_t s = 0; s < 2; ++s)
        std::copy_n(P + (nsets == 2 ? s : 0) * block + d * nn, nn, rho.data() + s * nn);
      double scale = 0.0;
      for (double x : rho) scale = std::max(scale, std::fabs(x));
      std::fill(V.begin(), V.end(), 0.0);
      if (scale > 0.0) {
        for (double& x : rho) x /= scale;
        scf::updatedrctxch(in, drctcut, CArr3(zero.data(), n, n, 2), CArr3(rho.data(), n, n, 2), 1.0,
                           Arr3(V.data(), n, n, 2));
      }
      for (int32_t k = 0; k < nsets; ++k)
        for (int64_t e = 0; e < nn; ++e) G[k * block + d * nn + e] = scale * V[k * nn + e];
    }
  };
}

int32_t field_cphf(int32_t nsets, const int32_t* nocc, const StoredIntegrals& in, CArr3 dipint, CMat eorb,
                   CArr3 corb, Arr3* U, Arr4 dpdf, Arr4 epq, Arr3 ep, int32_t* iterations) {
  return field_cphf(nsets, nocc, stored_response_fock(in), dipint, eorb, corb, U, dpdf, epq, ep, iterations);
}

int32_t field_cphf(int32_t nsets, const int32_t* nocc, const ResponseFock& fock, CArr3 dipint, CMat eorb,
                   CArr3 corb, Arr3* U, Arr4 dpdf, Arr4 epq, Arr3 ep, int32_t* iterations) {
  const int64_t n = corb.extent(1), nn = n * n, block = 3 * nn;
  zero(dpdf.data(), dpdf.size());
  zero(epq.data(), epq.size());
  zero(ep.data(), ep.size());
  std::vector<OrbitalSet> sets;
  for (int32_t k = 0; k < nsets; ++k) {
    const int32_t nv = static_cast<int32_t>(n) - nocc[k];
    const Buffer vo(std::max<int64_t>(3 * int64_t{nv} * nocc[k], 0));
    sets.push_back({k + 1, nocc[k], nv, U[k], vo, vo, vo, vo, vo, vo, vo});
    zero(U[k].data(), U[k].size());
  }
  // AO arrays of all sets, set after set, three directions each: the trial
  // densities P and their response Fock part G.
  Buffer P(nsets * block, 0.0), G(P);
  const auto view = [&](Buffer& a, int32_t k) { return Arr3(a.data() + k * block, n, n, 3); };
  const auto cview = [&](const Buffer& a, int32_t k) { return CArr3(a.data() + k * block, n, n, 3); };
  const auto density = [&](const OrbitalSet& o, const Buffer& amplitudes, int32_t k) {
    mokpp2ao(corb, o.s, o.active() ? o.nvir : 0, o.nocc, o.cvo(amplitudes), view(P, k));
    symaddaokpp(view(P, k));
  };

  // Right-hand side -C_vir^T dipint C_occ; the solve starts from U = 0.
  for (auto& o : sets) {
    if (!o.active()) continue;
    aowmat2mo(corb, o.s, dipint, o.nvir, o.nocc, o.vo(o.B));
    for (int32_t d = 1; d <= 3; ++d)
      for (int32_t i = 1; i <= o.nocc; ++i)
        for (int32_t a = 1; a <= o.nvir; ++a) {
          o.vo(o.gap)(a, i, d) = eorb(o.nocc + a, o.s) - eorb(i, o.s);
          o.vo(o.B)(a, i, d) = -o.vo(o.B)(a, i, d);
        }
    o.R = o.B;
    for (size_t x = 0; x < o.R.size(); ++x) o.Z[x] = o.R[x] / o.gap[x];
    o.D = o.Z;
  }
  Directions rz = dot(sets, &OrbitalSet::R, &OrbitalSet::Z);

  bool converged = false;
  for (int32_t t = 1; t <= kMaxIterations; ++t) {
    if (iterations) *iterations = t;
    for (int32_t k = 0; k < nsets; ++k) density(sets[k], sets[k].D, k);
    fock(nsets, P.data(), G.data());
    for (int32_t k = 0; k < nsets; ++k) {
      OrbitalSet& o = sets[k];
      if (!o.active()) continue;
      aowmat2mo(corb, o.s, cview(G, k), o.nvir, o.nocc, o.vo(o.Gv));
      for (size_t x = 0; x < o.D.size(); ++x) o.AD[x] = o.gap[x] * o.D[x] + o.Gv[x];
    }
    const Directions curvature = dot(sets, &OrbitalSet::D, &OrbitalSet::AD);
    // A negative curvature (a saddle-point state) is an ordinary step: the
    // equations stay linear, and their solution is that state's response.
    // Only a zero or non-finite curvature breaks the iteration down.
    Directions step{};
    bool breakdown = false;
    for (int d = 0; d < 3; ++d) {
      if (rz[d] == 0.0) continue;  // direction d solved exactly
      breakdown |= curvature[d] == 0.0 || !std::isfinite(curvature[d]);
      step[d] = rz[d] / curvature[d];
    }
    if (breakdown) break;
    double change = 0.0;
    for (int32_t k = 0; k < nsets; ++k) {
      OrbitalSet& o = sets[k];
      const size_t per = o.D.size() / 3;
      for (size_t x = 0; x < o.D.size(); ++x) {
        const double a = step[x / per];
        o.U.data()[x] += a * o.D[x];
        o.R[x] -= a * o.AD[x];
        o.Z[x] = o.R[x] / o.gap[x];
        change += o.Z[x] * o.Z[x];
      }
    }
    if (change < kTolerance) {
      converged = true;
      break;
    }
    if (!std::isfinite(change)) break;
    const Directions next = dot(sets, &OrbitalSet::R, &OrbitalSet::Z);
    for (auto& o : sets) {
      const size_t per = o.D.size() / 3;
      for (size_t x = 0; x < o.D.size(); ++x) {
        const int d = static_cast<int>(x / per);
        o.D[x] = o.Z[x] + (rz[d] == 0.0 ? 0.0 : next[d] / rz[d]) * o.D[x];
      }
    }
    rz = next;
  }

  // The recurrences' residual is checked against the true equations: the
  // response Fock part of U itself, from one more build, gives
  // R = B - gap U - G[U], which must be as small.
  const auto true_residual = [&]() {
    for (int32_t k = 0; k < nsets; ++k) {
      const Arr3& U = sets[k].U;
      density(sets[k], Buffer(U.data(), U.data() + U.size()), k);
    }
    fock(nsets, P.data(), G.data());
    double sum = 0.0;
    for (int32_t k = 0; k < nsets; ++k) {
      OrbitalSet& o = sets[k];
      if (!o.active()) continue;
      aowmat2mo(corb, o.s, cview(G, k), o.nvir, o.nocc, o.vo(o.Gv));
      for (size_t x = 0; x < o.B.size(); ++x) {
        const double z = (o.B[x] - o.gap[x] * o.U.data()[x] - o.Gv[x]) / o.gap[x];
        sum += z * z;
      }
    }
    return sum;
  };
  if (!converged || !(true_residual() < kFinalTolerance)) {
    for (auto& o : sets) zero(o.U.data(), o.U.size());
    return 1;
  }
  // P and G now hold the density and response Fock part of U.
  Buffer W(block), E(block);
  const Arr3 w(W.data(), n, n, 3), e(E.data(), n, n, 3);
  for (int32_t k = 0; k < nsets; ++k) {
    const OrbitalSet& o = sets[k];
    for (int64_t x = 0; x < block; ++x) W[x] = dipint.data()[x] + G[k * block + x];
    make_wpq(corb, o.s, scf::as_const(w), e);
    // One set (closed shell) fills both spin slots.
    for (int32_t spin = (nsets == 1 ? 1 : k + 1); spin <= (nsets == 1 ? 2 : k + 1); ++spin)
      for (int32_t d = 1; d <= 3; ++d) {
        std::copy_n(P.data() + k * block + (d - 1) * nn, nn, dpdf.ptr(1, 1, spin, d));
        std::copy_n(E.data() + (d - 1) * nn, nn, epq.ptr(1, 1, spin, d));
        for (int64_t p = 1; p <= n; ++p) ep(p, spin, d) = e(p, p, d);
      }
  }
  return 0;
}

int32_t dervdmtr_cphf_rhf(int32_t nocc, const StoredIntegrals& in, CArr3 dipint, CMat eorb, CArr3 corb, Arr3 U,
                          Arr4 dpdf, Arr4 epq, Arr3 ep) {
  return dervdmtr_cphf_rhf(nocc, stored_response_fock(in), dipint, eorb, corb, U, dpdf, epq, ep);
}

int32_t dervdmtr_cphf_rhf(int32_t nocc, const ResponseFock& fock, CArr3 dipint, CMat eorb, CArr3 corb, Arr3 U,
                          Arr4 dpdf, Arr4 epq, Arr3 ep) {
  return field_cphf(1, &nocc, fock, dipint, eorb, corb, &U, dpdf, epq, ep);
}

int32_t dervdmtr_hf_cphf(int32_t nalpha, int32_t nbeta, const StoredIntegrals& in, CArr3 dipint, CMat eorb,
                         CArr3 corb, const FieldResponse& out) {
  return dervdmtr_hf_cphf(nalpha, nbeta, stored_response_fock(in), dipint, eorb, corb, out);
}

int32_t dervdmtr_hf_cphf(int32_t nalpha, int32_t nbeta, const ResponseFock& fock, CArr3 dipint, CMat eorb,
                         CArr3 corb, const FieldResponse& out) {
  // The closed-shell iteration writes spin 1's amplitudes and orbital-basis
  // matrices into both spins' slots, which only the same orbitals in both
  // spins read alike: beta orbitals of other signs (a host's own
  // unrestricted run of a closed shell) took alpha's and gave Raman
  // activities several times too large.
  const int64_t nn = corb.extent(1) * corb.extent(1);
  if (nalpha == nbeta && std::equal(corb.data(), corb.data() + nn, corb.data() + nn)) {
    const int32_t fail = dervdmtr_cphf_rhf(nalpha, fock, dipint, eorb, corb, out.Ua, out.dpdf, out.epq, out.ep);
    std::copy_n(out.Ua.data(), out.Ua.size(), out.Ub.data());
    return fail;
  }
  const int32_t nocc[2] = {nalpha, nbeta};
  Arr3 U[2] = {out.Ua, out.Ub};
  return field_cphf(2, nocc, fock, dipint, eorb, corb, U, out.dpdf, out.epq, out.ep);
}

}  // namespace response
