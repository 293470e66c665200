#include "vibration/hessian_driver.hpp"

#include <vector>

#include "foundation/fixed_text.hpp"
#include "foundation/stop.hpp"
#include "gradient/derivative_coulomb_exchange.hpp"
#include "vibration/catalogue_engine.hpp"
#include "vibration/hessian_assembly.hpp"

namespace vibration {

void build_dgmat_store(const HessianMolecule& m, double xfrac, foundation::View<double, 5> store) {
  const int64_t n = m.direct.pairs.nbas;
  for (int32_t a = 1; a <= m.natom; ++a)
    gradient::gradvdrctxch(a, m.direct, m.rho, xfrac,
                           foundation::View<double, 4>(store.ptr(1, 1, 1, 1, a), 3, n, n, 2));
}

void hessian_row_blocks(const HessianMolecule& m, RowMethod method, DgmatStore store, const DensityRoute& route,
                        Columns cols, foundation::Arr3 hrow, foundation::Mat gmurow, foundation::Mat galrow) {
  const int64_t ncol = 3 * int64_t{m.natom};
  for (int32_t i = 1; i <= m.natom; ++i)
    scndemol(i, m, method, store, route, cols,
             {foundation::Mat(hrow.ptr(1, 1, i), 3, ncol), foundation::Mat(gmurow.ptr(1, i), 3, 3),
              foundation::Mat(galrow.ptr(1, i), 3, 9)});
}

void assemble_half(foundation::CArr3 hrow, foundation::CMat gmurow, foundation::CMat galrow,
                   const HessianOutputs& out) {
  hrow2hess_half(hrow, out.hess);
  rowgradmu(gmurow, out.dmu);
  rowgradal(galrow, out.dalpha);
}

void generic_hessian(const HessianMolecule& m, RowMethod method, const DensityRoute& route, const HessianOutputs& out,
                     const CatalogueType* type) {
  const int64_t N = m.natom, n = m.direct.pairs.nbas;
  std::vector<double> store(6 * n * n * N);
  build_dgmat_store(m, method.xfrac, foundation::View<double, 5>(store.data(), 3, n, n, 2, N));
  if (type) {
    const DgmatStore dgstore(store.data(), 3, n, n, 2, N);
    catalogue_hessian(
        *type, [&](int32_t u, const RowBlock& b) { scndemol(u, m, method, dgstore, route, Columns::full, b); }, out);
    return;
  }
  std::vector<double> galrow(27 * N, 0.0), gmurow(9 * N, 0.0), hrow(9 * N * N, 0.0);
  const foundation::Arr3 H(hrow.data(), 3, 3 * N, N);
  const foundation::Mat G(gmurow.data(), 9, N), A(galrow.data(), 27, N);
  hessian_row_blocks(m, method, DgmatStore(store.data(), 3, n, n, 2, N), route, Columns::half, H, G, A);
  assemble_half(foundation::CArr3(hrow.data(), 3, 3 * N, N), foundation::CMat(gmurow.data(), 9, N),
                foundation::CMat(galrow.data(), 27, N), out);
}

bool hartree_fock_family(std::string_view theory) {
  for (const char* name : {"HF", "MP2", "RPA", "TDA"})
    if (foundation::padded_equal(theory, name)) return true;
  return false;
}

}  // namespace vibration
