/*
 * Prepares the electric-field response data of a molecule in three dependent stages. The field
 * equations give the amplitudes, first-order densities and MO response matrices; each spin's
 * amplitudes are then combined in pairs into second-order matrices and carried to the AO basis;
 * last, Coulomb and exchange builds turn both sets of densities into two-electron matrices. All
 * results live in one struct of flat arrays in which the spin index runs faster than the field
 * index.
 */
#include "vibration/raman_preparation.hpp"

#include <algorithm>

#include "response/jk_build.hpp"
#include "response/polarizability.hpp"

namespace vibration {
namespace {

using foundation::Arr3;
using foundation::Arr4;
using foundation::CArr3;
using foundation::CMat;
using CArr4 = foundation::View<const double, 4>;

// pee and wee of spin s from its amplitudes U (v,o,3).
void second_order(int32_t s, int32_t nocc, CArr3 U, CMat eorb, CArr3 corb, const RamanField& r, double* pee,
                  double* wee) {
  const int64_t n = corb.extent(1), nn = n * n, v = n - nocc, o = nocc;
  std::vector<double> e(3 * nn), tvv(9 * v * v), tvo(9 * v * o), tevv(tvv.size()), avv(9 * nn), avo(9 * nn),
      aevv(9 * nn);
  // Gathers one spin's three matrices contiguously, since the source interleaves the spins: for s
  // = 2, d = 3 the copy starts at matrix 5 of 0 to 5.
  for (int32_t d = 1; d <= 3; ++d)  // the spin-s blocks of epq
    std::copy_n(r.epq.data() + nn * ((s - 1) + 2 * (d - 1)), nn, e.data() + nn * (d - 1));
  const int32_t nv = static_cast<int32_t>(v);
  response::make_mokpkp(nv, nocc, U, Arr4(tvv.data(), v, v, 3, 3));
  response::make_moejkp(nv, nocc, U, CArr3(e.data(), n, n, 3), Arr4(tvo.data(), v, o, 3, 3));
  response::make_moekpkp(eorb, s, nv, nocc, U, Arr4(tevv.data(), v, v, 3, 3));
  response::mokpkp2ao(corb, s, nv, nocc, CArr4(tvv.data(), v, v, 3, 3), Arr4(avv.data(), n, n, 3, 3));
  response::moejkp2ao(corb, s, nv, nocc, CArr4(tvo.data(), v, o, 3, 3), Arr4(avo.data(), n, n, 3, 3));
  response::mokpkp2ao(corb, s, nv, nocc, CArr4(tevv.data(), v, v, 3, 3), Arr4(aevv.data(), n, n, 3, 3));
  for (int64_t m = 0; m < 9; ++m) {  // field pair m = d1 + 3(d2-1)
    double* p = pee + nn * ((s - 1) + 2 * m);
    double* w = wee + nn * ((s - 1) + 2 * m);
    for (int64_t e2 = 0; e2 < nn; ++e2) {
      p[e2] = avv[nn * m + e2];
      w[e2] = aevv[nn * m + e2] + avo[nn * m + e2];
    }
  }
}

// G(:,:,s,m) = J[X(:,:,1,m)] + J[X(:,:,2,m)] - K[X(:,:,s,m)] for `count`
// spin pairs of (n,n) matrices.
void two_electron(const scf::StoredIntegrals& in, int64_t n, int64_t count, const double* X, double* G) {
  // All spin matrices go through one build, numbered s + 2m. For m = 1 the Coulomb parts are
  // matrices 2 and 3, and exchange is matrix 2 for s = 0 or 3 for s = 1.
  const int64_t nn = n * n;
  std::vector<double> J(2 * count * nn), K(J.size());
  response::constructjk_many(in, 2 * count, X, J.data(), K.data());
  for (int64_t m = 0; m < count; ++m)
    for (int32_t s = 0; s < 2; ++s)
      for (int64_t e = 0; e < nn; ++e)
        G[nn * (s + 2 * m) + e] = J[nn * 2 * m + e] + J[nn * (1 + 2 * m) + e] - K[nn * (s + 2 * m) + e];
}

}  // namespace

secondderiv::RamanFieldInputs RamanField::inputs() const {
  // The pointers refer to this object's own vectors, so it must outlive the returned struct and
  // its arrays must not be resized meanwhile.
  return {mokppa.data(), mokppb.data(), pe.data(), epq.data(), pee.data(), wee.data(), gpe.data(), gpee.data(),
          nullptr,       nullptr};
}

RamanField raman_preparation(const response::FieldScf& f, int32_t nalpha, int32_t nbeta,
                             const scf::StoredIntegrals& in, CMat eorb, CArr3 corb) {
  const int64_t n = corb.extent(1), nn = n * n, va = n - nalpha, vb = n - nbeta;
  RamanField r;
  // At least one element is kept, so the array is not empty when a spin has no occupied or no
  // virtual orbitals.
  r.mokppa.assign(std::max<int64_t>(3 * va * nalpha, 1), 0.0);
  r.mokppb.assign(std::max<int64_t>(3 * vb * nbeta, 1), 0.0);
  r.pe.assign(6 * nn, 0.0);
  r.epq.assign(6 * nn, 0.0);
  r.pee.assign(18 * nn, 0.0);
  r.wee.assign(18 * nn, 0.0);
  r.gpe.assign(6 * nn, 0.0);
  r.gpee.assign(18 * nn, 0.0);
  std::vector<double> ep(6 * n);

  const Arr3 Ua(r.mokppa.data(), va, nalpha, 3), Ub(r.mokppb.data(), vb, nbeta, 3);
  response::dervdmtr_hf(f, nalpha, nbeta, in, eorb, corb,
                        {Ua, Ub, Arr4(r.pe.data(), n, n, 2, 3), Arr4(r.epq.data(), n, n, 2, 3), Arr3(ep.data(), n, 2, 3)});
  // Each call fills only its own spin's slots of pee and wee. Both must finish before the pee
  // build below, whose Coulomb part adds the two spins.
  second_order(1, nalpha, CArr3(Ua.data(), va, nalpha, 3), eorb, corb, r, r.pee.data(), r.wee.data());
  second_order(2, nbeta, CArr3(Ub.data(), vb, nbeta, 3), eorb, corb, r, r.pee.data(), r.wee.data());
  two_electron(in, n, 3, r.pe.data(), r.gpe.data());
  two_electron(in, n, 9, r.pee.data(), r.gpee.data());
  return r;
}

}  // namespace vibration
