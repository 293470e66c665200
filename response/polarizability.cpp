/*
 * Chooses how the field derivatives of the density are obtained and contracts them with the dipole
 * integrals into the polarizability tensor. polarize builds a FieldScf from the input, then calls
 * hf_polarize for coupled-perturbed Hartree-Fock or field_polarize for finite fields. Both routes
 * fill dpdf, pass it to polarizability and finish with to_cubic_angstrom. That conversion scales
 * the tensor in place, so it must run exactly once.
 */
#include "response/polarizability.hpp"

#include <vector>

#include "foundation/input.hpp"
#include "foundation/units.hpp"
#include "scf/grid_basis.hpp"

namespace response {

void polarizability(CArr3 dipint, CArr4 dpdf, Mat polar) {
  const int64_t n = dipint.extent(1);
  double a[3][3];
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t j = 1; j <= 3; ++j) {
      double sum = 0.0;
      for (int64_t nu = 1; nu <= n; ++nu)
        for (int64_t mu = 1; mu <= n; ++mu)
          sum += (dpdf(mu, nu, 1, j) + dpdf(mu, nu, 2, j)) * dipint(mu, nu, i);
      // The field adds +f.r to the electron's energy, so density shifts against the field and the
      // traced sum is negative for an ordinary response; the sign makes the polarizability
      // positive.
      a[j - 1][i - 1] = -sum;
    }
  // Averaging with the transpose needs all nine elements of a, which is why they are collected
  // before polar is written. Off-diagonals of 1.0 and 1.2 both become 1.1.
  for (int32_t k = 0; k < 3; ++k)
    for (int32_t l = 0; l < 3; ++l) polar(k + 1, l + 1) = (a[k][l] + a[l][k]) / 2.0;
}

void to_cubic_angstrom(Mat polar) {
  for (int32_t l = 1; l <= 3; ++l)
    for (int32_t k = 1; k <= 3; ++k) polar(k, l) = polar(k, l) * foundation::kHbarC / foundation::kInvFineStructure;
}

ResponseFock response_fock(const scf::TwoElectronSource& src) {
  // Stored integrals take precedence; without them src.direct is dereferenced and must be set.
  return src.stored ? stored_response_fock(*src.stored) : direct_response_fock(*src.direct, src.drctcut);
}

void dervdmtr_hf(const FieldScf& f, int32_t nalpha, int32_t nbeta, const StoredIntegrals& in, CMat eorb, CArr3 corb,
                 const FieldResponse& out) {
  dervdmtr_hf(f, nalpha, nbeta, stored_response_fock(in), eorb, corb, out);
}

void dervdmtr_hf(const FieldScf& f, int32_t nalpha, int32_t nbeta, const ResponseFock& fock, CMat eorb, CArr3 corb,
                 const FieldResponse& out) {
  // A return value of 1 means the coupled-perturbed iteration failed. The fallback then fills the
  // same out arrays, so callers need not know which route ran.
  if (dervdmtr_hf_cphf(nalpha, nbeta, fock, f.dipint, eorb, corb, out) == 1)
    dervdmtr_hf_fint(f, nalpha, nbeta, eorb, corb, out);
}

void hf_polarize(const FieldScf& f, int32_t nalpha, int32_t nbeta, const StoredIntegrals& in, CMat eorb, CArr3 corb,
                 Mat polar) {
  hf_polarize(f, nalpha, nbeta, stored_response_fock(in), eorb, corb, polar);
}

void hf_polarize(const FieldScf& f, int32_t nalpha, int32_t nbeta, const ResponseFock& fock, CMat eorb, CArr3 corb,
                 Mat polar) {
  const int64_t n = f.S.extent(1), nva = n - nalpha, nvb = n - nbeta;
  // Only dpdf is used afterwards; the amplitudes, epq and ep are allocated because FieldResponse
  // requires room for them. Each 6*n*n covers two spins and three field directions.
  std::vector<double> Ua(3 * nva * nalpha), Ub(3 * nvb * nbeta), dpdf(6 * n * n), epq(6 * n * n), ep(6 * n);
  const FieldResponse out{Arr3(Ua.data(), nva, nalpha, 3), Arr3(Ub.data(), nvb, nbeta, 3),
                          Arr4(dpdf.data(), n, n, 2, 3), Arr4(epq.data(), n, n, 2, 3), Arr3(ep.data(), n, 2, 3)};
  dervdmtr_hf(f, nalpha, nbeta, fock, eorb, corb, out);
  polarizability(f.dipint, CArr4(dpdf.data(), n, n, 2, 3), polar);
  to_cubic_angstrom(polar);
}

void field_polarize(const FieldScf& f, Mat polar) {
  const int64_t n = f.S.extent(1);
  std::vector<double> dpdf(6 * n * n);
  dervdmtr_finite(f, Arr4(dpdf.data(), n, n, 2, 3));
  polarizability(f.dipint, CArr4(dpdf.data(), n, n, 2, 3), polar);
  to_cubic_angstrom(polar);
}

void polarize(const PolarizeInput& in, Mat polar) {
  const bool hf = foundation::is_hartree_fock_method(in.theory.view());
  scf::TwoElectronSource src;
  src.stored = in.stored;
  src.direct = in.stored ? nullptr : in.direct;
  src.drctcut = in.drctcut;
  const char* name = hf ? (in.stored ? "hf_weext" : "hf_weext_direct") : (in.stored ? "ks_weext" : "ks_weext_direct");
  // The initialisers follow the member order of FieldScf. The grid pointer starts null and is set
  // below only for functionals.
  FieldScf f{name,  hf ? scf::Method::hf : scf::Method::ks,
             hf ? in.hf_maxiter : in.ks_maxiter,
             hf ? in.hf_ratio : in.ks_ratio,
             hf ? in.hf_thresh : in.ks_thresh,
             src,   nullptr, in.S, in.T, in.Vne, in.north, in.X, in.dipint, in.gamma, in.rho, in.qmt, in.vdx};
  f.axes = in.axes;
  if (hf) {
    // The host's direct entry brings no orbitals: finite fields there.
    if (!in.stored && !in.eorb.data())
      field_polarize(f, polar);
    else
      hf_polarize(f, in.nalpha, in.nbeta, response_fock(f.src), in.eorb, in.corb, polar);
    return;
  }
  scf::GridBasis basis;
  // Integral-direct runs have no stored pairs, so the pair count passed along with the memory
  // limit is 0.
  basis.place(in.shells, in.sxyz, in.stored ? in.stored->NofPair : 0, in.ramlimit);
  std::vector<double> srho(8 * in.ngrid);
  scf::KsGrid grid{in.shells.nshell, in.shpairflag, in.pp2tp, in.ngrid, in.wght, basis.source(),
                   Mat(srho.data(), 8, in.ngrid), in.theory};
  // One plan for the six field SCFs: the one the basis values carry.
  grid.plan = grid.baslist.plan();
  // f keeps only a pointer to this local grid, whose srho view refers to the local vector, so both
  // must stay in scope until field_polarize returns.
  f.grid = &grid;
  field_polarize(f, polar);
}

}  // namespace response
