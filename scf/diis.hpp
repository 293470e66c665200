// Pulay's direct inversion in the iterative subspace (DIIS) on the
// two-electron potential, one subspace per spin.
//
// Each SCF iterate i contributes its potential gamma_i (the two-electron part
// of the Fock matrix F_i = T + Vne + gamma_i) and the commutator error
//   e_i = X^T (F_i P_i S - S P_i F_i) X
// in the orthogonal basis of X (n, north).  The extrapolated potential is
// sum_i c_i gamma_i with sum_i c_i = 1 minimising |sum_i c_i e_i|
// (P. Pulay, Chem. Phys. Lett. 73, 393 (1980); J. Comput. Chem. 3, 556 (1982)).
// The subspace keeps the newest kMaxVectors iterates (fewer when n is large)
// and is cut back to the newest one when the error matrix B becomes
// ill-conditioned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "foundation/array_view.hpp"

namespace scf {

// Watches the damped iteration from its third cycle and says when DIIS should
// take over: the energy rising again by more than noise (a rise is also half
// of every period-two oscillation), or a density change whose recent rate of
// decrease cannot reach the tolerance within the remaining cycles, or needs
// clearly more cycles to reach it than DIIS would.  A damped iteration that
// gains a decade in about three cycles keeps its path.  Runs that serve
// finite differences (`race_diis` false) skip the last test: neighbouring
// damped runs end with nearly equal residual errors that cancel in the
// difference, DIIS runs do not.
class ConvergenceWatch {
 public:
  ConvergenceWatch(int32_t maxiter, double thresh, double tolerance, bool race_diis = true);

  // Cycle iscf ended with these changes of the energy and the density (rmsd).
  bool failing(int32_t iscf, double energy_change, double rmsd);

 private:
  static constexpr size_t kRateSpan = 3;
  int32_t maxiter_;
  double rise_, tolerance_;
  bool race_diis_;
  std::deque<double> rmsd_;
};

// The largest element of X^T (F P S - S P F) X over both spins (eV), with
// F = T + Vne + gamma(:,:,s) and P = rho(:,:,s): the orbital gradient of the
// state, zero where its density is self-consistent.
double largest_commutator(foundation::CMat S, foundation::CMat T, foundation::CMat Vne, foundation::CMat X,
                          int32_t north, foundation::CArr3 gamma, foundation::CArr3 rho);

class Diis {
 public:
  // n basis functions; the orthogonaliser X (n, >= north) is read at push().
  Diis(int64_t n, int32_t north);

  // Records the iterate of spin s (1, 2): F = T + Vne + gamma(:,:,s), P = rho(:,:,s).
  void push(foundation::CMat S, foundation::CMat T, foundation::CMat Vne, foundation::CMat X,
            foundation::CArr3 gamma, foundation::CArr3 rho);
  // Writes the extrapolated potential of both spins into out (n,n,2).
  void extrapolate(foundation::Arr3 out);
  // Largest element of the newest error matrices, both spins.
  double error() const { return error_; }

 private:
  // One iterate: the potential (n,n,2) and the error (north,north,2).
  struct Iterate {
    std::vector<double> gamma, err;
  };
  // Coefficients of the subspace; false when B is ill-conditioned.
  bool solve(std::vector<double>& c) const;

  int64_t n_;
  int32_t north_;
  size_t max_vectors_;
  std::deque<Iterate> history_;
  double error_ = 0.0;
};

}  // namespace scf
