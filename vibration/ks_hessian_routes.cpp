#include "vibration/ks_hessian_routes.hpp"

#include <algorithm>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace vibration {

namespace {

// Buffers of the derivatives of `count` atoms, one after another.
class AtomDerivatives {
 public:
  void assign(int64_t count, int64_t n, int64_t natom) {
    const int64_t ncol = 3 * natom, per_atom = 12 * n * n + 36 + 3 * ncol;
    buffer_.assign(count * per_atom, 0.0);
    atoms_.clear();
    for (int64_t a = 0; a < count; ++a) {
      double* b = buffer_.data() + a * per_atom;
      atoms_.push_back({foundation::Arr4(b, 3, n, n, 2), foundation::Arr4(b + 6 * n * n, 3, n, n, 2),
                        foundation::Mat(b + 12 * n * n, 3, 3), foundation::Mat(b + 12 * n * n + 9, 3, 9),
                        foundation::Mat(b + 12 * n * n + 36, 3, ncol)});
    }
  }
  std::span<const DensityDerivatives> all() const { return atoms_; }
  const DensityDerivatives& operator[](int64_t a) const { return atoms_[a]; }

 private:
  std::vector<double> buffer_;
  std::vector<DensityDerivatives> atoms_;
};

// Every array of the derivatives, in one order.
template <class F>
void for_each_array(const DensityDerivatives& a, const DensityDerivatives& b, F f) {
  const auto span = [](const auto& v) { return std::span(v.data(), v.size()); };
  f(span(a.gdmtr), span(b.gdmtr));
  f(span(a.gwmtr), span(b.gwmtr));
  f(span(a.gmurow), span(b.gmurow));
  f(span(a.galrow), span(b.galrow));
  f(span(a.gxcrow), span(b.gxcrow));
}

// The number of atoms whose derivatives follow from the others': one, the last
// asked, when the Hessian asks for every atom and none is a ghost.  Moving all
// nuclei together moves the basis functions and the grid with them, so the
// density matrices, the energy-weighted ones, the polarizability and the
// exchange-correlation gradient do not change and the dipole moves by the
// charge times the step: the derivatives summed over the atoms are zero, and
// for the dipole the charge on the diagonal.  This saves one atom's six SCF
// runs.
int64_t derived_atoms(const secondderiv::DisplacedSetup& setup, const std::vector<int32_t>& asked) {
  for (int32_t a = 1; a <= setup.natom; ++a)
    if (setup.Zatom(a) == 0) return 0;
  return asked.size() == static_cast<size_t>(setup.natom) && setup.natom > 1 ? 1 : 0;
}

// The derivatives of a group of atoms whose runs go side by side, kept
// until the next group replaces them: the route is asked one atom at a
// time, best in the order of `asked`.  Atoms outside it run alone, and so
// does the derived atom when it is asked before all the others.
class GroupedKsRoute {
 public:
  GroupedKsRoute(secondderiv::IntegralMode mode, const secondderiv::DisplacedSetup& setup, foundation::CMat xyz,
                 std::vector<int32_t> asked)
      : mode_(mode), setup_(setup), xyz_(xyz), asked_(std::move(asked)),
        computed_(static_cast<int64_t>(asked_.size()) - derived_atoms(setup, asked_)),
        side_by_side_(secondderiv::side_by_side_runs(mode, setup)),
        group_size_(secondderiv::atoms_side_by_side(side_by_side_)) {
    if (computed_ < static_cast<int64_t>(asked_.size())) {
      sum_.assign(1, setup.nbas, setup.natom);
      served_.assign(computed_, false);
    }
  }

  void serve(int32_t iatom, const DensityDerivatives& out) {
    const int64_t p = std::find(asked_.begin(), asked_.end(), iatom) - asked_.begin();
    if (derivable(p)) return derive(out);
    compute(p, iatom, out);
    add_to_sum(p, out);
  }

 private:
  // Atom p of asked_ is the derived one and every computed atom has been
  // summed; asked before that, it runs as the others do.
  bool derivable(int64_t p) const {
    return !served_.empty() && p == computed_ && std::count(served_.begin(), served_.end(), true) == computed_;
  }

  // The derivatives of atom iatom (position p in asked_, or past its end):
  // from its group's runs, made when the group is first asked, or alone.
  void compute(int64_t p, int32_t iatom, const DensityDerivatives& out) {
    if (group_size_ < 2 || p >= computed_) return run({&iatom, 1}, {&out, 1});
    if (p < first_ || p >= first_ + static_cast<int64_t>(group_.all().size())) run_group(p);
    for_each_array(group_[p - first_], out, [](auto from, auto to) { std::copy(from.begin(), from.end(), to.begin()); });
  }

  // Computed atom p's derivatives into the sum the derived atom takes, once.
  void add_to_sum(int64_t p, const DensityDerivatives& out) {
    if (p >= computed_ || served_.empty() || served_[p]) return;
    served_[p] = true;
    for_each_array(out, sum_[0], [](auto from, auto to) {
      for (size_t i = 0; i < from.size(); ++i) to[i] += from[i];
    });
  }

  void run(std::span<const int32_t> atoms, std::span<const DensityDerivatives> outs) {
    const bool stored = mode_ == secondderiv::IntegralMode::stored;
    secondderiv::displaced_derivatives(scf::Method::ks, mode_, stored ? "graddmtr_ks" : "graddmtr_ks_direct", atoms,
                                       setup_, xyz_, outs, side_by_side_);
  }

  void run_group(int64_t p) {
    const int64_t count = std::min<int64_t>(group_size_, computed_ - p);
    first_ = p;
    group_.assign(count, setup_.nbas, setup_.natom);
    run(std::span<const int32_t>(asked_.data() + p, count), group_.all());
  }

  // The last atom's derivatives: minus the sum of the others', and the
  // molecule's charge on the dipole's diagonal.
  void derive(const DensityDerivatives& out) {
    for_each_array(sum_[0], out, [](auto from, auto to) {
      for (size_t i = 0; i < from.size(); ++i) to[i] = -from[i];
    });
    int32_t charge = -(setup_.nalpha + setup_.nbeta);
    for (int32_t a = 1; a <= setup_.natom; ++a) charge += setup_.Zatom(a);
    for (int32_t k = 1; k <= 3; ++k) out.gmurow(k, k) += charge;
  }

  secondderiv::IntegralMode mode_;
  secondderiv::DisplacedSetup setup_;
  foundation::CMat xyz_;
  std::vector<int32_t> asked_;
  int64_t computed_;  // the first atoms of asked_ that run; the rest is derived
  int side_by_side_, group_size_;
  int64_t first_ = 0;
  AtomDerivatives group_, sum_;
  std::vector<bool> served_;  // the computed atoms already in sum_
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
