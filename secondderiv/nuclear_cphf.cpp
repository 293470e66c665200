#include "secondderiv/nuclear_cphf.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "foundation/working_set.hpp"
#include "gradient/one_electron_derivatives.hpp"
#include "secondderiv/displaced_single_point.hpp"
#include "secondderiv/raman_polarizability.hpp"

namespace secondderiv {
namespace {

constexpr double kTolerance = 1.0e-16;  // summed squared amplitude change
constexpr int32_t kMaxIterations = 500;
constexpr double kMinGap = 1.0e-8;      // eV: smallest usable occupied-virtual gap

using Buffer = std::vector<double>;
using Directions = std::array<double, 3>;

Arr3 view3(Buffer& b, int64_t r, int64_t c) { return Arr3(b.data(), 3, r, c); }
CArr3 cview3(const Buffer& b, int64_t r, int64_t c) { return CArr3(b.data(), 3, r, c); }

// One orbital set: spin s with its AO (3,n,n) and virtual-occupied (3,v,o)
// arrays.  U is the solution, R its residual, Z = R / gap, P the search
// direction and AP its image; Gx accumulates the response Fock part of U,
// G the one of P (both AO).
struct OrbitalSet {
  int32_t s, nocc, nvir;
  int64_t n;
  Buffer Q, V, F, D, J, K, Gx, Sv, Fv, U, R, Z, P, AP, gap;

  OrbitalSet(int32_t s_, int32_t nocc_, int64_t n_)
      : s(s_), nocc(nocc_), nvir(static_cast<int32_t>(n_) - nocc_), n(n_), Q(3 * n * n), V(Q), F(Q), D(Q), J(Q),
        K(Q), Gx(Q), Sv(3 * int64_t{nvir} * nocc), Fv(Sv), U(Sv), R(Sv), Z(Sv), P(Sv), AP(Sv), gap(Sv) {}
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

// Per direction k: the sum over every set of x(k,.) y(k,.) (k fastest).
Directions dot(const std::vector<OrbitalSet>& sets, Buffer OrbitalSet::*x, Buffer OrbitalSet::*y) {
  Directions d{};
  for (const OrbitalSet& o : sets) {
    const Buffer &a = o.*x, &b = o.*y;
    for (size_t e = 0; e < a.size(); ++e) d[e % 3] += a[e] * b[e];
  }
  return d;
}

// G of every set: the response Fock part of the trial densities' J and K.
void response_part(std::vector<OrbitalSet>& sets) {
  if (sets.size() == 2) {
    OrbitalSet &a = sets[0], &b = sets[1];
    for (size_t e = 0; e < a.F.size(); ++e) {
      const double jj = a.J[e] + b.J[e];
      a.F[e] = jj - a.K[e];
      b.F[e] = jj - b.K[e];
    }
  } else {
    OrbitalSet& a = sets[0];
    for (size_t e = 0; e < a.F.size(); ++e) a.F[e] = 2.0 * a.J[e] - a.K[e];
  }
}

// One atom's solve: its orbital sets, derivative matrices and iteration state.
struct AtomSolve {
  enum class State { running, converged, failed };
  const AtomRequest& req;
  int64_t n;
  Buffer ds, dt, dv, dm;
  std::vector<OrbitalSet> sets;
  State state = State::running;
  Directions rz{};
  int32_t iterations = 0;

  AtomSolve(const AtomRequest& r, int64_t n_) : req(r), n(n_), ds(3 * n * n), dt(ds), dv(ds), dm(3 * ds.size()) {}
  CArr3 dS() const { return cview3(ds, n, n); }
};

// Orbital sets, derivative one-electron matrices and Q_s = P_s S^k P_s;
// failed when no response can be formed.
void prepare(int32_t nsets, const int32_t* nocc, const CphfSystem& sys, AtomSolve& a) {
  const int64_t n = a.n;
  zero(a.req.out);
  for (int32_t k = 0; k < nsets; ++k) {
    a.sets.emplace_back(k + 1, nocc[k], n);
    if (!formable(sys.eorb, a.sets.back())) {
      a.state = AtomSolve::State::failed;
      return;
    }
  }
  gradient::gradmtrx(a.req.iatom, sys.natom, sys.Zatom, sys.xyz, static_cast<int32_t>(n), sys.basis,
                     view3(a.ds, n, n), view3(a.dt, n, n), view3(a.dv, n, n), Arr4(a.dm.data(), 3, n, n, 3));
  for (auto& o : a.sets) projgradn(sys.rho, o.s, a.dS(), o.ao(o.Q));
}

// The J, K of every running atom's Q_s in one pass over the integrals.
void skeleton_jk(const CphfSystem& sys, std::vector<AtomSolve>& atoms) {
  std::vector<CArr3> Q;
  std::vector<Arr3> J, K;
  for (auto& a : atoms)
    if (a.state == AtomSolve::State::running)
      for (auto& o : a.sets) {
        Q.push_back(o.cao(o.Q));
        J.push_back(o.ao(o.J));
        K.push_back(o.ao(o.K));
      }
  constructjk_symmetric_slices(sys.ints, static_cast<int32_t>(Q.size()), Q.data(), J.data(), K.data());
}

// The skeleton matrices from the J, K of Q and the start of the
// conjugate-gradient solve from U = 0 (its first direction is the amplitudes
// of F = V).
void start(const CphfSystem& sys, AtomSolve& a) {
  const int64_t n = a.n;
  auto& sets = a.sets;
  if (sets.size() == 2)
    skeleton_from_jk(sets[0].cao(sets[0].J), sets[0].cao(sets[0].K), sets[1].cao(sets[1].J), sets[1].cao(sets[1].K),
                     cview3(a.dt, n, n), cview3(a.dv, n, n), a.req.dgmat, sets[0].ao(sets[0].V),
                     sets[1].ao(sets[1].V));
  else
    skeleton_from_jk_rhf(sets[0].cao(sets[0].J), sets[0].cao(sets[0].K), cview3(a.dt, n, n), cview3(a.dv, n, n),
                         a.req.dgmat, sets[0].ao(sets[0].V));
  for (auto& o : sets) {
    gradn2mo(sys.corb, o.s, a.dS(), o.nvir, o.nocc, o.vo(o.Sv));
    aofmat2mo(sys.corb, o.s, o.cao(o.V), o.nvir, o.nocc, o.vo(o.Fv));
    mouai1(sys.eorb, o.s, o.nvir, o.nocc, o.cvo(o.Fv), o.cvo(o.Sv), o.vo(o.Z));
    const CMat e = sys.eorb;
    for (int64_t i = 1; i <= o.nocc; ++i)
      for (int64_t v = 1; v <= o.nvir; ++v)
        for (int32_t k = 1; k <= 3; ++k) o.vo(o.gap)(k, v, i) = e(o.nocc + v, o.s) - e(i, o.s);
    for (size_t x = 0; x < o.Z.size(); ++x) o.R[x] = o.gap[x] * o.Z[x];
    o.P = o.Z;
  }
  a.rz = dot(sets, &OrbitalSet::R, &OrbitalSet::Z);
}

// Iteration t of every running atom: the search directions of all of them go
// through one pass over the integrals; each atom then converges, fails or
// goes on exactly as it would alone.  The equations (gap + G) U = R_0, with
// G the response Fock part in the virtual-occupied block, are symmetric and,
// for a stable state, positive definite: per direction k a conjugate-gradient
// step preconditioned by the gaps, and a direction of non-positive curvature
// is failure.  Z = R / gap is the change the plain update U <- (F_ai - e_i
// S_ai)/(e_i - e_a) would make; its summed square is the convergence test.
void iterate(int32_t t, const CphfSystem& sys, std::vector<AtomSolve>& atoms) {
  std::vector<CArr3> D;
  std::vector<Arr3> J, K;
  for (auto& a : atoms) {
    if (a.state != AtomSolve::State::running) continue;
    a.iterations = t;
    for (auto& o : a.sets) {
      mouai2ao(sys.corb, o.s, o.nvir, o.nocc, o.cvo(o.P), o.ao(o.D));
      symaddaouai(o.ao(o.D));
      D.push_back(o.cao(o.D));
      J.push_back(o.ao(o.J));
      K.push_back(o.ao(o.K));
    }
  }
  constructjk_symmetric_slices(sys.ints, static_cast<int32_t>(D.size()), D.data(), J.data(), K.data());
  for (auto& a : atoms) {
    if (a.state != AtomSolve::State::running) continue;
    response_part(a.sets);
    for (auto& o : a.sets) {
      aofmat2mo(sys.corb, o.s, o.cao(o.F), o.nvir, o.nocc, o.vo(o.Fv));
      for (size_t x = 0; x < o.P.size(); ++x) o.AP[x] = o.gap[x] * o.P[x] + o.Fv[x];
    }
    const Directions curvature = dot(a.sets, &OrbitalSet::P, &OrbitalSet::AP);
    Directions alpha{};
    bool unstable = false;
    for (int k = 0; k < 3; ++k) {
      if (a.rz[k] == 0.0) continue;  // direction k solved exactly
      unstable |= !(curvature[k] > 0.0);
      alpha[k] = a.rz[k] / curvature[k];
    }
    if (unstable) {
      a.state = AtomSolve::State::failed;
      continue;
    }
    double change = 0.0;
    for (auto& o : a.sets) {
      for (size_t x = 0; x < o.U.size(); ++x) {
        const double step = alpha[x % 3];
        o.U[x] += step * o.P[x];
        o.R[x] -= step * o.AP[x];
        o.Z[x] = o.R[x] / o.gap[x];
        change += o.Z[x] * o.Z[x];
      }
      const int64_t n = o.n;
      for (int64_t x = 0; x < 3 * n * n; ++x) o.Gx[x] += alpha[x % 3] * o.F[x];
    }
    if (change < kTolerance) {
      a.state = AtomSolve::State::converged;
      continue;
    }
    if (!std::isfinite(change) || t == kMaxIterations) {
      a.state = AtomSolve::State::failed;
      continue;
    }
    const Directions rz = dot(a.sets, &OrbitalSet::R, &OrbitalSet::Z);
    for (auto& o : a.sets)
      for (size_t x = 0; x < o.P.size(); ++x) {
        const int k = static_cast<int>(x % 3);
        o.P[x] = o.Z[x] + (a.rz[k] == 0.0 ? 0.0 : rz[k] / a.rz[k]) * o.P[x];
      }
    a.rz = rz;
  }
}

// Derivative density and energy-weighted density from the F of the solution; with the
// Raman bit also eqp = Fm - (e_p + e_q) Sm / 2 of every set, and the
// polarizability derivative from the converged amplitudes.
void finish(int32_t propmask, const CphfSystem& sys, AtomSolve& a) {
  const int64_t n = a.n, block = 3 * n * n;
  const int32_t nsets = static_cast<int32_t>(a.sets.size());
  const AtomResponse& out = a.req.out;
  const bool polarizability = raman_requested(propmask);
  Buffer Fm(block), Sm(block), Uq(block), Pm(block), Wm(block);
  std::vector<Buffer> eqp(polarizability ? nsets : 0, Buffer(block));
  for (auto& o : a.sets) {
    for (int64_t x = 0; x < block; ++x) o.F[x] = o.V[x] + o.Gx[x];
    make_fqp(sys.corb, o.s, o.cao(o.F), view3(Fm, n, n));
    make_sqp(sys.corb, o.s, a.dS(), view3(Sm, n, n));
    if (polarizability) make_eqp(sys.eorb, o.s, cview3(Fm, n, n), cview3(Sm, n, n), view3(eqp[o.s - 1], n, n));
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
  const CArr4 dm(a.dm.data(), 3, n, n, 3);
  grad_mu_ele(sys.dipint, sys.rho, dm, CArr4(out.gdmtr.data(), 3, n, n, 2), out.gmurow);
  for (int32_t k = 1; k <= 3; ++k) out.gmurow(k, k) += static_cast<double>(sys.Zatom(a.req.iatom));

  if (polarizability) {
    std::vector<NuclearAmplitudes> amplitudes;
    for (auto& o : a.sets) amplitudes.push_back({o.s, o.nocc, o.nvir, o.cvo(o.U), cview3(eqp[o.s - 1], n, n)});
    const AtomDerivatives d{a.dS(), cview3(a.dt, n, n), cview3(a.dv, n, n), dm, a.req.dgmat,
                            CArr4(out.gdmtr.data(), 3, n, n, 2)};
    polarizability_derivative(sys, a.req.raman, nsets, amplitudes.data(), d, out.galrow);
  }
}

// The iteration on one (closed shell) or two (the spins) orbital sets of
// every requested atom; fails[a] (and iterations[a], when given) per atom.
void solve(int32_t nsets, const int32_t* nocc, int32_t propmask, const CphfSystem& sys,
           std::span<const AtomRequest> requests, int32_t* fails, int32_t* iterations) {
  const int64_t n = sys.rho.extent(1);
  std::vector<AtomSolve> atoms;
  atoms.reserve(requests.size());
  for (const AtomRequest& r : requests) {
    atoms.emplace_back(r, n);
    prepare(nsets, nocc, sys, atoms.back());
  }
  skeleton_jk(sys, atoms);
  for (auto& a : atoms)
    if (a.state == AtomSolve::State::running) start(sys, a);
  const auto running = [&] {
    return std::any_of(atoms.begin(), atoms.end(), [](const AtomSolve& a) { return a.state == AtomSolve::State::running; });
  };
  for (int32_t t = 1; t <= kMaxIterations && running(); ++t) iterate(t, sys, atoms);
  for (size_t i = 0; i < atoms.size(); ++i) {
    AtomSolve& a = atoms[i];
    if (iterations) iterations[i] = a.iterations;
    fails[i] = a.state == AtomSolve::State::converged ? 0 : 1;
    if (fails[i] == 0) finish(propmask, sys, a);
  }
}

int32_t solve_one(int32_t nsets, const int32_t* nocc, int32_t iatom, int32_t propmask, const CphfSystem& sys,
                  CArr4 dgmat, const RamanFieldInputs& raman, const AtomResponse& out, int32_t* iterations) {
  const AtomRequest request{iatom, dgmat, raman, out};
  int32_t fail = 1, count = 0;
  solve(nsets, nocc, propmask, sys, {&request, 1}, &fail, &count);
  if (iterations && count > 0) *iterations = count;
  return fail;
}

}  // namespace

int32_t graddmtr_hf_cphf_uhf(int32_t iatom, int32_t propmask, const CphfSystem& sys, CArr4 dgmat,
                             const RamanFieldInputs& raman, const AtomResponse& out, int32_t* iterations) {
  const int32_t nocc[2] = {sys.nalpha, sys.nbeta};
  return solve_one(2, nocc, iatom, propmask, sys, dgmat, raman, out, iterations);
}

int32_t graddmtr_hf_cphf_rhf(int32_t iatom, int32_t propmask, const CphfSystem& sys, CArr4 dgmat,
                             const RamanFieldInputs& raman, const AtomResponse& out) {
  return solve_one(1, &sys.nalpha, iatom, propmask, sys, dgmat, raman, out, nullptr);
}

int32_t graddmtr_hf_cphf(int32_t iatom, int32_t propmask, const CphfSystem& sys, CArr4 dgmat,
                         const RamanFieldInputs& raman, const AtomResponse& out) {
  if (foundation::isrestricted(sys.rho)) return graddmtr_hf_cphf_rhf(iatom, propmask, sys, dgmat, raman, out);
  return graddmtr_hf_cphf_uhf(iatom, propmask, sys, dgmat, raman, out);
}

void graddmtr_hf_cphf_atoms(int32_t propmask, const CphfSystem& sys, std::span<const AtomRequest> atoms,
                            int32_t* fails) {
  const int32_t nocc[2] = {sys.nalpha, sys.nbeta};
  if (foundation::isrestricted(sys.rho))
    solve(1, &sys.nalpha, propmask, sys, atoms, fails, nullptr);
  else
    solve(2, nocc, propmask, sys, atoms, fails, nullptr);
}

}  // namespace secondderiv
