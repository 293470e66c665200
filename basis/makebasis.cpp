/*
 * Lays the shells of all atoms one after another in the molecule's tables. makebasis has makelmlmn
 * and makeklmg put one atom's angular and radial parts into a nine-shell block, then copies that
 * atom's shells to the next free columns, zeroing the slots its type codes do not use. ShellArrays
 * offers matching storage, where resize must come before tables.
 */
#include "basis/makebasis.hpp"

#include <array>

#include "basis/basis_dispatch.hpp"
#include "foundation/stop.hpp"

namespace basis {

void ShellArrays::resize(int64_t n) {
  nshell = n;
  const auto s = static_cast<size_t>(n);
  shltyp.assign(s, 0);
  lmsh.assign(2 * 7 * s, 0);
  kcntr.assign(s, 0);
  ncart.assign(7 * s, 0);
  lmncart.assign(3 * 3 * 7 * s, 0);
  cfcart.assign(3 * 7 * s, 0.0);
  expnt.assign(6 * s, 0.0);
  ccoef.assign(6 * 7 * s, 0.0);
}

// The views point into the vectors, so a later resize can leave them dangling; take them again
// after it.
ShellTables ShellArrays::tables() {
  return {foundation::IVec(shltyp.data(), nshell),
          foundation::IArr3(lmsh.data(), 2, 7, nshell),
          foundation::IVec(kcntr.data(), nshell),
          foundation::IMat(ncart.data(), 7, nshell),
          IArr4(lmncart.data(), 3, 3, 7, nshell),
          foundation::Arr3(cfcart.data(), 3, 7, nshell),
          foundation::Mat(expnt.data(), 6, nshell),
          foundation::Arr3(ccoef.data(), 6, 7, nshell)};
}

void makebasis(foundation::CField basname, int32_t natom, foundation::CIVec zbasis,
               foundation::CMat zeta, foundation::CIVec nshlatm, foundation::CIMat shltypatm,
               const ShellTables& out) {
  // The atom shell block, reused for every atom.
  std::array<int32_t, 2 * 7 * 9> lmsh{};
  std::array<int32_t, 9> kcntr{};
  std::array<int32_t, 7 * 9> ncart{};
  std::array<int32_t, 3 * 3 * 7 * 9> lmncart{};
  std::array<double, 3 * 7 * 9> cfcart{};
  std::array<double, 6 * 9> expnt{};
  std::array<double, 6 * 7 * 9> ccoef{};
  const AngularBlock ang{foundation::IArr3(lmsh.data(), 2, 7, 9), foundation::IVec(kcntr.data(), 9),
                         foundation::IMat(ncart.data(), 7, 9), IArr4(lmncart.data(), 3, 3, 7, 9),
                         foundation::Arr3(cfcart.data(), 3, 7, 9)};
  const RadialBlock rad{foundation::Mat(expnt.data(), 6, 9), foundation::Arr3(ccoef.data(), 6, 7, 9)};

  // Runs on across atoms: if the first atom has 3 shells, the second starts at column 4.
  int64_t s = 0;
  for (int32_t i = 1; i <= natom; ++i) {
    makelmlmn(basname, zbasis(i), ang);
    makeklmg(basname, zbasis(i), foundation::CVec(zeta.ptr(1, i), 7), rad);
    // A host may pass shell lists of its own: keep within the nine-shell block,
    // the seven slots and the tables it sized.
    if (nshlatm(i) > 9) foundation::stop_with("Too many shells in makebasis.", nshlatm(i));
    for (int k = 1; k <= nshlatm(i); ++k) {
      // Counted before the copy, so with tables for five shells the sixth stops before any of it
      // is written.
      if (++s > out.shltyp.extent(1))
        foundation::stop_with("Shell tables too small in makebasis.", out.shltyp.extent(1));
      for (int p = 1; p <= 6; ++p) out.expnt(p, s) = rad.expnt(p, k);
      const int32_t t = shltypatm(k, i);
      // Code 0 passes and leaves all seven slots zero, though the exponents and primitive count
      // are still copied.
      if (t < 0 || t > 7) foundation::stop_with("Wrong shell type in makebasis.", t);
      out.shltyp(s) = t;
      out.kcntr(s) = ang.kcntr(k);
      for (int j = 1; j <= 7; ++j) {
        // The type code is also the slot count. The d template holds six slots: code 5 drops the
        // sixth, the r^2 function, and code 6 keeps it.
        const bool used = j <= t;
        out.lmsh(1, j, s) = used ? ang.lmsh(1, j, k) : 0;
        out.lmsh(2, j, s) = used ? ang.lmsh(2, j, k) : 0;
        out.ncart(j, s) = used ? ang.ncart(j, k) : 0;
        for (int m = 1; m <= 3; ++m) {
          for (int x = 1; x <= 3; ++x) out.lmncart(x, m, j, s) = used ? ang.lmncart(x, m, j, k) : 0;
          out.cfcart(m, j, s) = used ? ang.cfcart(m, j, k) : 0.0;
        }
        for (int p = 1; p <= 6; ++p) out.ccoef(p, j, s) = used ? rad.ccoef(p, j, k) : 0.0;
      }
    }
  }
}

}  // namespace basis
