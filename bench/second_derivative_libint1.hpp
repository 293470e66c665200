// libint 1's second-derivative recursion (build_deriv12_eri) on the shell
// quartets of a four-atom molecule with one shell per atom: the primitive
// data prepared once per quartet, the recursion run over every s/p part
// combination, and its derivatives turned into this program's blocks to
// compare values.
#pragma once

#include <libderiv/libderiv.h>

#include <vector>

#include "support/molecule_fixture.hpp"

namespace libint1 {

// One part combination in libint 1's shell order (l of the first shell of
// each pair at least that of the second, the bra no higher than the ket):
// its primitive data and where its shells came from.
struct Combination {
  int l[4] = {}, origin[4] = {}, part[4] = {};
  double AB[3] = {}, CD[3] = {};
  std::vector<prim_data> prims;
};

std::vector<Combination> prepare(const fixture::Molecule& m);

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Runs the recursion on every combination; returns one value so that the
  // work cannot be dropped.
  double run(const std::vector<Combination>& quartet);
  // The recursion on one combination; libderiv.ABCD holds its results.
  void compute(const Combination& c);
  const Libderiv_t& results() const { return data_; }

 private:
  Libderiv_t data_{};
};

// Largest difference between second_derivative_block of every atom pair and
// libint 1's derivatives of the same quartet, relative to the largest
// element.
double largest_difference(Engine& engine, const fixture::Molecule& m);

}  // namespace libint1
