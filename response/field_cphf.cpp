#include "response/field_cphf.hpp"

#include <algorithm>
#include <vector>

#include "foundation/working_set.hpp"
#include "scf/views.hpp"

namespace response {
namespace {

constexpr double kMix = 0.8;           // share of the new amplitudes in each update
constexpr double kTolerance = 1.0e-12; // summed squared amplitude change
constexpr double kDiverge = 1.01;      // residual growth counted as divergence ...
constexpr int32_t kWatchFrom = 11;     // ... from this iteration on
constexpr int32_t kMaxIterations = 500;

// One orbital set: spin s (1 or 2), its counts and its amplitude buffers.
struct OrbitalSet {
  int32_t s, nocc, nvir;
  Arr3 U;
  std::vector<double> Uold, R;
  bool active() const { return nocc > 0 && nvir > 0; }
  CArr3 old() const { return CArr3(Uold.data(), nvir, nocc, 3); }
  Arr3 block() { return Arr3(R.data(), nvir, nocc, 3); }
};

void zero(double* p, int64_t len) { std::fill_n(p, len, 0.0); }

}  // namespace

int32_t field_cphf(int32_t nsets, const int32_t* nocc, const StoredIntegrals& in, CArr3 dipint, CMat eorb,
                   CArr3 corb, Arr3* U, Arr4 dpdf, Arr4 epq, Arr3 ep, int32_t* iterations) {
  const int64_t n = corb.extent(1), nn = n * n, block = 3 * nn;
  zero(dpdf.data(), dpdf.size());
  zero(epq.data(), epq.size());
  zero(ep.data(), ep.size());
  std::vector<OrbitalSet> sets;
  for (int32_t k = 0; k < nsets; ++k) {
    const int32_t nv = static_cast<int32_t>(n) - nocc[k];
    sets.push_back({k + 1, nocc[k], nv, U[k], std::vector<double>(std::max<int64_t>(3 * int64_t{nv} * nocc[k], 0)),
                    std::vector<double>(std::max<int64_t>(3 * int64_t{nv} * nocc[k], 0))});
    zero(U[k].data(), U[k].size());
  }
  // P, J, K and W of all sets, set after set, three directions each.
  std::vector<double> P(nsets * block, 0.0), J(P), K(P), W(P);
  const auto view = [&](std::vector<double>& a, int32_t k) { return Arr3(a.data() + k * block, n, n, 3); };
  const auto cview = [&](const std::vector<double>& a, int32_t k) { return CArr3(a.data() + k * block, n, n, 3); };
  const auto fock_derivative = [&] {
    if (nsets == 2)
      makeaowmat(dipint, cview(J, 0), cview(K, 0), cview(J, 1), cview(K, 1), view(W, 0), view(W, 1));
    else
      makeaowmat_rhf(dipint, cview(J, 0), cview(K, 0), view(W, 0));
  };
  const auto occupied_virtual = [&] {
    for (int32_t k = 0; k < nsets; ++k)
      if (sets[k].active()) aowmat2mo(corb, sets[k].s, cview(W, k), sets[k].nvir, sets[k].nocc, sets[k].block());
  };

  fock_derivative();  // J = K = 0: W = dipint
  occupied_virtual();
  for (auto& o : sets)
    if (o.active()) {
      makemokpp(eorb, o.s, o.nvir, o.nocc, CArr3(o.R.data(), o.nvir, o.nocc, 3), o.U);
      std::copy_n(o.U.data(), o.U.size(), o.Uold.data());
    }

  bool converged = false;
  double previous = 1.0e10;
  for (int32_t t = 1; t <= kMaxIterations; ++t) {
    if (iterations) *iterations = t;
    for (int32_t k = 0; k < nsets; ++k) {
      const OrbitalSet& o = sets[k];
      mokpp2ao(corb, o.s, o.active() ? o.nvir : 0, o.nocc, o.old(), view(P, k));
      symaddaokpp(view(P, k));
    }
    constructjk_many(in, 3 * nsets, P.data(), J.data(), K.data());
    fock_derivative();
    occupied_virtual();
    double r = 0.0;
    for (auto& o : sets)
      if (o.active()) {
        umokpp(eorb, o.s, o.nvir, o.nocc, CArr3(o.R.data(), o.nvir, o.nocc, 3), o.old(), kMix, o.U);
        r += sqdf_rhf(o.old(), scf::as_const(o.U));
      }
    if (r < kTolerance) {
      converged = true;
      break;
    }
    if (t >= kWatchFrom && r > kDiverge * previous) break;
    for (auto& o : sets) std::copy_n(o.U.data(), o.U.size(), o.Uold.data());
    previous = r;
  }

  if (!converged) {
    for (auto& o : sets) zero(o.U.data(), o.U.size());
    return 1;
  }
  std::vector<double> E(block);
  const Arr3 e(E.data(), n, n, 3);
  for (int32_t k = 0; k < nsets; ++k) {
    make_wpq(corb, sets[k].s, cview(W, k), e);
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
  return field_cphf(1, &nocc, in, dipint, eorb, corb, &U, dpdf, epq, ep);
}

int32_t dervdmtr_hf_cphf(int32_t nalpha, int32_t nbeta, const StoredIntegrals& in, CArr3 dipint, CMat eorb,
                         CArr3 corb, const FieldResponse& out) {
  if (foundation::isrestricted2(nalpha, nbeta, corb)) {
    const int32_t fail = dervdmtr_cphf_rhf(nalpha, in, dipint, eorb, corb, out.Ua, out.dpdf, out.epq, out.ep);
    std::copy_n(out.Ua.data(), out.Ua.size(), out.Ub.data());
    return fail;
  }
  const int32_t nocc[2] = {nalpha, nbeta};
  Arr3 U[2] = {out.Ua, out.Ub};
  return field_cphf(2, nocc, in, dipint, eorb, corb, U, out.dpdf, out.epq, out.ep);
}

}  // namespace response
