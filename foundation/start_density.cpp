#include "foundation/start_density.hpp"

#include <algorithm>

#include "foundation/host_arguments.hpp"
#include "foundation/start_density.h"
#include "foundation/stop.hpp"

namespace foundation {
namespace {

// trace(S P(:,:,spin)) = sum over p, q of S(p,q) P(q,p,spin).
double trace_sp(CMat S, Arr3 P, int spin) {
  const int64_t n = S.extent(1);
  double sum = 0.0;
  for (int64_t p = 1; p <= n; ++p)
    for (int64_t q = 1; q <= n; ++q) sum += S(q, p) * P(p, q, spin);
  return sum;
}

// Every element of spin `spin` of P becomes (element / trace) * count.
void scale_spin(Arr3 P, int spin, double trace, int32_t count) {
  const int64_t n = P.extent(1);
  for (int64_t c = 1; c <= n; ++c)
    for (int64_t r = 1; r <= n; ++r) P(r, c, spin) = (P(r, c, spin) / trace) * count;
}

void zero(Arr3 P) { std::fill(P.data(), P.data() + P.size(), 0.0); }

}  // namespace

void makeinirho(int32_t z, int32_t charge, int32_t mult, Arr3 P) {
  const int64_t up = int64_t{z} - charge + mult - 1;
  const int64_t down = int64_t{z} - charge - mult + 1;
  if (up % 2 != 0 || down % 2 != 0) stop_with("Invalid combination in makeIniRho.", z, charge, mult);
  zero(P);
  if (P.extent(1) < 1) return;
  P(1, 1, 1) = static_cast<double>(up / 2);
  P(1, 1, 2) = static_cast<double>(down / 2);
}

void patchrhoatom(int32_t natom, CIVec nbfatm, CIVec Zatom, CIVec kind, CIVec bfoff, CArr4 rhoatom, CArr4 qmtatom,
                  int32_t nalpha, int32_t nbeta, CMat S, Arr3 rho, Arr3 qmt) {
  const int64_t m = rhoatom.extent(1);
  const int64_t nbas = rho.extent(1);
  zero(rho);
  zero(qmt);
  for (int32_t i = 1; i <= natom; ++i) {
    const int64_t nb = nbfatm(i);
    if (Zatom(i) == 0 || nb < 1) continue;
    const int64_t o = bfoff(i);
    // A block larger than the free-atom array or reaching past the molecule
    // would read or write outside the caller's arrays.
    if (nb > m || o < 0 || o + nb > nbas || kind(i) < 1 || kind(i) > rhoatom.extent(4))
      stop_with("Atom block does not fit in patchRhoAtom. atom, nbfatm, bfoff, kind =", i, nb, o, kind(i));
    const int32_t k = kind(i);
    for (int64_t c = 1; c <= nb; ++c)
      for (int64_t r = 1; r <= nb; ++r) {
        const double d = (rhoatom(r, c, 1, k) + rhoatom(r, c, 2, k)) * 0.5;
        const double w = (qmtatom(r, c, 1, k) + qmtatom(r, c, 2, k)) * 0.5;
        rho(o + r, o + c, 1) = rho(o + r, o + c, 2) = d;
        qmt(o + r, o + c, 1) = qmt(o + r, o + c, 2) = w;
      }
  }
  // The blocks are spin averages, so one trace serves both spins.
  const double N = trace_sp(S, rho, 1);
  if (!(N > 0.0) || nalpha < 0 || nbeta < 0 || nalpha + nbeta == 0) stop("No atom or no electron.");
  scale_spin(rho, 1, N, nalpha);
  scale_spin(qmt, 1, N, nalpha);
  scale_spin(rho, 2, N, nbeta);
  scale_spin(qmt, 2, N, nbeta);
}

void normalizerho(int32_t nalpha, int32_t nbeta, CMat S, Arr3 P1, Arr3 P2) {
  if (S.extent(1) < 1) return;
  const double Na = trace_sp(S, P1, 1);
  const double Nb = trace_sp(S, P1, 2);
  if (nalpha > 0) {
    scale_spin(P1, 1, Na, nalpha);
    scale_spin(P2, 1, Na, nalpha);
  }
  if (nbeta > 0) {
    scale_spin(P1, 2, Nb, nbeta);
    scale_spin(P2, 2, Nb, nbeta);
  }
}

void makezatcp(int32_t iatom, CIVec Zatom, IVec Zcp) {
  for (int64_t j = 1; j <= Zcp.extent(1); ++j) Zcp(j) = j == iatom ? Zatom(j) : 0;
}

}  // namespace foundation

using namespace foundation;

void makeinirho(const int32_t* z,       // in: nuclear charge
                const int32_t* charge,  // in
                const int32_t* mult,    // in
                const int32_t* n_,      // in
                double* P_) {           // out (n,n,2)
  const int64_t n = foundation::count_arg<"n">(n_);
  makeinirho(*z, *charge, *mult, Arr3(P_, n, n, 2));
}

void patchrhoatom(const int32_t* m_,       // in: block dimension of rhoatom, qmtatom
                  const int32_t* natom_,   // in
                  const int32_t* nbfatm_,  // in (natom)
                  const int32_t* Zatom_,   // in (natom)
                  const int32_t* unused,   // not read
                  const int32_t* kind_,    // in (natom)
                  const int32_t* bfoff_,   // in (natom)
                  const double* rhoatom_,  // in (m,m,2,nkind)
                  const double* qmtatom_,  // in (m,m,2,nkind)
                  const int32_t* nalpha,   // in
                  const int32_t* nbeta,    // in
                  const int32_t* nbas_,    // in
                  const double* S_,        // in (nbas,nbas)
                  double* rho_,            // out (nbas,nbas,2)
                  double* qmt_) {          // out (nbas,nbas,2)
  (void)unused;
  const int64_t m = foundation::count_arg<"m">(m_);
  const int32_t natom = foundation::count_arg<"natom">(natom_);
  const int64_t nbas = foundation::count_arg<"nbas">(nbas_);
  const CIVec kind(kind_, natom);
  // The kinds are numbered 1..nkind, so the largest kind bounds the blocks.
  int32_t nkind = 0;
  for (int32_t i = 1; i <= natom; ++i) nkind = std::max(nkind, kind(i));
  patchrhoatom(natom, CIVec(nbfatm_, natom), CIVec(Zatom_, natom), kind, CIVec(bfoff_, natom),
               CArr4(rhoatom_, m, m, 2, nkind), CArr4(qmtatom_, m, m, 2, nkind), *nalpha, *nbeta,
               CMat(S_, nbas, nbas), Arr3(rho_, nbas, nbas, 2), Arr3(qmt_, nbas, nbas, 2));
}

void normalizerho(const int32_t* nalpha,  // in
                  const int32_t* nbeta,   // in
                  const int32_t* n_,      // in
                  const double* S_,       // in (n,n)
                  double* P1_,            // in/out (n,n,2)
                  double* P2_) {          // in/out (n,n,2)
  const int64_t n = foundation::count_arg<"n">(n_);
  normalizerho(*nalpha, *nbeta, CMat(S_, n, n), Arr3(P1_, n, n, 2), Arr3(P2_, n, n, 2));
}

void makezatcp(const int32_t* iatom,   // in
               const int32_t* natom_,  // in
               const int32_t* Zatom_,  // in (natom)
               int32_t* Zcp_) {        // out (natom)
  const int64_t natom = foundation::count_arg<"natom">(natom_);
  makezatcp(foundation::index_arg<"iatom">(iatom, natom), CIVec(Zatom_, natom), IVec(Zcp_, natom));
}
