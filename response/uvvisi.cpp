/*
 * Turns excitation records into a broadened absorption curve and writes that curve, the excitation
 * tables and a polarizability table as fixed-width text. A record is one column: energy in row 1,
 * transition dipole in rows 2 to 4, oscillator strength in row 5. uvvisi_spect only fills the
 * array that write_uvvisi later prints. write_excite truncates its file while the other two
 * writers append, so for a shared file it must run first.
 */
#include "response/uvvisi.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/teams.hpp"
#include "foundation/units.hpp"
#include "output/formatter.hpp"

namespace response {

using foundation::CMat;
using output::Line;
using output::TextFile;

namespace {

constexpr double kWidth = 0.4;  // eV
constexpr double kSqrtPi = 1.7724538509055159;
constexpr double kTop = 150.0;  // eV: highest energy listed

constexpr std::string_view kColumns =
    "#       Ene [eV]       Lam [nm]       Mx [eA]        My [eA]        Mz [eA]      F [eA^2.eV]";

Line record_row(CMat r, int64_t k) {
  Line l("# ");
  // The factor 0.1 takes angstrom to nm: 5 eV gives about 2480 angstrom, printed as 248 nm.
  l.f(r(1, k), 15, 8).f((foundation::kHc / r(1, k)) * 0.1, 15, 8);
  for (int64_t i = 2; i <= 5; ++i) l.f(r(i, k), 15, 8);
  return l;
}

// Rows in record order up to the first energy above 150 eV (NaN does not stop).
void record_rows(TextFile& out, CMat r, int64_t ndim) {
  for (int64_t k = 1; k <= ndim; ++k) {
    if (r(1, k) > kTop) break;
    out.put(record_row(r, k));
  }
}

// One NaN in any record makes the whole sum NaN, so a single isnan on the result tests them all.
double sum_all(CMat r, int64_t ndim) {
  double s = 0.0;
  for (int64_t k = 1; k <= ndim; ++k)
    for (int64_t i = 1; i <= 5; ++i) s += r(i, k);
  return s;
}

}  // namespace

void uvvisi_spect(int64_t ndim, CMat extros1, int64_t npoint, double lmin, double lmax, foundation::Mat uvvisi) {
  // Clears all three rows before the early return, so without records the wavelengths are zero
  // too.
  for (int64_t p = 1; p <= npoint; ++p)
    for (int64_t i = 1; i <= 3; ++i) uvvisi(i, p) = 0.0;
  if (ndim <= 0) return;
  const double step = (lmax - lmin) / static_cast<double>(npoint - 1);
#pragma omp parallel for num_threads(foundation::team(foundation::kTeam)) schedule(static)
  // Each pass writes only its own column p + 1 and computes its wavelength from p, so the threads
  // need no reduction.
  for (int64_t p = 0; p < npoint; ++p) {
    const double lambda = std::fma(step, static_cast<double>(p), lmin);
    const double omega = foundation::kHc / (lambda * 10.0);
    uvvisi(1, p + 1) = lambda;
    uvvisi(2, p + 1) = omega;
    for (int64_t k = 1; k <= ndim; ++k) {
      const double E = extros1(1, k);
      // Written as a negation so that a NaN energy is skipped along with zero and negative ones.
      if (!(E > 0.0)) continue;
      const double x = (omega - E) / kWidth;
      uvvisi(3, p + 1) += (extros1(5, k) / (kSqrtPi * kWidth)) * std::exp(-(x * x));
    }
  }
}

void write_excite(int32_t Ncore, int32_t Nocc, int32_t Nvir, CMat extros1, CMat extros3, std::string_view file,
                  std::string_view unstable_triplets) {
  // Occupied orbitals above the core times virtual ones, widened to 64 bits before multiplying:
  // Ncore 2, Nocc 10, Nvir 20 give 160.
  const int64_t ndim = (int64_t{Nocc} - Ncore) * Nvir;
  TextFile out(file, output::FileStart::truncate);
  out.put("# Electronic excited states of the molecule obtained in the TDHF with RPA/TDA");
  out.put(Line("#  Number of used orbitals:").a(" Ncore = ").i0(Ncore).a(", Nocc = ").i0(Nocc).a(", Nvir = ").i0(Nvir));
  out.put("#");
  out.put("#      Excitation     Wavelength           Transition dipole Moment      Oscillator Strength");
  out.put("#");
  out.put("# Spin Singlet excited states up to 150 [eV]");
  out.put(kColumns);
  record_rows(out, extros1, ndim);
  out.put("#");
  if (!unstable_triplets.empty()) {
    out.put("# Spin Triplet excited states up to 150 [eV]");
    out.put(Line("#").a(unstable_triplets));
    return;
  }
  if (ndim > 40) {
    out.put("# Spin Triplet excited states Ene [eV] up to 150 [eV]");
    for (int64_t first = 1; first <= ndim; first += 16) {
      // Only the first energy of a line is tested, so a line may end with values above the limit.
      if (extros3(1, first) > kTop) break;
      Line l("# ");
      for (int64_t k = first; k <= std::min<int64_t>(first + 15, ndim); ++k) l.f(extros3(1, k), 8, 2);
      out.put(l);
    }
  } else {
    out.put("# Spin Triplet excited states up to 150 [eV]");
    out.put(kColumns);
    if (ndim <= 0) return;
    record_rows(out, extros3, ndim);
  }
  // Covers every record, including those beyond the 150 eV cut that the tables leave out.
  if (std::isnan(sum_all(extros1, ndim)) || std::isnan(sum_all(extros3, ndim))) {
    out.put("#");
    out.put("#");
    out.put("# **** Unphysical(negative) eigenvalues are found. ****");
    out.put("# **** The above RPA/TDA calculation may failed.   ****");
    out.put("# **** Be careful with the spectrum written below  ****");
    out.put("# **** if NaN is in the spin singlet excitations.  ****");
  }
}

void write_uvvisi(int64_t ndim, int64_t npoint, CMat uvvisi, std::string_view file) {
  // Returns before the file is opened, so it is left untouched.
  if (ndim <= 0) return;
  TextFile out(file, output::FileStart::append);
  for (std::string_view line :
       {"#", "#", "# Ultraviolet Visible Absorption Spectrum", "#",
        "#  where oscillator strengths are convoluted by a Gaussian with a width w=0.4 [eV]",
        "#   G(x)=1/(sqrt(Pi)*w)*Exp[-(x-x0)/w)^2]", "#", "#  lmd [nm]   omg [eV]   epsilon [eA^2]"})
    out.put(line);
  for (int64_t p = 1; p <= npoint; ++p)
    out.put(Line().f(uvvisi(1, p), 11, 3).f(uvvisi(2, p), 11, 3).f(uvvisi(3, p), 17, 6));
}

void write_dynamic(int64_t m, CMat data, std::string_view file) {
  TextFile out(file, output::FileStart::append);
  out.put("#");
  out.put("# Dynamic Polarizability Volume alpha_ij [A^3]");
  out.put("#");
  out.put(
      "#   omg [eV]    Re[a_xx]    Im[a_xx]    Re[a_yx]    Im[a_yx]    Re[a_zx]    Im[a_zx]    Re[a_yy]    "
      "Im[a_yy]    Re[a_zy]    Im[a_zy]    Re[a_zz]    Im[a_zz]");
  // Row 1 is the energy; component (i, j) has its real part in row 2 + 2((i - 1) + 3(j - 1)), so
  // yy is at 10 and 11. Rows 8, 9 and 14 to 17 (xy, xz, yz) are left out, and the order must match
  // the heading.
  constexpr int64_t kRows[] = {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 18, 19};
  for (int64_t k = 1; k <= m; ++k) {
    Line l;
    for (int64_t r : kRows) l.f(data(r, k), 12, 6);
    out.put(l);
  }
}

}  // namespace response
