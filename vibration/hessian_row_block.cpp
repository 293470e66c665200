/*
 * Assembles the Hessian row block of one atom from its electronic and nuclear parts. scndemol
 * computes E1, calls scndeele2 for E2 and adds the nuclear blocks, each in scratch of its own,
 * before summing into the output. scndeele2 must run the density route first, because the route
 * fills the density derivatives that are then contracted with the dgmat store.
 */
#include "vibration/hessian_row_block.hpp"

#include <algorithm>
#include <vector>

#include "foundation/fixed_text.hpp"
#include "scf/scf_engine.hpp"
#include "vibration/nuclear_hessian.hpp"

namespace vibration {

namespace {

void zero(foundation::Mat a) { std::fill(a.data(), a.data() + a.size(), 0.0); }

}  // namespace

RowMethod kohn_sham(std::string_view dfname) {
  return {scf::exchange_fraction(foundation::CField(dfname.data(), static_cast<int64_t>(dfname.size()))), true};
}

void scndeele2(int32_t iatom, const HessianMolecule& m, DgmatStore dgstore, const DensityRoute& route, Columns cols,
               const RowBlock& out, const SharedTerms& shared) {
  const int64_t n = m.direct.pairs.nbas;
  std::vector<double> dp(6 * n * n), dw(6 * n * n);
  const DensityDerivatives d{foundation::Arr4(dp.data(), 3, n, n, 2), foundation::Arr4(dw.data(), 3, n, n, 2),
                             out.gmurow, out.galrow, out.gxcrow};
  // The route writes dp and dw through the views in d, and gmurow, galrow and gxcrow straight into
  // the caller's block.
  route(iatom, CArr4(dgstore.ptr(1, 1, 1, 1, iatom), 3, n, n, 2), d);
  density_response_term(iatom, m, CArr4(dp.data(), 3, n, n, 2), CArr4(dw.data(), 3, n, n, 2), dgstore, cols,
                        out.hrow, shared);
}

void scndemol(int32_t iatom, const HessianMolecule& m, RowMethod method, DgmatStore dgstore,
              const DensityRoute& route, Columns cols, const RowBlock& out, const SharedTerms& shared) {
  const int64_t ncol = 3 * int64_t{m.natom};
  zero(out.hrow);
  zero(out.gmurow);
  zero(out.galrow);
  // Leaving after the clearing gives a ghost atom zeros and not old contents.
  if (m.Zatom(iatom) == 0) return;

  std::vector<double> e1(3 * ncol), e2(3 * ncol), nuc(3 * ncol, 0.0), gxc(method.xc_response ? 3 * ncol : 0);
  const foundation::Mat E1(e1.data(), 3, ncol), E2(e2.data(), 3, ncol), Nuc(nuc.data(), 3, ncol);
  const foundation::Mat Gxc = method.xc_response ? foundation::Mat(gxc.data(), 3, ncol) : foundation::Mat{};
  second_derivative_term(iatom, m, method.xfrac, cols, E1, shared);
  // E2 needs its own matrix because density_response_term clears the one it is given.
  scndeele2(iatom, m, dgstore, route, cols, {E2, out.gmurow, out.galrow, Gxc}, shared);
  // Columns before the first atom keep the zeros that nuc started with.
  for (int32_t j = first_column_atom(cols, iatom); j <= m.natom; ++j) {
    const Block3 b = scndenuc(iatom, j, m.Zatom, m.direct.xyz);
    for (int k = 1; k <= 3; ++k)
      for (int l = 1; l <= 3; ++l) Nuc(k, 3 * (j - 1) + l) = b[k - 1][l - 1];
  }
  for (int64_t c = 1; c <= ncol; ++c)
    for (int k = 1; k <= 3; ++k) {
      // Keep this order of additions: regrouping floating-point terms can change the last digits.
      double v = E2(k, c) + E1(k, c);
      if (method.xc_response) v += Gxc(k, c);
      out.hrow(k, c) = v + Nuc(k, c);
    }
}

}  // namespace vibration
