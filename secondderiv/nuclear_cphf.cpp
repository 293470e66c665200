#include "secondderiv/nuclear_cphf.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/working_set.hpp"
#include "gradient/one_electron_derivatives.hpp"
#include "secondderiv/displaced_single_point.hpp"

namespace secondderiv {
namespace {

constexpr double kMix = 0.5;            // share of the new amplitudes in each update
constexpr double kTolerance = 1.0e-12;  // summed squared amplitude change
constexpr double kDiverge = 1.01;       // residual growth counted as divergence ...
constexpr int32_t kWatchFrom = 11;      // ... from this iteration on
constexpr int32_t kMaxIterations = 500;
constexpr double kMinGap = 1.0e-8;      // eV: smallest usable occupied-virtual gap

using Buffer = std::vector<double>;

Arr3 view3(Buffer& b, int64_t r, int64_t c) { return Arr3(b.data(), 3, r, c); }
CArr3 cview3(const Buffer& b, int64_t r, int64_t c) { return CArr3(b.data(), 3, r, c); }

// One orbital set: spin s with its AO (3,n,n) and virtual-occupied (3,v,o) arrays.
struct OrbitalSet {
  int32_t s, nocc, nvir;
  int64_t n;
  Buffer Q, V, F, D, J, K, Sv, Fv, U, Uold;

  OrbitalSet(int32_t s_, int32_t nocc_, int64_t n_)
      : s(s_), nocc(nocc_), nvir(static_cast<int32_t>(n_) - nocc_), n(n_), Q(3 * n * n), V(Q), F(Q), D(Q), J(Q),
        K(Q), Sv(3 * int64_t{nvir} * nocc), Fv(Sv), U(Sv), Uold(Sv) {}
  Arr3 ao(Buffer& b) { return view3(b, n, n); }
  CArr3 cao(const Buffer& b) const { return cview3(b, n, n); }
  Arr3 vo(Buffer& b) { return view3(b, nvir, nocc); }
  CArr3 cvo(const Buffer& b) const { return cview3(b, nvir, nocc); }
};

// A response exists when the spin has virtual orbitals and no occupied
// orbital is degenerate with a virtual one.
bool formable(CMat eorb, const OrbitalSet& o) {
  if (o.nvir <= 0) return false;
  for (int64_t i = 1; i <= o.nocc; ++i)
    for (int64_t a = o.nocc + 1; a <= o.n; ++a)
      if (!(std::abs(eorb(a, o.s) - eorb(i, o.s)) >= kMinGap)) return false;
  return true;
}

void zero(const AtomResponse& out) {
  for (double* p : {out.gdmtr.data(), out.gwmtr.data()}) std::fill_n(p, out.gdmtr.size(), 0.0);
  std::fill_n(out.gmurow.data(), 9, 0.0);
  std::fill_n(out.galrow.data(), 27, 0.0);
}

// F of every set from V and the J, K of the trial densities.
void response_fock(std::vector<OrbitalSet>& sets) {
  if (sets.size() == 2) {
    OrbitalSet &a = sets[0], &b = sets[1];
    make_aofmat(a.cao(a.V), b.cao(b.V), a.cao(a.J), a.cao(a.K), b.cao(b.J), b.cao(b.K), a.ao(a.F), b.ao(b.F));
  } else {
    OrbitalSet& a = sets[0];
    make_aofmat_rhf(a.cao(a.V), a.cao(a.J), a.cao(a.K), a.ao(a.F));
  }
}

// The iteration on one (closed shell) or two (the spins) orbital sets.
int32_t solve(int32_t nsets, const int32_t* nocc, int32_t iatom, const CphfSystem& sys, CArr4 dgmat,
              const AtomResponse& out, int32_t* iterations) {
  const int64_t n = sys.rho.extent(1), block = 3 * n * n;
  zero(out);
  std::vector<OrbitalSet> sets;
  for (int32_t k = 0; k < nsets; ++k) {
    sets.emplace_back(k + 1, nocc[k], n);
    if (!formable(sys.eorb, sets.back())) return 1;
  }

  Buffer ds(block), dt(block), dv(block), dm(3 * block);
  gradient::gradmtrx(iatom, sys.natom, sys.Zatom, sys.xyz, static_cast<int32_t>(n), sys.basis, view3(ds, n, n),
                     view3(dt, n, n), view3(dv, n, n), Arr4(dm.data(), 3, n, n, 3));
  const CArr3 dS = cview3(ds, n, n);

  // Skeleton matrices, then the start amplitudes from F = V.
  for (auto& o : sets) projgradn(sys.rho, o.s, dS, o.ao(o.Q));
  if (nsets == 2)
    make_aovmat(sys.ints, sets[0].cao(sets[0].Q), sets[1].cao(sets[1].Q), cview3(dt, n, n), cview3(dv, n, n),
                dgmat, sets[0].ao(sets[0].V), sets[1].ao(sets[1].V));
  else
    make_aovmat_rhf(sys.ints, sets[0].cao(sets[0].Q), cview3(dt, n, n), cview3(dv, n, n), dgmat,
                    sets[0].ao(sets[0].V));
  for (auto& o : sets) {
    gradn2mo(sys.corb, o.s, dS, o.nvir, o.nocc, o.vo(o.Sv));
    o.F = o.V;
    aofmat2mo(sys.corb, o.s, o.cao(o.F), o.nvir, o.nocc, o.vo(o.Fv));
    mouai1(sys.eorb, o.s, o.nvir, o.nocc, o.cvo(o.Fv), o.cvo(o.Sv), o.vo(o.U));
    o.Uold = o.U;
  }

  std::vector<CArr3> D;
  std::vector<Arr3> J, K;
  for (auto& o : sets) {
    D.push_back(o.cao(o.D));
    J.push_back(o.ao(o.J));
    K.push_back(o.ao(o.K));
  }
  bool converged = false;
  double previous = 1.0e10;
  for (int32_t t = 1; t <= kMaxIterations; ++t) {
    if (iterations) *iterations = t;
    for (auto& o : sets) {
      mouai2ao(sys.corb, o.s, o.nvir, o.nocc, o.cvo(o.Uold), o.ao(o.D));
      symaddaouai(o.ao(o.D));
    }
    constructjk_slices(sys.ints, nsets, D.data(), J.data(), K.data());
    response_fock(sets);
    double r = 0.0;
    for (auto& o : sets) {
      aofmat2mo(sys.corb, o.s, o.cao(o.F), o.nvir, o.nocc, o.vo(o.Fv));
      update_mouai(sys.eorb, o.s, o.nvir, o.nocc, o.cvo(o.Fv), o.cvo(o.Sv), o.cvo(o.Uold), kMix, o.vo(o.U));
      r += sqrdiff_rhf(o.cvo(o.Uold), o.cvo(o.U));
    }
    if (r < kTolerance) {
      converged = true;
      break;
    }
    if (t >= kWatchFrom && r > kDiverge * previous) break;
    for (auto& o : sets) o.Uold = o.U;
    previous = r;
  }
  if (!converged) return 1;

  // Derivative density and energy-weighted density from the last F.
  Buffer Fm(block), Sm(block), Uq(block), Pm(block), Wm(block);
  for (auto& o : sets) {
    make_fqp(sys.corb, o.s, o.cao(o.F), view3(Fm, n, n));
    make_sqp(sys.corb, o.s, dS, view3(Sm, n, n));
    make_uqp(sys.eorb, o.s, cview3(Fm, n, n), cview3(Sm, n, n), view3(Uq, n, n));
    make_pqp(o.nocc, cview3(Sm, n, n), cview3(Uq, n, n), view3(Pm, n, n));
    make_wqp(o.nocc, sys.eorb, o.s, cview3(Fm, n, n), cview3(Sm, n, n), cview3(Uq, n, n), view3(Wm, n, n));
    mo2ao(sys.corb, o.s, cview3(Pm, n, n), Arr3(out.gdmtr.ptr(1, 1, 1, o.s), 3, n, n));
    mo2ao(sys.corb, o.s, cview3(Wm, n, n), Arr3(out.gwmtr.ptr(1, 1, 1, o.s), 3, n, n));
  }
  if (nsets == 1) {
    std::copy_n(out.gdmtr.data(), block, out.gdmtr.ptr(1, 1, 1, 2));
    std::copy_n(out.gwmtr.data(), block, out.gwmtr.ptr(1, 1, 1, 2));
  }
  grad_mu_ele(sys.dipint, sys.rho, CArr4(dm.data(), 3, n, n, 3), CArr4(out.gdmtr.data(), 3, n, n, 2), out.gmurow);
  for (int32_t k = 1; k <= 3; ++k) out.gmurow(k, k) += static_cast<double>(sys.Zatom(iatom));
  return 0;
}

}  // namespace

int32_t graddmtr_hf_cphf_uhf(int32_t iatom, int32_t propmask, const CphfSystem& sys, CArr4 dgmat,
                             const RamanFieldInputs& raman, const AtomResponse& out, int32_t* iterations) {
  (void)raman;  // read by the Raman terms only
  refuse_raman(propmask);
  const int32_t nocc[2] = {sys.nalpha, sys.nbeta};
  return solve(2, nocc, iatom, sys, dgmat, out, iterations);
}

int32_t graddmtr_hf_cphf_rhf(int32_t iatom, int32_t propmask, const CphfSystem& sys, CArr4 dgmat,
                             const RamanFieldInputs& raman, const AtomResponse& out) {
  (void)raman;
  refuse_raman(propmask);
  return solve(1, &sys.nalpha, iatom, sys, dgmat, out, nullptr);
}

int32_t graddmtr_hf_cphf(int32_t iatom, int32_t propmask, const CphfSystem& sys, CArr4 dgmat,
                         const RamanFieldInputs& raman, const AtomResponse& out) {
  if (foundation::isrestricted(sys.rho)) return graddmtr_hf_cphf_rhf(iatom, propmask, sys, dgmat, raman, out);
  return graddmtr_hf_cphf_uhf(iatom, propmask, sys, dgmat, raman, out);
}

}  // namespace secondderiv
