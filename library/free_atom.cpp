// The free-atom density profile and the 4s/5s occupancy.
#include "library/free_atom.hpp"

#include <vector>

#include "foundation/host_arguments.hpp"
#include "foundation/stop.hpp"
#include "foundation/teams.hpp"
#include "integrals/gaussians_at_points.hpp"
#include "library/library.h"
#include "scf/density_update.hpp"
#include "scf/fock_solve.hpp"

namespace library {

// Two analyses of a single-atom SCF result, each a C entry point that wraps raw column-major
// pointers in views and forwards to a namespace function of the same name. The density half
// evaluates the basis functions at each point of the x axis and contracts them with each spin's P.
// The occupancy half solves each spin's Fock problem again, locates the outer s level among the
// orbitals and compares it with the electron count taken from P and S. The two halves share no
// state.
void plot_atom(CMat xyz, const integrals::BasisView& b, CArr3 P, CVec x, Mat out) {
  const int64_t n = P.extent(1);
  const int64_t npts = x.extent(1);
#pragma omp parallel num_threads(foundation::team(foundation::kTeam))
  {
    // Each thread owns its buffer, since u is rewritten for every point.
    std::vector<double> u_(n, 0.0);
    foundation::Vec u(u_.data(), n);
#pragma omp for schedule(static)
    for (int64_t i = 1; i <= npts; ++i) {
      const double r[3] = {x(i), 0.0, 0.0};
      for (int64_t J = 1; J <= b.nshell; ++J) {
        const double* A = xyz.ptr(1, b.sh2a(J));
        for (int32_t j = 1; j <= b.shltyp(J); ++j) {
          double value = 0.0;
          for (int32_t k = 1; k <= b.kcntr(J); ++k)
            value += b.ccoef(k, j, J) * integrals::pgf(b.lmsh(1, j, J), b.lmsh(2, j, J), b.expnt(k, J), A, r);
          u(b.tp2pp(j, J)) = value;
        }
      }
      double rho[2];
      for (int s = 1; s <= 2; ++s) {
        double sum = 0.0;
        for (int64_t nu = 1; nu <= n; ++nu) {
          // Only the upper triangle of P is read, so P must be symmetric; for n = 2 the sum is
          // u1²P11 + u2²P22 + 2u1u2P12.
          double row = 0.0;
          for (int64_t mu = 1; mu < nu; ++mu) row += u(mu) * P(mu, nu, s);
          sum += u(nu) * (u(nu) * P(nu, nu, s) + 2.0 * row);
        }
        rho[s - 1] = sum;
      }
      out(i, 1) = rho[1] + rho[0];
      out(i, 2) = rho[0];
      out(i, 3) = rho[1];
    }
  }
}

namespace {

using FinderFn = int32_t (*)(int64_t, CMat, CMat);

// The 4s and 5s finders of a fifth-period metal for its basis set.
struct FifthRowFinders {
  const char* basname;
  FinderFn find4s, find5s;
};
// A fifth-period basis needs a row here, or occupancy stops; the 3-21G variants differ only in
// their 5s finder.
constexpr FifthRowFinders kFifthRow[] = {
    {"STO-3G", scf::find4s_sto3g, scf::find5s_sto3g},
    {"3-21G", scf::find4s_631g, scf::find5s_321g},
    {"3-21GC", scf::find4s_631g, scf::find5s_321gc},
};

}  // namespace

void occupancy(foundation::CField basname, int32_t z, CMat S, CMat h1, CMat h2, CArr3 G, CArr3 P,
               foundation::IMat occ) {
  // Zeroed before any return, so elements without a result still get defined output.
  for (int s = 1; s <= 2; ++s) occ(1, s) = occ(2, s) = 0;
  if (z <= 18) return;
  const int64_t n = S.extent(1);
  if (n < 1) foundation::stop("GHQRVD failed in occupancy.");
  const bool fourth = z >= 21 && z <= 29, fifth = z >= 39 && z <= 47;
  // h1 and h2 enter as separate terms of the Fock sum, and passing n as the fifth field selects
  // the full, unreduced basis.
  const scf::FockParts f{S, h1, h2, G, static_cast<int32_t>(n), S};
  const scf::detail::FockMessages msg{"NaN is detected in occupancy.", "GHQRVD failed in occupancy."};
  for (int s = 1; s <= 2; ++s) {
    const int64_t count = scf::detail::occupied_count(S, P, s);
    scf::detail::SpinOrbitals orb;
    scf::detail::solve_fock(f, false, s, msg, 1, orb);
    // C only views the storage of orb, which must stay alive while the finders run.
    const CMat C(orb.vec.data(), n, n);
    if (fourth) {
      // Any name other than STO-3G takes the 6-31G finder here, without a check.
      const int32_t k = basname.equals("STO-3G") ? scf::find4s_sto3g(n, C, S) : scf::find4s_631g(n, C, S);
      // Levels ascend, so level k is filled once count reaches it: with k = 10, a count of 10
      // gives 1 and 9 gives 0.
      occ(1, s) = count >= k ? 1 : 0;
      occ(2, s) = k;
    } else if (fifth) {
      const FifthRowFinders* finders = nullptr;
      for (const auto& row : kFifthRow)
        if (basname.equals(row.basname)) finders = &row;
      if (!finders) foundation::stop("Should not come here in occupancy.");
      const int32_t k4 = finders->find4s(n, C, S), k5 = finders->find5s(n, C, S);
      // A 5s level not above the 4s level is rejected, leaving both entries of this spin at zero.
      if (k5 > k4) {
        occ(1, s) = count >= k5 ? 1 : 0;
        occ(2, s) = k5;
      }
    }
  }
}

}  // namespace library

// C interface.

using foundation::CArr3;
using foundation::CMat;

void plot_atom(const int32_t* natom, const double* xyz_, const int32_t* n_, const int32_t* nshell_,
               const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh,
               const int32_t* kcntr, const double* expnt, const double* ccoef,
               const double* P_,     // in (n,n,2)
               const int32_t* npts_,
               const double* x_,     // in (npts), angstrom
               double* out_) {       // out (npts,3)
  // natom bounds the shells' atoms, so it is read.
  const int64_t na = foundation::given_count_arg<"natom">(natom), n = foundation::count_arg<"n">(n_),
                nshell = foundation::count_arg<"nshell">(nshell_), npts = foundation::count_arg<"npts">(npts_);
  foundation::shell_tables(foundation::CIVec(shltyp, nshell), foundation::CIVec(sh2a, nshell),
                           foundation::CIVec(kcntr, nshell), foundation::CIMat(tp2pp, 7, nshell),
                           foundation::CIMat() /* no Cartesian terms read */, na, n);
  // The null tables are the Cartesian ones; plot_atom works from lmsh, and code reading Cartesian
  // terms through this view would need them supplied.
  const auto b = integrals::basis_view(nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, nullptr, nullptr, nullptr, expnt,
                                       ccoef);
  const CMat xyz(xyz_, 3, na);
  library::plot_atom(xyz, b, CArr3(P_, n, n, 2), foundation::CVec(x_, npts), foundation::Mat(out_, npts, 3));
}

void occupancy(const char* BasName, const int32_t* Z, const int32_t* n_,
               const double* S_, const double* h1_, const double* h2_,  // in (n,n)
               const double* G_, const double* P_,                      // in (n,n,2)
               int32_t* occ_) {                                         // out (2,2)
  const int64_t n = foundation::count_arg<"n">(n_);
  // BasName must supply 20 characters even for a short name; occ_ receives flag and level for
  // alpha, then for beta.
  library::occupancy(foundation::CField(BasName, 20), *Z, CMat(S_, n, n), CMat(h1_, n, n), CMat(h2_, n, n),
                     CArr3(G_, n, n, 2), CArr3(P_, n, n, 2), foundation::IMat(occ_, 2, 2));
}
