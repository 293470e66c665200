// The eigenproblem of one spin's Fock matrix, shared by the density updates
// and the orbital levels.
#pragma once

#include <cstdint>
#include <vector>

#include "scf/fock_parts.hpp"

namespace scf {

// e_out(i) = e(n+1-i), C_out(:,i) = C(:,n+1-i).
void reverse(int64_t n, CVec e, CMat C, Vec e_out, Mat C_out);

}  // namespace scf

namespace scf::detail {

// The texts of one routine's stops.
struct FockMessages {
  const char* nan;     // followed by i, j, F(i,j) (and S(i,j) on the generalised path)
  const char* ill;     // followed by ILL on the orthogonal path, nothing on the generalised one
};

// Orbitals of spin s in ascending energy: eig(m) and vec(n,m) column-major,
// m = north (orthogonal) or n (generalised).  An order-1 problem needs no
// solver: its one orbital is X(:,1) with energy (X^T F X)(1,1), or the single
// basis function with energy F(1,1)/S(1,1).
// `team` threads share the three products of the orthogonal path.
struct SpinOrbitals {
  int64_t m = 0;
  std::vector<double> eig, vec;
};
void solve_fock(const FockParts& f, bool orthogonal, int s, const FockMessages& msg, int team, SpinOrbitals& out);

// Occupied count of spin s: nint(sum_ij rho(j,i,s) S(i,j)), halves away from 0.
int64_t occupied_count(CMat S, CArr3 rho, int s);

}  // namespace scf::detail
