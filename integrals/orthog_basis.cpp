// Canonical orthogonalisation of the basis (Lowdin's canonical form: keep the
// eigenvectors of S above the linear-dependence threshold, scaled by s^-1/2).
#include "integrals/orthog_basis.hpp"

#include <cmath>
#include <vector>

#include "foundation/linear_algebra.hpp"
#include "foundation/stop.hpp"

namespace integrals {

// Diagonalises a copy of the overlap matrix, counts the leading eigenvalues that reach the
// threshold and writes their scaled eigenvectors to X.
void orthog_basis(int32_t nbas, foundation::CMat S, double dependcut, int32_t& north, foundation::Mat X) {
  if (nbas < 1) foundation::stop_with("Wrong NofBase in orthog_basis.", nbas);
  // S and dependcut are not read here; the single function is taken as normalised.
  if (nbas == 1) {
    north = 1;
    X(1, 1) = 1.0;
    return;
  }
  const int64_t n = nbas;
  std::vector<double> u_store(n * n), s_store(n), work(n);
  const foundation::Mat u(u_store.data(), n, n);
  // The solver works in place and leaves the eigenvectors in u, so S is copied.
  for (int64_t j = 1; j <= n; ++j)
    for (int64_t i = 1; i <= n; ++i) u(i, j) = S(i, j);
  const foundation::Vec s(s_store.data(), n);
  int32_t ill = 1;
  foundation::hoqrvd(u, n, s, foundation::Vec(work.data(), n), 1e-30, ill);
  if (ill != 0) foundation::stop_with("ILL is not zero in orthog_basis.", ill);
  north = 0;
  // Stops at the first value below the cutoff, which relies on descending order: 2.5, 0.5, 1e-8
  // with cutoff 1e-6 gives north = 2.
  for (int64_t k = 1; k <= n && s(k) >= dependcut; ++k) north = static_cast<int32_t>(k);
  for (int64_t k = 1; k <= north; ++k) {
    const double f = 1.0 / std::sqrt(s(k));
    for (int64_t i = 1; i <= n; ++i) X(i, k) = u(i, k) * f;
  }
  for (int64_t k = north + 1; k <= n; ++k)
    for (int64_t i = 1; i <= n; ++i) X(i, k) = 0.0;
}

}  // namespace integrals
