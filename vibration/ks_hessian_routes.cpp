#include "vibration/ks_hessian_routes.hpp"

#include <algorithm>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace vibration {

namespace {

// The derivatives of a group of atoms whose runs go side by side, kept
// until the next group replaces them: the route is asked one atom at a
// time, in the order of `asked`.  Atoms outside it run alone.
class GroupedKsRoute {
 public:
  GroupedKsRoute(secondderiv::IntegralMode mode, const secondderiv::DisplacedSetup& setup, foundation::CMat xyz,
                 std::vector<int32_t> asked)
      : mode_(mode), setup_(setup), xyz_(xyz), asked_(std::move(asked)),
        side_by_side_(secondderiv::side_by_side_runs(mode, setup)),
        group_size_(secondderiv::atoms_side_by_side(side_by_side_)) {}

  void serve(int32_t iatom, const DensityDerivatives& out) {
    const auto at = std::find(asked_.begin(), asked_.end(), iatom);
    if (group_size_ < 2 || at == asked_.end()) return run({&iatom, 1}, {&out, 1});
    const int64_t p = at - asked_.begin();
    if (p < first_ || p >= first_ + static_cast<int64_t>(group_.size())) run_group(p);
    const DensityDerivatives& d = group_[p - first_];
    const auto copy = [](const auto& from, const auto& to) { std::copy_n(from.data(), from.size(), to.data()); };
    copy(d.gdmtr, out.gdmtr);
    copy(d.gwmtr, out.gwmtr);
    copy(d.gmurow, out.gmurow);
    copy(d.galrow, out.galrow);
    copy(d.gxcrow, out.gxcrow);
  }

 private:
  void run(std::span<const int32_t> atoms, std::span<const DensityDerivatives> outs) {
    const bool stored = mode_ == secondderiv::IntegralMode::stored;
    secondderiv::displaced_derivatives(scf::Method::ks, mode_, stored ? "graddmtr_ks" : "graddmtr_ks_direct", atoms,
                                       setup_, xyz_, outs, side_by_side_, stores_);
  }

  void run_group(int64_t p) {
    const int64_t count = std::min<int64_t>(group_size_, static_cast<int64_t>(asked_.size()) - p);
    const int64_t n = setup_.nbas, ncol = 3 * int64_t{setup_.natom}, per_atom = 12 * n * n + 36 + 3 * ncol;
    first_ = p;
    buffer_.assign(count * per_atom, 0.0);
    group_.clear();
    for (int64_t a = 0; a < count; ++a) {
      double* b = buffer_.data() + a * per_atom;
      group_.push_back({foundation::Arr4(b, 3, n, n, 2), foundation::Arr4(b + 6 * n * n, 3, n, n, 2),
                        foundation::Mat(b + 12 * n * n, 3, 3), foundation::Mat(b + 12 * n * n + 9, 3, 9),
                        foundation::Mat(b + 12 * n * n + 36, 3, ncol)});
    }
    run(std::span<const int32_t>(asked_.data() + p, count), group_);
  }

  secondderiv::IntegralMode mode_;
  secondderiv::DisplacedSetup setup_;
  foundation::CMat xyz_;
  std::vector<int32_t> asked_;
  int side_by_side_, group_size_;
  int64_t first_ = 0;
  std::vector<double> buffer_;
  std::vector<DensityDerivatives> group_;
  // The runs' basis-value stores, one per run going at once, from atom to
  // atom.
  std::vector<scf::GridBasis> stores_ = std::vector<scf::GridBasis>(static_cast<size_t>(side_by_side_));
};

}  // namespace

DensityRoute ks_route(secondderiv::IntegralMode mode, const secondderiv::DisplacedSetup& setup,
                      const HessianMolecule& molecule, std::vector<int32_t> asked) {
  secondderiv::DisplacedSetup started = setup;
  started.reference = {molecule.rho, molecule.qmt};
  const foundation::CMat xyz = molecule.direct.xyz;
  // The shifts live as long as the route.
  auto shifts = std::make_shared<std::vector<double>>();
  if (secondderiv::raman_requested(setup.propmask)) {
    *shifts = secondderiv::reference_field_shifts(mode, started, xyz);
    const int64_t n = setup.nbas;
    started.reference.field_shift = scf::CArr4(shifts->data(), n, n, 2, 6);
  }
  auto route = std::make_shared<GroupedKsRoute>(mode, started, xyz, std::move(asked));
  return [route, shifts](int32_t iatom, CArr4, const DensityDerivatives& out) { route->serve(iatom, out); };
}

}  // namespace vibration
