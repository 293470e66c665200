// The routines that every basis family offers (shell list, scale factors,
// angular and radial halves of the atom shell block), written once over the
// family tables; the exported per-family names are thin calls of these.
#include <string>

#include "basis/basis_family.hpp"
#include "basis/shell_templates.hpp"
#include "foundation/stop.hpp"

namespace basis {
namespace {

struct FamilyInfo {
  std::string_view tag;       // in messages
  int zmax;
  std::string_view set_tag;   // in the messages of the per-range routines
};

constexpr FamilyInfo kFamilies[] = {
    {"631ttGxx", 18, "631G"}, {"631ttGx", 18, "631G"}, {"631ttG", 18, "631G"},
    {"631tGxx", 18, "631G"},  {"631tGx", 18, "631G"},  {"631tG", 18, "631G"},
    {"631Gxx", 36, "631G"},   {"631Gx", 36, "631G"},   {"631G", 36, "631G"},
    {"621G", 18, "621G"},     {"321G", 54, "321G"},    {"STO3G", 54, ""},
};

struct RangeInfo {
  std::string_view tag;
  int first, last;
};

constexpr RangeInfo kRanges[] = {
    {"HHe", 1, 2},    {"LiNe", 3, 10},  {"NaAr", 11, 18}, {"KCa", 19, 20}, {"ScZn", 21, 30},
    {"GaKr", 31, 36}, {"RbSr", 37, 38}, {"YCd", 39, 48},  {"InXe", 49, 54},
};

const FamilyInfo& info(Family f) { return kFamilies[static_cast<int>(f)]; }
const RangeInfo& info(Range r) { return kRanges[static_cast<int>(r)]; }

// Stops with "Zatom exceed limit in <routine>_<tag>." and Z unless 1 <= z <= zmax.
void check_z(Family f, int32_t z, std::string_view routine, std::string_view suffix = "") {
  if (z >= 1 && z <= info(f).zmax) return;
  foundation::stop_with("Zatom exceed limit in " + std::string(routine) + "_" +
                            std::string(info(f).tag) + std::string(suffix) + ".",
                        z);
}

void zero(const AngularBlock& b) {
  for (int64_t i = 0; i < b.lmsh.size(); ++i) b.lmsh.data()[i] = 0;
  for (int64_t i = 0; i < b.kcntr.size(); ++i) b.kcntr.data()[i] = 0;
  for (int64_t i = 0; i < b.ncart.size(); ++i) b.ncart.data()[i] = 0;
  for (int64_t i = 0; i < b.lmncart.size(); ++i) b.lmncart.data()[i] = 0;
  for (int64_t i = 0; i < b.cfcart.size(); ++i) b.cfcart.data()[i] = 0.0;
}

void zero(const RadialBlock& b) {
  for (int64_t i = 0; i < b.expnt.size(); ++i) b.expnt.data()[i] = 0.0;
  for (int64_t i = 0; i < b.ccoef.size(); ++i) b.ccoef.data()[i] = 0.0;
}

// Writes the templates and primitive counts of the shells of one element.
void fill_angular(const AtomShells& atom, const AngularBlock& b) {
  zero(b);
  for (int k = 1; k <= atom.nfill; ++k) {
    const Shell& s = atom.shell[static_cast<size_t>(k - 1)];
    b.kcntr(k) = s.k;
    apply_template(template_of(s.ang), foundation::IMat(b.lmsh.ptr(1, 1, k), 2, 7),
                   foundation::IVec(b.ncart.ptr(1, k), 7),
                   foundation::IArr3(b.lmncart.ptr(1, 1, 1, k), 3, 3, 7),
                   foundation::Mat(b.cfcart.ptr(1, 1, k), 3, 7));
  }
}

// Slots that carry a shell's coefficient lists: s 1; p 1-3; sp 1 (s) and 2-4
// (p); d 1-6 (STO-3G 1-5, its d shells being of type 5 only); f 1-7.
int coefficient_slots(Ang ang, Family f) {
  switch (ang) {
    case Ang::s: return 1;
    case Ang::p: return 3;
    case Ang::sp: return 4;
    case Ang::d: return f == Family::sto3g ? 5 : 6;
    case Ang::f: return 7;
  }
  foundation::stop("internal error in coefficient_slots");
}

// Writes exponents times the squared factor of each shell's zeta group, and
// the coefficients, of the filled shells of one element.
void fill_radial(Family f, const AtomShells& atom, foundation::CVec zeta, const RadialBlock& b) {
  for (int k = 1; k <= atom.nfill; ++k) {
    const Shell& s = atom.shell[static_cast<size_t>(k - 1)];
    const double factor = zeta(s.group) * zeta(s.group);
    for (int i = 1; i <= 6; ++i) b.expnt(i, k) = s.a[static_cast<size_t>(i - 1)] * factor;
    for (int j = 1; j <= coefficient_slots(s.ang, f); ++j) {
      const auto& c = (s.ang == Ang::sp && j > 1) ? s.cp : s.c;
      for (int i = 1; i <= s.k; ++i) b.ccoef(i, j, k) = c[static_cast<size_t>(i - 1)];
    }
  }
}

}  // namespace

std::string_view family_tag(Family f) { return info(f).tag; }
int family_zmax(Family f) { return info(f).zmax; }
std::string_view range_tag(Range r) { return info(r).tag; }
int range_first(Range r) { return info(r).first; }
int range_last(Range r) { return info(r).last; }

Range range_of(int z) {
  for (int r = 0; r < 9; ++r)
    if (z <= kRanges[r].last) return static_cast<Range>(r);
  foundation::stop_with("internal error in range_of", z);
}

int type_code(Ang ang, bool cform) {
  switch (ang) {
    case Ang::s: return 1;
    case Ang::p: return 3;
    case Ang::sp: return 4;
    case Ang::d: return cform ? 6 : 5;
    case Ang::f: return 7;
  }
  foundation::stop("internal error in type_code");
}

void zatmnshl_family(Family f, bool cform, int32_t z, int32_t& nshl, foundation::IVec shltypatm,
                     int32_t& nbf) {
  check_z(f, z, "ZatmNSHL", cform ? "C" : "");
  const AtomShells atom = atom_shells(f, z);
  for (int k = 1; k <= 9; ++k) shltypatm(k) = 0;
  nbf = 0;
  for (int k = 1; k <= atom.nshl; ++k) {
    shltypatm(k) = type_code(atom.shell[static_cast<size_t>(k - 1)].ang, cform);
    nbf += shltypatm(k);
  }
  nshl = atom.nshl;
}

void zatmzeta_family(Family f, int32_t z, foundation::Vec zeta) {
  check_z(f, z, "ZatmZeta");
  const AtomShells atom = atom_shells(f, z);
  for (int g = 1; g <= 7; ++g) zeta(g) = atom.zeta[static_cast<size_t>(g - 1)];
}

void zatmzetaiso_sto3g(int32_t z, foundation::Vec zeta) {
  check_z(Family::sto3g, z, "ZatmZetaIso");
  const auto iso = sto3g_zeta_iso(z);
  for (int g = 1; g <= 7; ++g) zeta(g) = iso[static_cast<size_t>(g - 1)];
}

void makelmlmn_family(Family f, int32_t z, const AngularBlock& block) {
  check_z(f, z, "makeLMlmn");
  // STO-3G writes its seven positions whatever the element.
  if (f == Family::sto3g) return fill_angular(atom_shells(f, 54), block);
  makelmlmn_range(f, range_of(z), block);
}

void makelmlmn_range(Family f, Range r, const AngularBlock& block) {
  // Every element of a range has the layout of the range's first element.
  fill_angular(atom_shells(f, range_first(r)), block);
}

void makeklmg_family(Family f, int32_t z, foundation::CVec zeta, const RadialBlock& block) {
  check_z(f, z, "makeKLMG");
  if (f == Family::sto3g) {
    zero(block);
    return fill_radial(f, atom_shells(f, z), zeta, block);
  }
  makeklmg_range(f, range_of(z), z, zeta, block);
}

void makeklmg_range(Family f, Range r, int32_t z, foundation::CVec zeta, const RadialBlock& block) {
  zero(block);
  if (z < range_first(r) || z > range_last(r))
    foundation::stop_with("Wrong Zatom in makeKLMG_" + std::string(info(f).set_tag) + "_" +
                              std::string(range_tag(r)) + ".",
                          z);
  fill_radial(f, atom_shells(f, z), zeta, block);
}

}  // namespace basis
