/*
 * Computes a molecule's Hessian and its dipole and polarizability derivatives from the derivative
 * two-electron matrices of the reference density. Both generic_hessian overloads build that store
 * and meet in hessian_from_store, which makes the terms shared between rows and then either hands
 * a row-block callback to the catalogue engine or fills every row and assembles them. The
 * overloads differ in the source of the density derivatives: a route asked atom by atom, or
 * GroupedRoute, which runs a batch ahead and serves from its cache. The row blocks see the store
 * and shared terms through views, so the owning vectors must outlive them.
 */
#include "vibration/hessian_driver.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/fixed_text.hpp"
#include "foundation/stop.hpp"
#include "gradient/derivative_coulomb_exchange.hpp"
#include "secondderiv/second_derivative_energy.hpp"
#include "vibration/catalogue_engine.hpp"
#include "vibration/hessian_assembly.hpp"

namespace vibration {

void build_dgmat_store(const HessianMolecule& m, double xfrac, foundation::View<double, 5> store) {
  gradient::derivative_fock_all_atoms(m.direct, m.rho, xfrac, store);
}

// Each atom writes straight into its own slice of the three arrays. With N = 2 the block of atom 2
// in hrow starts 18 reals in, after the 3 x 6 block of atom 1.
void hessian_row_blocks(const HessianMolecule& m, RowMethod method, DgmatStore store, const DensityRoute& route,
                        Columns cols, foundation::Arr3 hrow, foundation::Mat gmurow, foundation::Mat galrow,
                        const SharedTerms& shared) {
  const int64_t ncol = 3 * int64_t{m.natom};
  for (int32_t i = 1; i <= m.natom; ++i)
    scndemol(i, m, method, store, route, cols,
             {foundation::Mat(hrow.ptr(1, 1, i), 3, ncol), foundation::Mat(gmurow.ptr(1, i), 3, 3),
              foundation::Mat(galrow.ptr(1, i), 3, 9)},
             shared);
}

// Expects rows made with Columns::half, because hrow2hess_half obtains the other block triangle by
// mirroring.
void assemble_half(foundation::CArr3 hrow, foundation::CMat gmurow, foundation::CMat galrow,
                   const HessianOutputs& out) {
  hrow2hess_half(hrow, out.hess);
  rowgradmu(gmurow, out.dmu);
  rowgradal(galrow, out.dalpha);
}

namespace {

// Reals of one group's density derivatives per atom (gdmtr and gwmtr, the
// (3,n,n,2) arrays) bound the group size; the joint solves behind a batch
// keep about as many per thread.
constexpr int64_t kGroupReals = int64_t{1} << 22;
// Reals of the derivative one-electron matrices of all atoms (6 n^2 N, as
// many as the dgmat store) up to which they are made once per Hessian rather
// than once per row block and column atom: 1 GB.
constexpr int64_t kSharedOneElectronReals = int64_t{1} << 27;

std::vector<double> dgmat_store(const HessianMolecule& m, double xfrac) {
  const int64_t N = m.natom, n = m.direct.pairs.nbas;
  std::vector<double> store(6 * n * n * N);
  build_dgmat_store(m, xfrac, foundation::View<double, 5>(store.data(), 3, n, n, 2, N));
  return store;
}

void hessian_from_store(const HessianMolecule& m, RowMethod method, const std::vector<double>& store,
                        const DensityRoute& route, const HessianOutputs& out, const CatalogueType* type) {
  const int64_t N = m.natom, n = m.direct.pairs.nbas;
  const DgmatStore dgstore(store.data(), 3, n, n, 2, N);
  // An empty d1 means the matrices exceed the limit and are left to the row blocks. With n = 1000
  // the 6 n^2 N reals fit for N = 22 (132000000 against 134217728) but not for N = 23.
  std::vector<double> g2(9 * N * N), d1(6 * n * n * N <= kSharedOneElectronReals ? 6 * n * n * N : 0);
  secondderiv::second_derivative_energy(row_atoms(m, type), m.direct, m.rho, method.xfrac,
                                        foundation::Arr3(g2.data(), 9, N, N));
  if (!d1.empty()) one_electron_store(m, foundation::View<double, 5>(d1.data(), 3, n, n, 2, N));
  SharedTerms shared{foundation::View<const double, 3>(g2.data(), 9, N, N), {}};
  if (!d1.empty()) shared.d1 = foundation::View<const double, 5>(d1.data(), 3, n, n, 2, N);
  if (type) {
    // The engine works from complete rows, hence Columns::full. The callback captures locals by
    // reference and is usable only during this call.
    catalogue_hessian(
        *type,
        [&](int32_t u, const RowBlock& b) { scndemol(u, m, method, dgstore, route, Columns::full, b, shared); },
        out);
    return;
  }
  std::vector<double> galrow(27 * N, 0.0), gmurow(9 * N, 0.0), hrow(9 * N * N, 0.0);
  const foundation::Arr3 H(hrow.data(), 3, 3 * N, N);
  const foundation::Mat G(gmurow.data(), 9, N), A(galrow.data(), 27, N);
  hessian_row_blocks(m, method, dgstore, route, Columns::half, H, G, A, shared);
  assemble_half(foundation::CArr3(hrow.data(), 3, 3 * N, N), foundation::CMat(gmurow.data(), 9, N),
                foundation::CMat(galrow.data(), 27, N), out);
}

// A density route served from a batch: asked for an atom outside the current
// group, it runs the batch on the next group of atoms from that one on and
// keeps their derivatives until the following group replaces them.
class GroupedRoute {
 public:
  // The divisor 12 n^2 counts gdmtr and gwmtr of one atom: n = 100 gives 4194304 / 120000 = 34
  // atoms per group. From n = 592 on the quotient is 0, and the lower bound of 1 keeps the groups
  // advancing.
  GroupedRoute(const DensityBatch& batch, std::vector<int32_t> atoms, DgmatStore store, int64_t n)
      : batch_(batch), atoms_(std::move(atoms)), store_(store), n_(n),
        size_(std::max<int64_t>(1, kGroupReals / (12 * n * n))) {}

  void serve(int32_t iatom, const DensityDerivatives& out) {
    const auto at = std::find(atoms_.begin(), atoms_.end(), iatom);
    // An atom outside the list is computed alone, directly into out, and the cached group stays as
    // it is.
    if (at == atoms_.end()) return batch_(std::span<const int32_t>(&iatom, 1), store_, {&out, 1});
    const int64_t p = at - atoms_.begin();
    // group_ starts empty, so the first listed atom runs a batch. With groups of 34, positions 0
    // to 33 share one run and position 34 starts the next; a step back before first_ computes
    // again.
    if (p < first_ || p >= first_ + static_cast<int64_t>(group_.size())) run_group(p);
    const DensityDerivatives& d = group_[p - first_];
    std::copy_n(d.gdmtr.data(), d.gdmtr.size(), out.gdmtr.data());
    std::copy_n(d.gwmtr.data(), d.gwmtr.size(), out.gwmtr.data());
    std::copy_n(d.gmurow.data(), d.gmurow.size(), out.gmurow.data());
    std::copy_n(d.galrow.data(), d.galrow.size(), out.galrow.data());
  }

 private:
  void run_group(int64_t p) {
    const int64_t count = std::min<int64_t>(size_, static_cast<int64_t>(atoms_.size()) - p), n = n_;
    // Two (3,n,n,2) arrays, then 9 and 27 reals: for n = 10 that is 1236 per atom, with parts at
    // offsets 0, 600, 1200 and 1209.
    const int64_t per_atom = 12 * n * n + 9 + 27;
    first_ = p;
    // The buffer gets its full size before any view is taken, since a later reallocation would
    // leave the views dangling.
    buffer_.assign(count * per_atom, 0.0);
    group_.clear();
    for (int64_t a = 0; a < count; ++a) {
      double* b = buffer_.data() + a * per_atom;
      group_.push_back({foundation::Arr4(b, 3, n, n, 2), foundation::Arr4(b + 6 * n * n, 3, n, n, 2),
                        foundation::Mat(b + 12 * n * n, 3, 3), foundation::Mat(b + 12 * n * n + 9, 3, 9)});
    }
    batch_(std::span<const int32_t>(atoms_.data() + p, count), store_, group_);
  }

  const DensityBatch& batch_;
  std::vector<int32_t> atoms_;
  DgmatStore store_;
  // first_ is the position in atoms_ of the first cached atom, not its 1-based atom number.
  int64_t n_, size_, first_ = 0;
  std::vector<double> buffer_;
  std::vector<DensityDerivatives> group_;
};

}  // namespace

std::vector<int32_t> row_atoms(const HessianMolecule& m, const CatalogueType* type) {
  std::vector<int32_t> atoms;
  const auto add = [&](int32_t a) {
    if (m.Zatom(a) != 0) atoms.push_back(a);
  };
  if (type)
    for (int32_t u : type->unique) add(u);
  else
    for (int32_t a = 1; a <= m.natom; ++a) add(a);
  return atoms;
}

void generic_hessian(const HessianMolecule& m, RowMethod method, const DensityRoute& route, const HessianOutputs& out,
                     const CatalogueType* type) {
  hessian_from_store(m, method, dgmat_store(m, method.xfrac), route, out, type);
}

void generic_hessian(const HessianMolecule& m, RowMethod method, const DensityBatch& batch, const HessianOutputs& out,
                     const CatalogueType* type) {
  const int64_t N = m.natom, n = m.direct.pairs.nbas;
  // Kept as a named local because grouped holds a view of it while hessian_from_store reads the
  // same data.
  const std::vector<double> store = dgmat_store(m, method.xfrac);
  GroupedRoute grouped(batch, row_atoms(m, type), DgmatStore(store.data(), 3, n, n, 2, N), n);
  hessian_from_store(
      m, method, store, [&](int32_t iatom, CArr4, const DensityDerivatives& d) { grouped.serve(iatom, d); }, out,
      type);
}

bool hartree_fock_family(std::string_view theory) {
  for (const char* name : {"HF", "MP2", "RPA", "TDA"})
    if (foundation::padded_equal(theory, name)) return true;
  return false;
}

}  // namespace vibration
