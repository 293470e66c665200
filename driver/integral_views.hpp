// The run's shell tables and integral sets at the final geometry, as the
// typed views the computational subsystems take.
#pragma once

#include <optional>

#include "driver/run_state.hpp"
#include "foundation/large_buffer.hpp"
#include "integrals/basis_view.hpp"
#include "scf/scf_engine.hpp"

namespace driver {

integrals::BasisView basis_of(const Run& r);
scf::ShellPairs shell_pairs_of(const Run& r);
// The in-core set on vint (NofPair, NofPair/2+1).
scf::StoredIntegrals stored_set(const Run& r, const foundation::LargeVector& vint);

// The stored set (in-core flag 1) or the integral-direct one on the
// diagonal vjdg (n,n).
struct IntegralViews {
  scf::ShellPairs pairs;
  integrals::BasisView basis;
  std::optional<scf::StoredIntegrals> stored;
  std::optional<scf::DirectIntegrals> direct;

  IntegralViews(const Run& r, const foundation::LargeVector& vint, const foundation::LargeVector& vjdg);
  scf::TwoElectronSource source(const Run& r) const;
};

}  // namespace driver
