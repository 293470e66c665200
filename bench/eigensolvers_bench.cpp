// Times hoqrvd and ghqrvd (eigenvalues and vectors) against LAPACK dsyev and
// dsygvd on random matrices of order 100, 300 and 1000, first with one thread
// and then with the team of the eigensolvers, and prints the time ratios
// (ours / LAPACK; below 1 is faster).  Usage: bench_eigensolvers [max_n].
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "foundation/linear_algebra.h"

extern "C" {
// Fortran routines take every argument by address. The two trailing size_t are the hidden lengths
// of the character arguments jobz and uplo, which is why each call ends in 1, 1.
void dsyev_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* w,
            double* work, const int* lwork, int* info, size_t, size_t);
void dsygvd_(const int* itype, const char* jobz, const char* uplo, const int* n, double* a, const int* lda,
             double* b, const int* ldb, double* w, double* work, const int* lwork, int* iwork, const int* liwork,
             int* info, size_t, size_t);
}

namespace {

using Matrix = std::vector<double>;

// Each draw fills an element and its mirror image, so the matrix is exactly symmetric. The fixed
// seed gives the same matrix in every run.
Matrix random_symmetric(int n, unsigned seed) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Matrix a(static_cast<size_t>(n) * n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i <= j; ++i) a[i + j * n] = a[j + i * n] = u(gen);
  return a;
}

// I + M M^T / n: positive definite, like an overlap matrix.
Matrix random_metric(int n, unsigned seed) {
  const Matrix m = random_symmetric(n, seed);
  Matrix b(static_cast<size_t>(n) * n, 0.0);
  for (int j = 0; j < n; ++j) {
    for (int k = 0; k < n; ++k) {
      const double mjk = m[j + k * n] / n;
      // The innermost loop runs down a column, which is contiguous in this storage order.
      for (int i = 0; i < n; ++i) b[i + j * n] += m[i + k * n] * mjk;
    }
    b[j + j * n] += 1.0;
  }
  return b;
}

// Best wall time of `reps` runs, in seconds; `setup` restores the inputs.
double best_time(int reps, const std::function<void()>& setup, const std::function<void()>& run) {
  double best = 1e300;
  for (int r = 0; r < reps; ++r) {
    // The setup stays outside the clock, so copying the matrices is not charged to the solver.
    setup();
    const auto t0 = std::chrono::steady_clock::now();
    run();
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
  }
  return best;
}

void bench(int n, int threads) {
  omp_set_num_threads(threads);
  // The cost grows as n cubed, so order 1000 gets 2 runs where the smaller ones get 5.
  const int reps = n <= 300 ? 5 : 2;
  const Matrix a0 = random_symmetric(n, 1), b0 = random_metric(n, 2);
  Matrix a, b;
  std::vector<double> w(n), work(n);
  const int32_t n32 = n;
  const double eps = 1e-30;
  int32_t ill = 1;
  // The solvers overwrite their matrices, and ill is passed by address, so all three are restored
  // before each run. a and b are empty until the first reset, so the lambdas below must call
  // data() when they run, not earlier.
  auto reset = [&] {
    a = a0;
    b = b0;
    ill = 1;
  };

  const double t_hoqrvd = best_time(reps, reset, [&] { hoqrvd(a.data(), &n32, &n32, w.data(), work.data(), &eps, &ill); });
  const double t_ghqrvd =
      best_time(reps, reset, [&] { ghqrvd(a.data(), b.data(), &n32, &n32, w.data(), work.data(), &eps, &ill); });

  // A length of -1 is LAPACK's workspace query: the call computes nothing and returns the best
  // size as a double in the work argument.
  int info = 0, lwork = -1, liwork = -1, iquery = 0;
  double query = 0.0;
  dsyev_("V", "U", &n, a.data(), &n, w.data(), &query, &lwork, &info, 1, 1);
  std::vector<double> lw(static_cast<size_t>(query));
  lwork = static_cast<int>(query);
  const double t_dsyev =
      best_time(reps, reset, [&] { dsyev_("V", "U", &n, a.data(), &n, w.data(), lw.data(), &lwork, &info, 1, 1); });
  const int itype = 1;
  // lwork still holds the dsyev size and must go back to -1 for the second query; liwork has not
  // been changed since it was set.
  lwork = -1;
  dsygvd_(&itype, "V", "U", &n, a.data(), &n, b.data(), &n, w.data(), &query, &lwork, &iquery, &liwork, &info, 1, 1);
  lwork = static_cast<int>(query);
  liwork = iquery;
  std::vector<double> gw(static_cast<size_t>(lwork));
  std::vector<int> giw(static_cast<size_t>(liwork));
  const double t_dsygvd = best_time(reps, reset, [&] {
    dsygvd_(&itype, "V", "U", &n, a.data(), &n, b.data(), &n, w.data(), gw.data(), &lwork, giw.data(), &liwork,
            &info, 1, 1);
  });
  std::printf("%6d %7d   %9.4f %9.4f %7.2f   %9.4f %9.4f %7.2f\n", n, threads, t_hoqrvd, t_dsyev,
              t_hoqrvd / t_dsyev, t_ghqrvd, t_dsygvd, t_ghqrvd / t_dsygvd);
  // Flushing shows each row as soon as it is measured, even when the output goes to a pipe.
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number gives 0, which leaves only the heading; 300 runs the orders 100 and
  // 300.
  const int max_n = argc > 1 ? std::atoi(argv[1]) : 1000;
  // Read before the first bench call, since omp_set_num_threads(1) would make omp_get_max_threads
  // return 1.
  const int team = std::min(8, omp_get_max_threads());
  std::printf("     n threads      hoqrvd     dsyev   ratio      ghqrvd    dsygvd   ratio   (seconds, vectors)\n");
  for (const int threads : {1, team}) {
    for (const int n : {100, 300, 1000})
      if (n <= max_n) bench(n, threads);
    // With a team of one the second pass would only repeat the first.
    if (team == 1) break;
  }
  return 0;
}
