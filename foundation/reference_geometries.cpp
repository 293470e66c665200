/*
 * Turns bond lengths and angles into a recentred atom set. An exported builder reads its
 * parameters through their pointers into a list, put wraps the caller's arrays as views, and
 * put_molecule checks the sizes, lets the frame from molecule_frame write its atoms and finishes
 * with reputmol. Coordinates are written straight into the caller's xyz. The order of each
 * parameter list must match the p[] indices of the frame's place function, since only the count is
 * checked.
 */
#include "foundation/reference_geometries.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "foundation/host_arguments.hpp"
#include "foundation/molecular_quantities.hpp"
#include "foundation/reference_geometries.h"
#include "foundation/stop.hpp"

namespace foundation {

// The centre is fully computed before any column moves, so every atom shifts by the same vector.
// Charges 1 and 9 at z = -0.46 and 0.46 have their centre at 0.368 and end at -0.828 and 0.092.
// Ghost atoms move along without weighing in. If the charges sum to zero the centre is 0/0 and the
// coordinates become NaN.
void reputmol(CIVec Zatom, Mat xyz) {
  const Point c = center_charge(Zatom, CMat(xyz.data(), 3, xyz.extent(2)));
  for (int64_t i = 1; i <= xyz.extent(2); ++i) {
    for (int k = 1; k <= 3; ++k) xyz(k, i) -= c[k - 1];
  }
}

void put_molecule(Molecule m, CIVec Zatom, std::span<const double> params, Mat xyz) {
  const MoleculeFrame& frame = molecule_frame(m);
  // Both checks precede the first write to xyz. This one matters because place functions write
  // their columns without looking at the extent.
  if (xyz.extent(2) < frame.natoms) {
    stop_with(std::string("Too few atoms for ") + frame.builder + ".", xyz.extent(2));
  }
  // place receives a bare pointer and cannot tell how many values stand behind it.
  if (static_cast<int64_t>(params.size()) != frame.nparams) {
    stop_with(std::string("internal error: wrong parameter count for ") + frame.builder + ".",
              static_cast<int64_t>(params.size()));
  }
  // Placing must come first, as the centre depends on the new positions. Charged atoms beyond the
  // molecule also count towards it, so with such atoms the molecule alone is generally not centred
  // on the origin.
  frame.place(params.data(), xyz);
  reputmol(Zatom, xyz);
}

}  // namespace foundation

namespace {

using namespace foundation;

// Binds the atom set of an exported builder and builds molecule m into it.
void put(Molecule m, const int32_t* natom_, const int32_t* Zatom_, std::initializer_list<double> params,
         double* xyz_) {
  const int64_t natom = foundation::count_arg<"natom">(natom_);
  const CIVec Zatom(Zatom_, natom);
  const Mat xyz(xyz_, 3, natom);
  // The span points into the braced list of the calling builder, which lives until that call ends,
  // so nothing may keep the span longer.
  put_molecule(m, Zatom, std::span<const double>(params.begin(), params.size()), xyz);
}

}  // namespace

// Every builder: natom in, Zatom(natom) in, the parameters in (angstrom,
// degrees), xyz(3,natom) in/out (atoms beyond the molecule are only
// translated).
void putxy(const int32_t* natom, const int32_t* Zatom, const double* d, double* xyz) {
  put(Molecule::xy, natom, Zatom, {*d}, xyz);
}

void puth3plus(const int32_t* natom, const int32_t* Zatom, const double* d, double* xyz) {
  put(Molecule::h3plus, natom, Zatom, {*d}, xyz);
}

// theta is the angle 2-1-3, with the central atom first in the column order.
void puth2o(const int32_t* natom, const int32_t* Zatom, const double* r, const double* theta, double* xyz) {
  put(Molecule::h2o, natom, Zatom, {*r, *theta}, xyz);
}

void putnh3(const int32_t* natom, const int32_t* Zatom, const double* r, const double* theta, double* xyz) {
  put(Molecule::nh3, natom, Zatom, {*r, *theta}, xyz);
}

void putch4(const int32_t* natom, const int32_t* Zatom, const double* r, double* xyz) {
  put(Molecule::ch4, natom, Zatom, {*r}, xyz);
}

void putc2h2(const int32_t* natom, const int32_t* Zatom, const double* rCC, const double* rCH, double* xyz) {
  put(Molecule::c2h2, natom, Zatom, {*rCC, *rCH}, xyz);
}

// theta is the angle between the two bonds at one carbon, not the one between such a bond and the
// double bond.
void putc2h4(const int32_t* natom, const int32_t* Zatom, const double* rCC, const double* rCH,
             const double* theta, double* xyz) {
  put(Molecule::c2h4, natom, Zatom, {*rCC, *rCH, *theta}, xyz);
}

void putc3h6(const int32_t* natom, const int32_t* Zatom, const double* rCC, const double* rCH,
             const double* theta, double* xyz) {
  put(Molecule::c3h6, natom, Zatom, {*rCC, *rCH, *theta}, xyz);
}

void putc6h6(const int32_t* natom, const int32_t* Zatom, const double* rCC, const double* rCH, double* xyz) {
  put(Molecule::c6h6, natom, Zatom, {*rCC, *rCH}, xyz);
}

// The first pair describes the bridge (atoms 3 and 4), the second the terminal atoms 5 to 8.
void putb2h6(const int32_t* natom, const int32_t* Zatom, const double* rb, const double* thetab,
             const double* rt, const double* thetat, double* xyz) {
  put(Molecule::b2h6, natom, Zatom, {*rb, *thetab, *rt, *thetat}, xyz);
}

void putcoh2(const int32_t* natom, const int32_t* Zatom, const double* r12, const double* r2X,
             const double* theta, double* xyz) {
  put(Molecule::coh2, natom, Zatom, {*r12, *r2X, *theta}, xyz);
}

void putpf5(const int32_t* natom, const int32_t* Zatom, const double* rax, const double* req, double* xyz) {
  put(Molecule::pf5, natom, Zatom, {*rax, *req}, xyz);
}

void putsf6(const int32_t* natom, const int32_t* Zatom, const double* r, double* xyz) {
  put(Molecule::sf6, natom, Zatom, {*r}, xyz);
}

void putn2o(const int32_t* natom, const int32_t* Zatom, const double* r12, const double* r23,
            const double* theta, double* xyz) {
  put(Molecule::n2o, natom, Zatom, {*r12, *r23, *theta}, xyz);
}

// theta bends each outer bond against the central one; tau twists the two outer bonds about it.
void puth2o2(const int32_t* natom, const int32_t* Zatom, const double* rOO, const double* rOH,
             const double* theta, const double* tau, double* xyz) {
  put(Molecule::h2o2, natom, Zatom, {*rOO, *rOH, *theta, *tau}, xyz);
}

void putc2h6(const int32_t* natom, const int32_t* Zatom, const double* rCC, const double* rCH,
             const double* theta, const double* tau, double* xyz) {
  put(Molecule::c2h6, natom, Zatom, {*rCC, *rCH, *theta, *tau}, xyz);
}

// theta is the angle between two of the rCCl bonds and may not exceed 120 degrees.
void putchcl3(const int32_t* natom, const int32_t* Zatom, const double* rCH, const double* rCCl,
              const double* theta, double* xyz) {
  put(Molecule::chcl3, natom, Zatom, {*rCH, *rCCl, *theta}, xyz);
}

void putpropane(const int32_t* natom, const int32_t* Zatom, const double* LCC, const double* LCH1,
                const double* LCH2, const double* LCH3, const double* TCCC, const double* TCCH,
                const double* THCH1, const double* TCCD, const double* THCH2, double* xyz) {
  put(Molecule::propane, natom, Zatom, {*LCC, *LCH1, *LCH2, *LCH3, *TCCC, *TCCH, *THCH1, *TCCD, *THCH2}, xyz);
}

void putglycine(const int32_t* natom, const int32_t* Zatom, const double* LCC, const double* LCO2,
                const double* LCO3, const double* LCN, const double* LOH, const double* LCH,
                const double* LNH, const double* TOCC2, const double* TOCC3, const double* TNCC,
                const double* THHCC, const double* THOC, const double* THHNC, const double* THCH,
                const double* THNH, double* xyz) {
  // Seven lengths, then eight angles. Two neighbours swapped here would still pass the count check
  // and give a wrong geometry.
  put(Molecule::glycine, natom, Zatom,
      {*LCC, *LCO2, *LCO3, *LCN, *LOH, *LCH, *LNH, *TOCC2, *TOCC3, *TNCC, *THHCC, *THOC, *THHNC, *THCH, *THNH},
      xyz);
}
