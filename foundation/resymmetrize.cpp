/*
 * Restores exact symmetry to a geometry that has drifted from it. The rule of the molecule
 * measures its lengths and angles on the current atoms, and put_molecule then rebuilds the atoms
 * from those numbers in the reference frame, in place. All measuring therefore has to finish
 * before the rebuild overwrites xyz. The molecule is chosen either by name through molecule_type
 * or by calling the entry point made for it; both ways meet in reput_molecule.
 */
#include "foundation/resymmetrize.hpp"

#include <algorithm>
#include <array>
#include <span>

#include "foundation/fixed_text.hpp"
#include "foundation/host_arguments.hpp"
#include "foundation/molecular_quantities.hpp"
#include "foundation/resymmetrize.h"
#include "foundation/stop.hpp"

namespace foundation {
namespace {

// One measured value: the distance a-b when c is 0, else the angle a-b-c at b.
struct Probe {
  // Atom numbers start at 1, which leaves 0 free to mark a distance.
  int32_t a, b, c;
};

// How a molecule's parameters are measured: by up to four probes (one per
// symmetry-equivalent set of bonds or angles; the others are not averaged),
// then by `extra`, which measures the rest in the reference frame itself.
struct Rule {
  // Probe k fills parameter k, so the probes stand in the order of the builder's parameters.
  // Whatever they leave, extra must fill: for h2o2 three probes give p[0] to p[2] and
  // h2o2_dihedral gives p[3].
  int32_t nprobes;
  std::array<Probe, 4> probes;
  void (*extra)(Mat xyz, double* params);
};

// Angle between the projections of the bonds 1->3 and 1->4 on the plane
// through atom 1 perpendicular to the O-O axis (y).
void h2o2_dihedral(Mat r, double* p) {
  // P and Q take the y of atom 1, which flattens the bonds into one plane. Atom 4 can be seen from
  // atom 1 only because atoms 1 and 2 share x and z, so the O-O axis must already lie along y. The
  // angle is unsigned: a twist of 200 degrees is returned as 160.
  const Point a1{r(1, 1), r(2, 1), r(3, 1)};
  const Point P{r(1, 3), r(2, 1), r(3, 3)};
  const Point Q{r(1, 4), r(2, 1), r(3, 4)};
  p[3] = angleabc(P.data(), a1.data(), Q.data());
}

// Angle between +x and the projection of the bond from the C-C axis (z) to
// atom 6 on the plane z = z6.
void c2h6_torsion(Mat r, double* p) {
  // P is the point on the axis level with atom 6 and Q lies one angstrom from it along +x, the
  // direction of atom 3 in the frame. The result is the twist between the two ends only if the
  // molecule already stands in that orientation; its sign is lost, so -20 gives 20.
  const Point P{r(1, 2), r(2, 2), r(3, 6)};
  const Point Q{P[0] + 1.0, P[1], P[2]};
  p[3] = angleabc(Q.data(), P.data(), r.ptr(1, 6));
}

// The rules for propane and glycine have no probes, so these two calls have to supply all 9 and
// all 15 parameters.
void propane(Mat r, double* p) { measure_propane(r, p); }
void glycine(Mat r, double* p) { measure_glycine(r, p); }

// Indexed by Molecule; atom numbers are those of the reference frames.
const Rule kRules[kMoleculeCount] = {
    {1, {{{1, 2, 0}}}, nullptr},                                    // xy
    {1, {{{1, 2, 0}}}, nullptr},                                    // h3plus
    {2, {{{1, 2, 0}, {2, 1, 3}}}, nullptr},                         // h2o
    {2, {{{1, 2, 0}, {2, 1, 3}}}, nullptr},                         // nh3
    {1, {{{1, 2, 0}}}, nullptr},                                    // ch4
    {2, {{{1, 2, 0}, {1, 3, 0}}}, nullptr},                         // c2h2
    {3, {{{1, 2, 0}, {1, 3, 0}, {3, 1, 4}}}, nullptr},              // c2h4
    {3, {{{1, 2, 0}, {1, 4, 0}, {4, 1, 7}}}, nullptr},              // c3h6
    {2, {{{1, 2, 0}, {1, 7, 0}}}, nullptr},                         // c6h6
    {4, {{{1, 3, 0}, {3, 1, 4}, {1, 5, 0}, {5, 1, 6}}}, nullptr},   // b2h6
    {3, {{{2, 1, 0}, {2, 3, 0}, {3, 2, 4}}}, nullptr},              // coh2
    {2, {{{1, 2, 0}, {1, 4, 0}}}, nullptr},                         // pf5
    {1, {{{1, 2, 0}}}, nullptr},                                    // sf6
    {3, {{{1, 2, 0}, {2, 3, 0}, {1, 2, 3}}}, nullptr},              // n2o
    {3, {{{1, 2, 0}, {1, 3, 0}, {2, 1, 3}}}, h2o2_dihedral},        // h2o2
    {3, {{{1, 2, 0}, {1, 3, 0}, {3, 1, 4}}}, c2h6_torsion},         // c2h6
    {3, {{{1, 2, 0}, {2, 3, 0}, {3, 2, 4}}}, nullptr},              // chcl3
    {0, {}, propane},                                               // propane
    {0, {}, glycine},                                               // glycine
};

// Many names share one frame because it fixes only the shape, while the charges come from Zatom.
// CO2 uses the h2o frame, whose branch for 180 degrees makes it linear.
struct TypeName {
  const char* name;
  Molecule m;
};

// Searched in this order; the first match wins.
constexpr TypeName kTypeNames[] = {
    {"H2", Molecule::xy},      {"He2", Molecule::xy},       {"Li2", Molecule::xy},
    {"Be2", Molecule::xy},     {"B2", Molecule::xy},        {"C2", Molecule::xy},
    {"N2", Molecule::xy},      {"O2", Molecule::xy},        {"F2", Molecule::xy},
    {"Ne2", Molecule::xy},     {"Ar2", Molecule::xy},       {"HF", Molecule::xy},
    {"CO", Molecule::xy},      {"NO", Molecule::xy},        {"HeH+", Molecule::xy},
    {"H3+", Molecule::h3plus},
    {"H2O", Molecule::h2o},    {"CO2", Molecule::h2o},      {"H2O+", Molecule::h2o},
    {"H2O-", Molecule::h2o},   {"NO2", Molecule::h2o},      {"O3", Molecule::h2o},
    {"NH3", Molecule::nh3},    {"CH3", Molecule::nh3},      {"BH3", Molecule::nh3},
    {"CH4", Molecule::ch4},    {"C2H2", Molecule::c2h2},    {"C2H4", Molecule::c2h4},
    {"C3H6", Molecule::c3h6},  {"C6H6", Molecule::c6h6},    {"B2H6", Molecule::b2h6},
    {"COH2", Molecule::coh2},  {"COCl2", Molecule::coh2},   {"PF5", Molecule::pf5},
    {"SF6", Molecule::sf6},    {"N2O", Molecule::n2o},      {"H2O2", Molecule::h2o2},
    {"C2H6", Molecule::c2h6},  {"Propane", Molecule::propane}, {"Glycine", Molecule::glycine},
};

}  // namespace

void reput_molecule(Molecule m, CIVec Zatom, Mat xyz) {
  const MoleculeFrame& frame = molecule_frame(m);
  // put_molecule makes the same check, but the probes below already read columns up to natoms.
  if (xyz.extent(2) < frame.natoms) {
    stop_with(std::string("Too few atoms for ") + frame.builder + ".", xyz.extent(2));
  }
  const Rule& rule = kRules[static_cast<int32_t>(m)];
  // Sized for the longest parameter list, the 15 values of glycine.
  std::array<double, kMaxFrameParams> params{};
  for (int32_t k = 0; k < rule.nprobes; ++k) {
    const Probe& q = rule.probes[k];
    // ptr(1, n) points at the three consecutive coordinates of atom n. For h2o this gives
    // params[0] = distance 1-2 and params[1] = angle 2-1-3.
    params[k] = q.c == 0 ? distanceab(xyz.ptr(1, q.a), xyz.ptr(1, q.b))
                         : angleabc(xyz.ptr(1, q.a), xyz.ptr(1, q.b), xyz.ptr(1, q.c));
  }
  // Must run before put_molecule, since it still needs the measured positions.
  if (rule.extra != nullptr) rule.extra(xyz, params.data());
  // Only the first nparams values are passed on, because put_molecule insists on the exact count.
  put_molecule(m, Zatom, std::span<const double>(params.data(), frame.nparams), xyz);
}

// Returns false for an unknown name and then leaves m as it was.
bool molecule_type(std::string_view molname, Molecule& m) {
  const CField name(molname.data(), static_cast<int64_t>(molname.size()));
  for (const TypeName& t : kTypeNames) {
    if (name.equals(t.name)) {
      m = t.m;
      return true;
    }
  }
  return false;
}

void reput(std::string_view molname, CIVec Zatom, Mat xyz) {
  Molecule m{};
  // m starts as the first enumerator, xy, so without this stop an unknown name would be rebuilt as
  // a two-atom molecule.
  if (!molecule_type(molname, m)) stop("Should not come here in reput.");
  reput_molecule(m, Zatom, xyz);
}

}  // namespace foundation

namespace {

using namespace foundation;

// Common body of the entry points that fix the molecule themselves; no name is looked up and Zatom
// is not compared with m.
void reput_bound(Molecule m, const int32_t* natom_, const int32_t* Zatom_, double* xyz_) {
  const int64_t natom = foundation::count_arg<"natom">(natom_);
  const CIVec Zatom(Zatom_, natom);
  const Mat xyz(xyz_, 3, natom);
  reput_molecule(m, Zatom, xyz);
}

}  // namespace

// Every re-symmetriser: natom in, Zatom(natom) in, xyz(3,natom) in/out.
void reput(const char* molname_,  // in, 20 characters
           const int32_t* natom_, const int32_t* Zatom_, double* xyz_) {
  // Exactly kMolnameWidth characters are taken and no terminator is looked for, so the caller's
  // buffer must be at least that long.
  const std::string_view molname(molname_, kMolnameWidth);
  const int64_t natom = foundation::count_arg<"natom">(natom_);
  const CIVec Zatom(Zatom_, natom);
  const Mat xyz(xyz_, 3, natom);
  foundation::reput(molname, Zatom, xyz);
}

// Only translates the atom set; the shape and orientation stay as they are, and any set of atoms
// will do.
void reputmol(const int32_t* natom_, const int32_t* Zatom_, double* xyz_) {
  const int64_t natom = foundation::count_arg<"natom">(natom_);
  const CIVec Zatom(Zatom_, natom);
  const Mat xyz(xyz_, 3, natom);
  foundation::reputmol(Zatom, xyz);
}

// For two atoms only the distance survives; the pair is laid along z with atom 1 on the negative
// side before the recentring.
void reputxy(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::xy, natom, Zatom, xyz); }
void reputh3plus(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::h3plus, natom, Zatom, xyz); }
void reputh2o(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::h2o, natom, Zatom, xyz); }
// The measured angle goes through the same limit as in putnh3: if 2-1-3 comes out more than 1e-5
// above 120 degrees, the call stops.
void reputnh3(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::nh3, natom, Zatom, xyz); }
void reputch4(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::ch4, natom, Zatom, xyz); }
void reputc2h2(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::c2h2, natom, Zatom, xyz); }
void reputc2h4(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::c2h4, natom, Zatom, xyz); }
void reputc3h6(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::c3h6, natom, Zatom, xyz); }
void reputc6h6(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::c6h6, natom, Zatom, xyz); }
// All four probes start at atom 1 or have it as vertex, so the other half of the molecule becomes
// its mirror image.
void reputb2h6(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::b2h6, natom, Zatom, xyz); }
void reputcoh2(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::coh2, natom, Zatom, xyz); }
// Atom 2 sets both axial bonds and atom 4 all three equatorial ones.
void reputpf5(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::pf5, natom, Zatom, xyz); }
void reputsf6(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::sf6, natom, Zatom, xyz); }
void reputn2o(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::n2o, natom, Zatom, xyz); }
// Unlike the distances and angles, the dihedral is read from raw coordinates, so the input must
// already be close to the reference orientation. The same holds for reputc2h6.
void reputh2o2(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::h2o2, natom, Zatom, xyz); }
void reputc2h6(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::c2h6, natom, Zatom, xyz); }
void reputchcl3(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::chcl3, natom, Zatom, xyz); }
void reputpropane(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::propane, natom, Zatom, xyz); }
// Atoms 7 to 10 come back as exact mirror pairs about z = 0 and the other six atoms lie in that
// plane before the recentring.
void reputglycine(const int32_t* natom, const int32_t* Zatom, double* xyz) { reput_bound(Molecule::glycine, natom, Zatom, xyz); }
