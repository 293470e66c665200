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
// ill-conditioned.  Where asked, while the error is large, the coefficients
// come from the ARH energy model instead (scf/adiis.hpp), blended into DIIS's
// as the error falls (after C. A. Garza and G. E. Scuseria, J. Chem. Phys.
// 137, 054110 (2012)).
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
  // energy_model: blend in the ARH model's coefficients while the error is
  // large (a run that starts far from its solution).
  Diis(int64_t n, int32_t north, bool energy_model = false);

  // Records the iterate of spin s (1, 2): F = T + Vne + gamma(:,:,s), P = rho(:,:,s).
  void push(foundation::CMat S, foundation::CMat T, foundation::CMat Vne, foundation::CMat X,
            foundation::CArr3 gamma, foundation::CArr3 rho);
  // Writes the extrapolated potential of both spins into out (n,n,2).
  void extrapolate(foundation::Arr3 out);
  // Root mean square of the newest error matrices' elements, both spins
  // (eV): unlike their largest element, the same in every orientation.
  double error() const { return error_; }
  // Iterates pushed since the one with the lowest error so far.
  int32_t since_lowest() const { return since_lowest_; }

 private:
  // One iterate: the potential (n,n,2), the error (north,north,2) and, for
  // the energy model, the density (n,n,2) and the one-electron energy
  // sum_s <P_s | T + Vne>.
  struct Iterate {
    std::vector<double> gamma, rho, err;
    double core = 0.0;
  };
  // Coefficients of the subspace; false when B is ill-conditioned.
  bool solve(std::vector<double>& c) const;
  // Coefficients minimising the ARH energy model over the subspace.
  std::vector<double> energy_model_coefficients() const;

  int64_t n_;
  int32_t north_;
  bool energy_model_;
  size_t max_vectors_;
  std::deque<Iterate> history_;
  double error_ = 0.0, lowest_ = 0.0;
  int32_t since_lowest_ = 0;
};

}  // namespace scf
