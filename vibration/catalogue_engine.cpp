/*
 * Builds the Hessian and the dipole and polarizability derivatives of a known molecule type from
 * the blocks of a few atoms, after checks that the molecule fits the type. The dispatch finds the
 * type by name and runs the count and frame guards; the type then goes with a row callable to the
 * builder. There the work arrays hold one slot per atom: the callable fills the unique slots, and
 * the type's steps fill further slots from them in place before the outputs are assembled.
 */
#include "vibration/catalogue_engine.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/fixed_text.hpp"
#include "foundation/stop.hpp"
#include "vibration/hessian_assembly.hpp"

namespace vibration {

namespace {

// Runs a symmetrisation on the blocks (columns of width `size`) of its atoms.
void symmetrise(const Symmetrisation& s, double* blocks, int64_t size) {
  // A null apply leaves the blocks as computed. Atom numbers count from 1, so atom 3 with size 9
  // starts at offset 18; entries of b past count stay null.
  if (!s.apply) return;
  double* b[3] = {};
  for (int32_t i = 0; i < s.count; ++i) b[i] = blocks + size * (s.atoms[i] - 1);
  s.apply(b);
}

void images(std::span<const BlockStep> steps, double* blocks, int64_t size) {
  for (const BlockStep& st : steps) st.image(blocks + size * (st.source - 1), blocks + size * (st.target - 1));
}

}  // namespace

void catalogue_hessian(const CatalogueType& type, const CatalogueRowBlock& row, const HessianOutputs& out) {
  const int64_t N = type.natom, ncol = 3 * N;
  std::vector<double> galrow(27 * N, 0.0), gmurow(9 * N, 0.0), hrow(9 * N * N, 0.0);
  const foundation::Arr3 H(hrow.data(), 3, ncol, N);
  const foundation::Mat G(gmurow.data(), 9, N), A(galrow.data(), 27, N);
  for (int32_t u : type.unique)
    row(u, {foundation::Mat(H.ptr(1, 1, u), 3, ncol), foundation::Mat(G.ptr(1, u), 3, 3),
            foundation::Mat(A.ptr(1, u), 3, 9)});
  for (const HrowStep& st : type.hrow)
    hrow_image(*st.op, foundation::CMat(H.ptr(1, 1, st.source), 3, ncol),
               foundation::Mat(H.ptr(1, 1, st.target), 3, ncol));
  // Symmetrise before imaging: a sign or exchange pattern is the true image only once the source
  // block has its zeros.
  symmetrise(type.mu_symm, gmurow.data(), 9);
  images(type.mu, gmurow.data(), 9);
  symmetrise(type.al_symm, galrow.data(), 27);
  images(type.al, galrow.data(), 27);

  hrow2hess(foundation::CArr3(hrow.data(), 3, ncol, N), out.hess);
  if (type.zero_dmu)
    std::fill(out.dmu.data(), out.dmu.data() + out.dmu.size(), 0.0);
  else
    rowgradmu(foundation::CMat(gmurow.data(), 9, N), out.dmu);
  rowgradal(foundation::CMat(galrow.data(), 27, N), out.dalpha);
}

void check_catalogue_count(const CatalogueType& type, std::string_view label, int32_t natom) {
  if (natom != type.natom)
    foundation::stop_with(" Wrong natom for molecule type " + std::string(label) + ". required, given:", type.natom,
                          natom);
}

void check_catalogue_frame(const CatalogueType& type, std::string_view label, foundation::CIVec Zatom,
                           foundation::CMat xyz) {
  const int32_t N = type.natom;
  double c[3] = {0.0, 0.0, 0.0};
  for (int32_t k = 1; k <= N; ++k)
    for (int i = 0; i < 3; ++i) c[i] += xyz(i + 1, k) / N;
  auto fits = [&](const HrowOperation& op, int32_t k) {
    const int32_t p = hrow_image_atom(op, k);
    if (Zatom(p) != Zatom(k)) return false;
    for (int i = 0; i < 3; ++i) {
      double v = 0.0;
      for (int m = 0; m < 3; ++m) v += op.R[i][m] * (xyz(m + 1, k) - c[m]);
      // The negated <= also rejects NaN coordinates. The bound holds per component, so an offset
      // of 0.0009 on all three axes passes although its length is about 0.0016.
      if (!(std::abs(v - (xyz(i + 1, p) - c[i])) <= kFrameTolerance)) return false;
    }
    return true;
  };
  // With atoms in the outer loop, the atom reported is the lowest-numbered one that fails an
  // operation.
  for (int32_t k = 1; k <= N; ++k)
    for (const HrowStep& st : type.hrow)
      if (!fits(*st.op, k))
        foundation::stop_with(" Geometry does not fit molecule type " + std::string(label) + ". first failing atom:",
                              k);
}

void check_catalogue_molecule(const CatalogueType& type, std::string_view label, int32_t natom, foundation::CIVec Zatom,
                              foundation::CMat xyz) {
  // The count goes first because the frame check reads type.natom columns of Zatom and xyz.
  check_catalogue_count(type, label, natom);
  check_catalogue_frame(type, label, Zatom, xyz);
}

const CatalogueType* catalogue_dispatch(const char* moltype, int32_t natom, foundation::CIVec Zatom,
                                        foundation::CMat xyz) {
  const foundation::CField name(moltype, 20);
  const CatalogueType* type = catalogue_lookup(name.view());
  if (type) check_catalogue_molecule(*type, name.trimmed(), natom, Zatom, xyz);
  return type;
}

}  // namespace vibration
