// A molecule with hand-written shells of every kind (s, p, sp, five- and
// six-function d, f), one to three primitives of exponents up to 10/angstrom^2,
// and a ghost atom (charge 0) carrying functions.  The angular slots come
// from the basis templates; exponents and coefficients are made up.
#pragma once

#include <vector>

#include "basis/shell_templates.hpp"
#include "foundation/index_maps.hpp"
#include "support/molecule_fixture.hpp"

namespace synthetic {

struct Shell {
  int32_t atom, type;  // type = function count: 1 s, 3 p, 4 sp, 5 d, 6 d with r^2, 7 f
  std::vector<double> exponents;
  std::vector<double> first, rest;  // coefficients of slot 1 and of the other slots
};

inline basis::Template template_of_type(int32_t type) {
  switch (type) {
    case 1: return basis::Template::sonly;
    case 3: return basis::Template::ponly;
    case 4: return basis::Template::sandp;
    case 5:
    case 6: return basis::Template::donly;
    default: return basis::Template::fonly;
  }
}

inline fixture::Molecule molecule() {
  const std::vector<Shell> shells = {
      {1, 1, {7.5, 1.9}, {0.4, 0.7}, {}},
      {1, 4, {2.6, 0.55}, {-0.3, 1.1}, {0.6, 0.5}},
      {1, 5, {1.3}, {1.0}, {1.0}},
      {2, 3, {9.2, 2.1, 0.45}, {0.2, 0.5, 0.6}, {0.2, 0.5, 0.6}},
      {2, 7, {0.9}, {1.0}, {1.0}},
      {3, 1, {0.8}, {1.0}, {}},
      {3, 6, {3.4, 0.7}, {0.5, 0.8}, {0.5, 0.8}},
      {4, 1, {4.1, 0.35}, {0.3, 0.8}, {}},
  };
  fixture::Molecule m;
  m.natom = 4;
  m.Z = {3, 2, 0, 1};
  m.xyz = {0.11, -0.23, 0.05, 0.95, 0.62, -0.41, -0.72, 0.38, 0.83, 0.30, -0.95, -0.70};
  m.nshell = static_cast<int32_t>(shells.size());
  m.shells.resize(m.nshell);
  basis::ShellTables t = m.shells.tables();
  for (int32_t s = 1; s <= m.nshell; ++s) {
    const Shell& sh = shells[s - 1];
    t.shltyp(s) = sh.type;
    t.kcntr(s) = static_cast<int32_t>(sh.exponents.size());
    basis::apply_template(template_of_type(sh.type), foundation::IMat(t.lmsh.ptr(1, 1, s), 2, 7),
                          foundation::IVec(t.ncart.ptr(1, s), 7), foundation::IArr3(t.lmncart.ptr(1, 1, 1, s), 3, 3, 7),
                          foundation::Mat(t.cfcart.ptr(1, 1, s), 3, 7));
    for (int32_t j = sh.type + 1; j <= 7; ++j) {  // a five-function d drops the r^2 slot
      t.lmsh(1, j, s) = t.lmsh(2, j, s) = t.ncart(j, s) = 0;
      for (int i = 1; i <= 3; ++i) {
        t.cfcart(i, j, s) = 0.0;
        for (int x = 1; x <= 3; ++x) t.lmncart(x, i, j, s) = 0;
      }
    }
    for (int32_t k = 1; k <= t.kcntr(s); ++k) {
      t.expnt(k, s) = sh.exponents[k - 1];
      for (int32_t j = 1; j <= sh.type; ++j) t.ccoef(k, j, s) = j == 1 ? sh.first[k - 1] : sh.rest[k - 1];
    }
    m.sh2a.push_back(sh.atom);
    m.nbas += sh.type;
  }
  m.tp2pp.resize(7 * m.nshell);
  foundation::listtp2pp(m.nshell, foundation::CIVec(m.shells.shltyp.data(), m.nshell),
                        foundation::IMat(m.tp2pp.data(), 7, m.nshell));
  return m;
}

}  // namespace synthetic
