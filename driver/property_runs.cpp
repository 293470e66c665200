#include "driver/property_runs.hpp"

#include <cstdio>
#include <string>
#include <utility>

#include "driver/integral_views.hpp"
#include "driver/response_runs.hpp"
#include "driver/vibration_run.hpp"
#include "foundation/large_buffer.hpp"
#include "foundation/timestamp.hpp"
#include "integrals/stored_integrals.hpp"
#include "output/energy_blocks.hpp"
#include "response/mp2.hpp"

namespace driver {
namespace {

using foundation::CIMat;
using foundation::CIVec;
using foundation::CMat;

// The integrals of the final geometry: Vint (in core) or Vjdg (direct).
struct Integrals {
  foundation::LargeVector vint, vjdg;
};

Integrals rebuild_integrals(const Run& r) {
  const int64_t n = r.nbas, np = r.nshellpair;
  const integrals::BasisView b = basis_of(r);
  const integrals::KeptPairs kept{r.NofShPair, CIVec(r.shpairlist.data(), np),       CIMat(r.tu.data(), 2, np),
                                  r.NofPair,   CIVec(r.bapairmap.data(), r.nbfpair), CIMat(r.pq2i.data(), n, n)};
  const CMat xyz(r.xyzopt.data(), 3, r.natom);
  Integrals v;
  if (r.incore == 1) {
    const int64_t cols = r.NofPair / 2 + 1;
    foundation::assign_zeros(v.vint, int64_t{r.NofPair} * cols);
    integrals::calcvint(xyz, b, kept, foundation::Mat(v.vint.data(), r.NofPair, cols));
  } else {
    foundation::assign_zeros(v.vjdg, n * n);
    integrals::calcvjdg(xyz, b, kept, foundation::Mat(v.vjdg.data(), n, n));
  }
  return v;
}

void run_mp2(Run& r, const foundation::LargeVector& vint) {
  foundation::timestamp("Moller-Plesset 2nd order start.");
  const int64_t n = r.nbas;
  const scf::StoredIntegrals s = stored_set(r, vint);
  const response::PackedIntegrals packed{n, r.NofPair, s.bapairmap, s.pairs.pq2i, s.Vint};
  r.Emp2 = response::moller_plesset_2nd(r.run.nalpha, r.run.nbeta, packed, CMat(r.eorb.data(), n, 2),
                                        foundation::CArr3(r.corb.data(), n, n, 2));
  r.etot[0] += r.Emp2;
}

// One line on standard output and in the result file for the method's step
// that a dryrun leaves out.
void skip_in_dryrun(const Run& r) {
  const std::string method(r.run.theory.trimmed());
  std::printf("Dryrun: the %s step is skipped, it needs SCF orbitals.\n", method.c_str());
  std::fflush(stdout);
  output::write_dryrun_skip(method, r.names.result.trimmed());
}

}  // namespace

bool polarizability_asked(int32_t propmask) {
  return propmask == 1 || propmask == 3 || propmask == 5 || propmask == 7;
}

bool counterpoise_asked(int32_t propmask) {
  return propmask == 2 || propmask == 3 || propmask == 6 || propmask == 7;
}

foundation::LargeVector run_properties(Run& r) {
  const bool mp2 = r.run.theory == "MP2", excited = r.run.theory == "RPA" || r.run.theory == "TDA";
  if (r.is_job("dryrun")) {
    // A dryrun clears the property mask and leaves only the start guess, on
    // which the correlation energy and the excited states mean nothing.
    if (mp2 || excited) skip_in_dryrun(r);
    return {};
  }
  // No Hessian at the end of an optimisation that did not converge.
  const bool vibrate = r.is_job("vibration") && r.geometry_converged;
  if (!(vibrate || r.run.propmask > 0 || mp2 || excited)) return {};
  Integrals v = rebuild_integrals(r);
  if (r.natom > 1 && vibrate) run_vibration(r, v.vint);
  // An "MP2" run gets here only when 9 n^4 fits the RAM limit, which implies
  // the in-core test; the excited states' RAM test is stricter than it.
  if (mp2) run_mp2(r, v.vint);
  if (polarizability_asked(r.run.propmask)) run_polarizability(r, v.vint, v.vjdg);
  if (r.natom > 1 && counterpoise_asked(r.run.propmask)) run_counterpoise(r, v.vint, v.vjdg);
  if (excited && plan_excited_states(r)) return std::move(v.vint);
  return {};
}

}  // namespace driver
