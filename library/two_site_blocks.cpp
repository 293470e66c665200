// Result-file blocks of the two-site model.
#include "library/two_site_blocks.hpp"

#include "foundation/host_arguments.hpp"
#include "foundation/index_maps.hpp"
#include "library/library.h"
#include "output/c_args.hpp"
#include "output/formatter.hpp"

namespace library {

using output::FileStart;
using output::Line;
using output::TextFile;

// W[0] is the sigma and W[1] the sigma* level, in the order lcao_hf stores them. Append mode keeps
// the blocks already written to the file.
void write_lcaohf(const double* W, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put("# LCAO-MO energy [eV]");
  out.put(Line("#  W1 = ").f(W[0], 10, 5).a(" , W2 = ").f(W[1], 10, 5));
}

// ecor comes in eV and is printed twice, the second time divided by hartree, which must therefore
// be nonzero and in eV too: ecor = -5.44 with hartree = 27.2 gives -0.2 a.u.
void write_energy_ci(double ecor, double hartree, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put("# The CI correration energy");
  out.put(Line("#  Ecor = ").f(ecor, 15, 8).a(" [eV] = ").f(ecor / hartree, 15, 9).a(" [a.u.]"));
}

// CI may have more than two rows; rows and columns beyond 2 are ignored.
void write_ci_matrix(foundation::CMat CI, double hartree, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put(Line("#           The CI Matrix [eV]  ").a("            The CI Matrix [a.u.]"));
  // Each row carries its two eV elements first and then the same two divided by hartree, so both
  // matrices stand side by side under the common heading.
  for (int i = 1; i <= 2; ++i)
    out.put(Line("#  ").f(CI(i, 1), 15, 10).f(CI(i, 2), 15, 10).a("  ")
                .f(CI(i, 1) / hartree, 15, 10).f(CI(i, 2) / hartree, 15, 10));
}

// The one-electron part prints only functions 1 and 2, so n must be at least 2, while the integral
// list below covers all n functions with n^4 lines: 16 for n = 2, 256 for n = 4.
void write_h2_ci(int32_t NofPair, foundation::CIMat pq2i, foundation::CIVec bapairmap, foundation::CMat N,
                 foundation::CMat T, foundation::CMat V, foundation::CMat Vint, double hartree, std::string_view file) {
  const int64_t n = N.extent(1);
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("#");
  out.put(Line("#           N         ").a("          T [a.u.]    ").a("          V [a,u.]    "));
  for (int i = 1; i <= 2; ++i)
    out.put(Line("# ").f(N(i, 1), 10, 6).f(N(i, 2), 10, 6).a(" |")
                .f(T(i, 1) / hartree, 10, 6).f(T(i, 2) / hartree, 10, 6).a(" |")
                .f(V(i, 1) / hartree, 10, 6).f(V(i, 2) / hartree, 10, 6));
  out.put("#");
  out.put("#    p q r s     (pqrs) [a.u.]   ");
  // p runs fastest and s slowest. Every ordered quartet gets its own line, also those equal by
  // symmetry such as (pq|rs) and (rs|pq).
  for (int64_t s = 1; s <= n; ++s)
    for (int64_t r = 1; r <= n; ++r)
      for (int64_t q = 1; q <= n; ++q)
        for (int64_t p = 1; p <= n; ++p) {
          // Two lookups: pq2i turns two function indices into a pair number, and bapairmap turns
          // that number into the pair's position among the stored ones, or 0.
          const int32_t kl = bapairmap(pq2i(p, q)), rs = bapairmap(pq2i(r, s));
          double value = 0.0;  // a pair dropped by the screening has no stored integral
          if (kl != 0 && rs != 0) {
            // Vint keeps only one copy of (kl|rs) and (rs|kl), folded into a rectangle; ij2mn
            // gives the cell. For 4 pairs the 10 distinct integrals fit into 4 x 3 = 12 cells.
            const foundation::Fold at = foundation::ij2mn(NofPair, kl, rs);
            value = Vint(at.m, at.k);
          }
          out.put(Line("#   ").i(p, 2).i(q, 2).i(r, 2).i(s, 2).a("  ").f(value / hartree, 16, 10));
        }
}

// c is the admixture from the other site and is shown with two decimals only, so the line does not
// preserve its full value.
void write_instability_ks(double c, std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("# Instability of the conventional configuration is detected.");
  out.put(Line("# Initial Rho is set to the Spin-density-wave w/ c = ").f(c, 5, 2));
}

// Variant for a start taken from the model's own determinant, where there is no chosen c to
// report.
void write_instability_hf(std::string_view file) {
  TextFile out(file, FileStart::append);
  out.put("#");
  out.put("# Instability of the conventional configuration is detected.");
  out.put("# Initial Rho is set to the Spin-density-wave of LCAO-MO HF.");
}

}  // namespace library

// C interface.

using foundation::CMat;
using output::file_arg;

// The library:: qualifier matters in these wrappers, because the C functions carry the same names
// as the C++ ones.
void write_lcaohf(const double* W, const char* file) { library::write_lcaohf(W, file_arg(file)); }

void write_energy_ci(const double* Ecor, const double* hartree, const char* file) {
  library::write_energy_ci(*Ecor, *hartree, file_arg(file));
}

void write_ci_matrix(const int32_t* m, const double* CI,  // in (m,2)
                     const double* hartree, const char* file) {
  // m is the leading dimension of the caller's array: the second column starts m values after the
  // first, so passing 2 for a larger matrix would read the wrong elements.
  library::write_ci_matrix(CMat(CI, foundation::count_arg<"m", 2>(m), 2), *hartree, file_arg(file));
}

// The second argument is not read; it holds its place so that the positions of the others stay as
// callers pass them.
void write_h2_ci(const int32_t* n_, const int32_t* unused, const int32_t* NofPair_,
                 const int32_t* pq2i_,                            // in (n,n)
                 const int32_t* bapairmap_,                       // in (n(n+1)/2)
                 const double* N_, const double* T_, const double* V_,  // in (n,n)
                 const double* Vint_,                             // in (NofPair, NofPair/2+1)
                 const double* hartree, const char* file) {
  (void)unused;
  // Both counts are taken before any view is made, since they fix the extents: n gives n(n+1)/2
  // entries of bapairmap, 3 for n = 2, and npair gives the folded shape of Vint.
  const int64_t n = foundation::count_arg<"n">(n_), npair = foundation::count_arg<"NofPair">(NofPair_);
  library::write_h2_ci(*NofPair_, foundation::CIMat(pq2i_, n, n), foundation::CIVec(bapairmap_, n * (n + 1) / 2),
                       CMat(N_, n, n), CMat(T_, n, n), CMat(V_, n, n),
                       CMat(Vint_, npair, foundation::folded_columns(npair)), *hartree, file_arg(file));
}

void write_instability_ks(const double* c, const char* file) { library::write_instability_ks(*c, file_arg(file)); }

void write_instability_hf(const char* file) { library::write_instability_hf(file_arg(file)); }
