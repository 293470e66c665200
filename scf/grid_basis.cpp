#include "scf/grid_basis.hpp"

#include "foundation/memory.hpp"

namespace scf {

bool stores_basis_values(int32_t NofPair, int64_t ngrid, int32_t nbas, double ramlimit) {
  return foundation::incore01(NofPair, ramlimit - foundation::ramkohnsham(ngrid, nbas));
}

void GridBasis::choose(bool store, int64_t ngrid, int32_t nbas) {
  const auto size = static_cast<std::size_t>(4 * ngrid * nbas);
  // Cleared by the whole team; kept from point to point while it is used.
  if (!store)
    values_.release();
  else if (values_.size() != size)
    foundation::assign_zeros(values_, size);
  ngrid_ = ngrid;
  nbas_ = nbas;
  store_ = store;
}

grid::BasisSource GridBasis::source(const grid::ShellsOnAtoms& shells, foundation::CMat sxyz) const {
  if (store_) return foundation::CArr3(values_.data(), 4, ngrid_, nbas_);
  return {shells, sxyz};
}

}  // namespace scf
