// C interface of the cube files and the point values: bind the arguments to
// views and forward to the C++ routines.
#include <cstdint>
#include <source_location>
#include <string_view>

#include "foundation/array_view.hpp"
#include "foundation/fixed_text.hpp"
#include "foundation/host_arguments.hpp"
#include "output/c_args.hpp"
#include "output/cube_export.hpp"
#include "output/cube_files.h"
#include "output/cube_values.hpp"

namespace {

using foundation::CArr3;
using foundation::CIMat;
using foundation::CIVec;
using foundation::CMat;
using output::BasisView;
using output::CubeGrid;

// The shell tables, each shell's atom among natom and each of its functions
// among nbas (a null tp2pp or ncart: not passed, not checked).
BasisView checked_basis(int64_t natom, int64_t nbas, const int32_t* nshell, const int32_t* shltyp,
                        const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr,
                        const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
                        const double* ccoef, std::source_location where) {
  // The shell count comes first because it sets the extent of every table view built below.
  const int64_t ns = foundation::count_arg<"nshell">(nshell, where);
  // This check precedes the building of the view, so the routines behind it can index atoms and
  // functions through the tables. The maps have 7 rows per shell, one for each function a shell
  // can have, whatever its actual type.
  foundation::shell_tables(CIVec(shltyp, ns), CIVec(sh2a, ns), CIVec(kcntr, ns), CIMat(tp2pp, 7, ns),
                           CIMat(ncart, 7, ns), natom, nbas, where);
  // The view is assembled from the caller's pointers. The primitive and Cartesian tables are not
  // among the arguments of the check above, so their sizes follow from the caller keeping to the
  // layout in the header.
  return integrals::basis_view(ns, shltyp, sh2a, tp2pp, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef);
}

// The shell tables that the point values read (no Cartesian expansion).
BasisView value_basis(int64_t natom, int64_t nbas, const int32_t* nshell, const int32_t* shltyp,
                      const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr,
                      const double* expnt, const double* ccoef,
                      std::source_location where = std::source_location::current()) {
  // The three null pointers stand for ncart, lmncart and cfcart. A basis made here therefore suits
  // orbitals and densities but must not be passed to a potential routine, which reads those
  // tables; use full_basis there.
  return checked_basis(natom, nbas, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, nullptr, nullptr, nullptr, expnt, ccoef,
                       where);
}

// The same with the Cartesian expansion that the potential reads.
BasisView full_basis(int64_t natom, int64_t nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
                     const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                     const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                     std::source_location where = std::source_location::current()) {
  // The location is handed on explicitly. As a default argument it is evaluated where full_basis
  // is called, so it names the entry point and not this helper.
  return checked_basis(natom, nbas, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef,
                       where);
}

// Arguments come axis by axis, as count, origin and step, while the structure is filled by kind.
// The nine pointers are all dereferenced, so none may be null, and since the origins and steps
// share one type, a wrong order would compile without complaint.
CubeGrid grid(const int32_t* nx, const double* x0, const double* hx, const int32_t* ny, const double* y0,
              const double* hy, const int32_t* nz, const double* z0, const double* hz) {
  CubeGrid g;
  g.nx = *nx;
  g.ny = *ny;
  g.nz = *nz;
  g.x0 = *x0;
  g.y0 = *y0;
  g.z0 = *z0;
  g.hx = *hx;
  g.hy = *hy;
  g.hz = *hz;
  return g;
}

output::ShellPairs pairs(const int32_t* nshell, const int32_t* NofShPair, const int32_t* shpairlist,
                         const int32_t* tu, std::source_location where = std::source_location::current()) {
  // The shell count is read again here because the helper is called separately from the one that
  // builds the basis; both must get the same nshell for the pair indices to fit the tables.
  const int64_t ns = foundation::count_arg<"nshell">(nshell, where);
  output::ShellPairs p;
  // Number of unordered shell pairs, a shell with itself included: 4 shells give 4 * 5 / 2 = 10.
  // It is the upper bound for the kept pairs and the extent of both pair tables.
  const int64_t npair = ns * (ns + 1) / 2;
  // The count is bounded by npair, as a list of distinct pairs cannot be longer than the full
  // triangle.
  p.NofShPair = foundation::count_arg<"NofShPair">(NofShPair, npair, where);
  p.shpairlist = CIVec(shpairlist, npair);
  p.tu = CIMat(tu, 2, npair);
  // Runs after the views and the count are in place, since it takes all of them, and before the
  // result leaves the helper, so callers receive pairs already checked against ns.
  foundation::kept_shell_pairs(p.shpairlist, p.tu, p.NofShPair, ns, where);
  return p;
}

// The block B(10,10) holds at most 10 entries of the other index.
void rotate(int index, int kind, const int32_t* count, double* B,
            std::source_location where = std::source_location::current()) {
  // The limit is applied to the caller's count before the cast and before any work on B, as a
  // larger count would run past the 10 entries of that dimension. Index and kind come from the
  // wrappers below as constants and are not checked here.
  output::rotetmp(index, kind, static_cast<int32_t>(foundation::at_most<"count">(*count, 10, where)), B);
}

}  // namespace

void cube_export(const int32_t* cubemask, const int32_t* norbcube, const int32_t* norbskip, const int32_t* npcube,
                 const char* orbital_names,    // in: norbcube x 120 characters
                 const char* density_names,    // in: 4 x 120
                 const char* potential_names,  // in: 2 x 120
                 const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
                 const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
                 const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* lmsh,
                 const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                 const double* expnt, const double* ccoef, const double* ovlpcut, const double* S, const double* rho,
                 const double* eorb, const double* corb, const double* bohr) {
  // Orbitals beyond nbas write no file; none lies before the first.
  const int32_t skip = foundation::count_arg<"norbskip">(norbskip);
  // These two counts size all the views below: natom the charges and positions, nbas the matrices.
  // They have to be read before any of those is bound.
  const int64_t na = foundation::count_arg<"natom">(natom), n = foundation::count_arg<"nbas">(nbas);
  output::CubeMolecule m;
  m.Zatom = CIVec(Zatom, na);
  m.xyz = CMat(xyz, 3, na);
  m.nbas = n;
  // The full basis is built whatever the mask says, because bit 4 needs the Cartesian expansion. A
  // caller that asks for orbitals alone still has to pass valid Cartesian tables.
  m.b = full_basis(na, n, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef);
  // The pair list is also built as an argument, hence before the driver looks at the mask. The
  // trailing extent of 2 in rho, eorb and corb is the spin, so corb holds n * n * 2 values; S has
  // no spin index.
  output::cube_export(*cubemask, *norbcube, skip, *npcube, orbital_names, density_names, potential_names, m,
                      pairs(nshell, NofShPair, shpairlist, tu), *ovlpcut, CMat(S, n, n), CArr3(rho, n, n, 2),
                      CMat(eorb, n, 2), CArr3(corb, n, n, 2), *bohr);
}

// One orbital on a grid given by the caller, in contrast to cube_export, which derives its box
// from the atoms. The scale is also the caller's and is applied to each printed value, so it has
// to suit both the type and the title.
void write_mo_cube(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
                   const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp,
                   const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef,
                   const double* corb, const int32_t* iorb, const int32_t* spin, const int32_t* type,
                   const int32_t* nx, const double* x0, const double* hx, const int32_t* ny, const double* y0,
                   const double* hy, const int32_t* nz, const double* z0, const double* hz, const double* bohr,
                   const double* scale, const char* title, const char* file) {
  const int64_t na = foundation::count_arg<"natom">(natom), n = foundation::count_arg<"nbas">(nbas);
  // The braces fill the members in their declared order: charges, positions, nbas, basis.
  // Reordering the structure means changing this line and its copies in the other cube writers.
  const output::CubeMolecule m{CIVec(Zatom, na), CMat(xyz, 3, na), n,
                               value_basis(na, n, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, expnt, ccoef)};
  // An orbital number beyond nbas writes no file.
  output::write_mo_cube(m, CArr3(corb, n, n, 2), foundation::count_arg<"iorb", 1>(iorb),
                        foundation::index_arg<"spin">(spin, 2), *type, grid(nx, x0, hx, ny, y0, hy, nz, z0, hz), *bohr,
                        *scale, output::file_arg(title), output::file_arg(file));
}

// All four density files share the one title and scale; just the names differ.
void write_dn_cube(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
                   const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp,
                   const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef,
                   const double* rho, const int32_t* nx, const double* x0, const double* hx, const int32_t* ny,
                   const double* y0, const double* hy, const int32_t* nz, const double* z0, const double* hz,
                   const double* bohr, const double* scale, const char* title,
                   const char* files) {  // in: 4 x 120 characters
  const int64_t na = foundation::count_arg<"natom">(natom), n = foundation::count_arg<"nbas">(nbas);
  const output::CubeMolecule m{CIVec(Zatom, na), CMat(xyz, 3, na), n,
                               value_basis(na, n, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, expnt, ccoef)};
  // The title is trimmed as one 120-character field, but the names go on as the raw pointer.
  // Trimming them here as a single name would lose the other three, and output::write_dn_cube cuts
  // out each field itself.
  output::write_dn_cube(m, CArr3(rho, n, n, 2), grid(nx, x0, hx, ny, y0, hy, nz, z0, hz), *bohr, *scale,
                        output::file_arg(title), files);
}

// Besides the density this needs the pair list and the overlap cutoff, since the potential is
// built from pairs of shells and not from function values at a point.
void write_po_cube(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
                   const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
                   const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* lmsh,
                   const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
                   const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho,
                   const int32_t* nx, const double* x0, const double* hx, const int32_t* ny, const double* y0,
                   const double* hy, const int32_t* nz, const double* z0, const double* hz, const double* bohr,
                   const double* scale, const char* title, const char* file) {
  const int64_t na = foundation::count_arg<"natom">(natom), n = foundation::count_arg<"nbas">(nbas);
  // The full basis is needed here because the potential reads the Cartesian expansion; value_basis
  // would leave those tables null.
  const output::CubeMolecule m{CIVec(Zatom, na), CMat(xyz, 3, na), n,
                               full_basis(na, n, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, ncart, lmncart, cfcart, expnt,
                                          ccoef)};
  // The basis has been checked by the time the pair list is bound, because m is complete before
  // this call starts.
  output::write_po_cube(m, pairs(nshell, NofShPair, shpairlist, tu), *ovlpcut, CArr3(rho, n, n, 2),
                        grid(nx, x0, hx, ny, y0, hy, nz, z0, hz), *bohr, *scale, output::file_arg(title),
                        output::file_arg(file));
}

void write_io_cube(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
                   const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp,
                   const int32_t* lmsh, const int32_t* kcntr, const double* expnt, const double* ccoef,
                   const double* S, const double* rho, const double* eorb, const double* corb, const int32_t* nx,
                   const double* x0, const double* hx, const int32_t* ny, const double* y0, const double* hy,
                   const int32_t* nz, const double* z0, const double* hz, const double* bohr, const double* scale,
                   const char* title, const char* file) {
  // The counts are read ahead of the views because S takes n by n values and eorb n by 2, both
  // laid out from the same nbas as the basis check uses.
  const int64_t na = foundation::count_arg<"natom">(natom), n = foundation::count_arg<"nbas">(nbas);
  const output::CubeMolecule m{CIVec(Zatom, na), CMat(xyz, 3, na), n,
                               value_basis(na, n, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, expnt, ccoef)};
  // S, rho, eorb and corb have to describe the same basis in the same function order, as one n
  // sizes them all. No pair list is passed, and the basis without Cartesian tables is enough.
  output::write_io_cube(m, CMat(S, n, n), CArr3(rho, n, n, 2), CMat(eorb, n, 2), CArr3(corb, n, n, 2),
                        grid(nx, x0, hx, ny, y0, hy, nz, z0, hz), *bohr, *scale, output::file_arg(title),
                        output::file_arg(file));
}

// Value of one orbital at the single point r, together with its square.
void combine(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell,
             const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh,
             const int32_t* kcntr, const double* expnt, const double* ccoef, const double* corb, const int32_t* iorb,
             const int32_t* spin, const double* r, double* psi, double* psi2) {
  // natom bounds the shells' atoms, so it is read.
  const int64_t na = foundation::given_count_arg<"natom">(natom), n = foundation::count_arg<"nbas">(nbas);
  // The orbital is evaluated once into a local and both outputs come from it, so they always
  // belong together: a value of -0.5 gives psi2 = 0.25. Orbital and spin are bounded by n and 2
  // because they select the column of corb.
  const double v =
      output::combine(CMat(xyz, 3, na), value_basis(na, n, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, expnt, ccoef),
                      CArr3(corb, n, n, 2), foundation::index_arg<"iorb">(iorb, n),
                      foundation::index_arg<"spin">(spin, 2), r);
  *psi = v;
  *psi2 = v * v;
}

void density(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell,
             const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh,
             const int32_t* kcntr, const double* expnt, const double* ccoef, const double* rho, const double* r,
             double* rhoa, double* rhob) {
  // natom bounds the shells' atoms, so it is read.
  const int64_t na = foundation::given_count_arg<"natom">(natom), n = foundation::count_arg<"nbas">(nbas);
  // The two output pointers are dereferenced in the call, so both must be valid even if the caller
  // wants only one spin. Total and spin density are left to the caller, as rhoa + rhob and rhoa -
  // rhob.
  output::density(CMat(xyz, 3, na), n, value_basis(na, n, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, expnt, ccoef),
                  CArr3(rho, n, n, 2), r, *rhoa, *rhob);
}

// Grid counterpart of combine. One type argument selects the value or its square, where combine
// returns both, and the results go to the caller's array without any unit scale.
void plot_mo(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell,
             const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh,
             const int32_t* kcntr, const double* expnt, const double* ccoef, const double* corb, const int32_t* iorb,
             const int32_t* spin, const int32_t* type, const int32_t* nx, const double* x0, const double* hx,
             const int32_t* ny, const double* y0, const double* hy, const int32_t* nz, const double* z0,
             const double* hz, double* v) {
  const int64_t na = foundation::count_arg<"natom">(natom), n = foundation::count_arg<"nbas">(nbas);
  // Here iorb is bounded by n, while write_mo_cube accepts a larger number and simply writes no
  // file. The array v belongs to the caller and needs nx * ny * nz elements.
  output::plot_mo(CMat(xyz, 3, na), value_basis(na, n, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, expnt, ccoef), CArr3(corb, n, n, 2),
                  foundation::index_arg<"iorb">(iorb, n), foundation::index_arg<"spin">(spin, 2), *type,
                  grid(nx, x0, hx, ny, y0, hy, nz, z0, hz), v);
}

void plot_dn(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell,
             const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh,
             const int32_t* kcntr, const double* expnt, const double* ccoef, const double* rho, const int32_t* nx,
             const double* x0, const double* hx, const int32_t* ny, const double* y0, const double* hy,
             const int32_t* nz, const double* z0, const double* hz, double* v) {
  const int64_t na = foundation::count_arg<"natom">(natom), n = foundation::count_arg<"nbas">(nbas);
  // v receives four grids in succession, so it needs 4 * nx * ny * nz elements: a box of 10 points
  // a side takes 4000, and the alpha density starts at offset 2000.
  output::plot_dn(CMat(xyz, 3, na), n, value_basis(na, n, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, expnt, ccoef), CArr3(rho, n, n, 2),
                  grid(nx, x0, hx, ny, y0, hy, nz, z0, hz), v);
}

void spin_density(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell,
                  const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh,
                  const int32_t* kcntr, const double* expnt, const double* ccoef, const double* rho,
                  double* spinnuc) {  // out (natom)
  const int64_t na = foundation::count_arg<"natom">(natom), n = foundation::count_arg<"nbas">(nbas);
  // The output is bound with extent natom, one value per atom in the order of xyz, and the caller
  // provides that storage.
  output::spin_density(CMat(xyz, 3, na), n, value_basis(na, n, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, expnt, ccoef),
                       CArr3(rho, n, n, 2), foundation::Vec(spinnuc, na));
}

// No basis is involved: charges, positions and the point C are enough, so this can be called
// without any shell tables.
void nuclearpot(const int32_t* natom, const int32_t* Zatom, const double* xyz, const double* C, double* V) {
  // A null natom would read as no atoms and give V = 0.
  const int64_t na = foundation::given_count_arg<"natom">(natom);
  *V = output::nuclearpot(CIVec(Zatom, na), CMat(xyz, 3, na), C);
}

void calcespi(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell,
              const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist,
              const int32_t* tu, const int32_t* tp2pp, const int32_t* lmsh, const int32_t* kcntr,
              const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
              const double* ccoef, const double* ovlpcut, const double* C,
              double* espi) {  // out (n,n)
  const int64_t na = foundation::count_arg<"natom">(natom), n = foundation::count_arg<"nbas">(nbas);
  // The matrix covers all nbas functions, so espi needs n * n elements even when the pair list is
  // short. C is one point, which means a potential map needs this matrix anew for each grid point.
  output::calcespi(CMat(xyz, 3, na),
                   full_basis(na, n, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef),
                   pairs(nshell, NofShPair, shpairlist, tu), *ovlpcut, C, foundation::Mat(espi, n, n));
}

void calcespi_sub(const int32_t* natom, const double* xyz, const int32_t* nshell, const int32_t* shltyp,
                  const int32_t* sh2a, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
                  const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
                  const double* ovlpcut, const double* C, const int32_t* ishell, const int32_t* jshell,
                  double* out) {  // out (7,7)
  // natom bounds the shells' atoms, so it is read; no function map is.
  const int64_t na = foundation::given_count_arg<"natom">(natom), ns = foundation::count_arg<"nshell">(nshell);
  // Both shell numbers are checked against the same shell count that sizes the tables, since they
  // go straight into indexing those tables.
  const int32_t I = foundation::index_arg<"ishell">(ishell, ns), J = foundation::index_arg<"jshell">(jshell, ns);
  // The 0 for nbas goes with the null tp2pp: with no function map there is no function number to
  // compare with it. The result is indexed by function within the shell, hence a fixed 7 by 7
  // block and not a place in the full matrix.
  output::calcespi_sub(CMat(xyz, 3, na),
                       full_basis(na, 0, nshell, shltyp, sh2a, nullptr, lmsh, kcntr, ncart, lmncart, cfcart, expnt,
                                  ccoef),
                       *ovlpcut, C, I, J, out);
}

// In these six names the letter picks the index that is rotated, t the first and u the second, and
// the digit is passed on as the kind. The block B is overwritten with the result.
void rotetmpt5(const int32_t* count, double* B) { rotate(1, 5, count, B); }
void rotetmpt6(const int32_t* count, double* B) { rotate(1, 6, count, B); }
void rotetmpt7(const int32_t* count, double* B) { rotate(1, 7, count, B); }
// From here on the second index is rotated, so count refers to the first one.
void rotetmpu5(const int32_t* count, double* B) { rotate(2, 5, count, B); }
void rotetmpu6(const int32_t* count, double* B) { rotate(2, 6, count, B); }
void rotetmpu7(const int32_t* count, double* B) { rotate(2, 7, count, B); }

// Takes the charges as well as the positions, unlike plot_mo and plot_dn, because the nuclei
// contribute to the electrostatic potential alongside the density.
void plot_po(const int32_t* natom, const int32_t* Zatom, const double* xyz, const int32_t* nbas,
             const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
             const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* lmsh,
             const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
             const double* expnt, const double* ccoef, const double* ovlpcut, const double* rho, const int32_t* nx,
             const double* x0, const double* hx, const int32_t* ny, const double* y0, const double* hy,
             const int32_t* nz, const double* z0, const double* hz, double* v) {
  const int64_t na = foundation::count_arg<"natom">(natom), n = foundation::count_arg<"nbas">(nbas);
  // The values in v are raw: the conversion to volts is a scale applied only when a cube file is
  // written, so a caller who reads v directly has to apply it.
  output::plot_po(CIVec(Zatom, na), CMat(xyz, 3, na), n,
                  full_basis(na, n, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef),
                  pairs(nshell, NofShPair, shpairlist, tu), *ovlpcut, CArr3(rho, n, n, 2),
                  grid(nx, x0, hx, ny, y0, hy, nz, z0, hz), v);
}

void ionization(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell,
                const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh,
                const int32_t* kcntr, const double* expnt, const double* ccoef, const double* S, const double* rho,
                const double* eorb, const double* corb, const double* r, double* eion) {
  // A single point needs the same complete set of matrices as a whole grid, and their extents come
  // from these counts.
  const int64_t na = foundation::count_arg<"natom">(natom), n = foundation::count_arg<"nbas">(nbas);
  *eion = output::ionization(CMat(xyz, 3, na), n,
                             value_basis(na, n, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, expnt, ccoef), CMat(S, n, n),
                             CArr3(rho, n, n, 2), CMat(eorb, n, 2), CArr3(corb, n, n, 2), r);
}

void plot_io(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell,
             const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* lmsh,
             const int32_t* kcntr, const double* expnt, const double* ccoef, const double* S, const double* rho,
             const double* eorb, const double* corb, const int32_t* nx, const double* x0, const double* hx,
             const int32_t* ny, const double* y0, const double* hy, const int32_t* nz, const double* z0,
             const double* hz, double* v) {
  const int64_t na = foundation::count_arg<"natom">(natom), n = foundation::count_arg<"nbas">(nbas);
  // Grid counterpart of ionization with the same inputs, the point r replaced by the grid. The
  // caller's v needs nx * ny * nz elements, x fastest, and no text or file is involved.
  output::plot_io(CMat(xyz, 3, na), n,
                  value_basis(na, n, nshell, shltyp, sh2a, tp2pp, lmsh, kcntr, expnt, ccoef), CMat(S, n, n),
                  CArr3(rho, n, n, 2), CMat(eorb, n, 2), CArr3(corb, n, n, 2), grid(nx, x0, hx, ny, y0, hy, nz, z0, hz),
                  v);
}
