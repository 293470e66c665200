// Binding of the C argument lists of the field-SCF, finite-field and
// polarizability procedures: each shim copies its arguments, by name, into
// one FieldArgs record; BoundField binds the views (extents from nbas,
// nshell, natom, ngrid, NofPair) and holds the integral set, the grid and
// the srho scratch of the call.  Fields a procedure does not take stay null.
#pragma once

#include <cstdint>
#include <optional>
#include <source_location>
#include <vector>

#include "response/finite_field.hpp"
#include "response/polarizability.hpp"

namespace response::abi {

struct FieldArgs {
  const int32_t* maxiter = nullptr;
  const double *ratio = nullptr, *thresh = nullptr, *ovlpcut = nullptr, *drctcut = nullptr;
  const int32_t* natom = nullptr;
  const double* xyz = nullptr;
  const int32_t *nbas = nullptr, *north = nullptr, *nshell = nullptr, *shltyp = nullptr, *sh2a = nullptr;
  const int32_t *NofShPair = nullptr, *shpairlist = nullptr, *tu = nullptr, *tp2pp = nullptr, *shpairflag = nullptr;
  const int32_t *pp2tp = nullptr, *pq2i = nullptr, *NofPair = nullptr, *bapairmap = nullptr;
  const int32_t *lmsh = nullptr, *kcntr = nullptr, *ncart = nullptr, *lmncart = nullptr;
  const double *cfcart = nullptr, *expnt = nullptr, *ccoef = nullptr;
  const int32_t* ngrid = nullptr;
  const double *sxyz = nullptr, *wght = nullptr, *baslist = nullptr;
  const char* DFname = nullptr;
  const double *X = nullptr, *S = nullptr, *T = nullptr, *Vne = nullptr, *dipint = nullptr;
  const double *Vint = nullptr, *Vjdg = nullptr;
  const double *gamma = nullptr, *rho = nullptr, *qmt = nullptr, *vdx = nullptr;
};

class BoundField {
 public:
  // `direct` selects Vjdg (else Vint); a non-null DFname selects Kohn-Sham.
  // `where` is the exported procedure, which a refused count names.
  BoundField(const FieldArgs& a, bool direct, const char* name,
             std::source_location where = std::source_location::current());
  BoundField(const BoundField&) = delete;  // the FieldScf points into this object
  BoundField& operator=(const BoundField&) = delete;
  const FieldScf& scf() const { return f_; }
  int64_t n() const { return n_; }
  const StoredIntegrals& stored() const { return *stored_; }
  scf::DirectIntegrals* direct() { return direct_ ? &*direct_ : nullptr; }
  StoredIntegrals* stored_ptr() { return stored_ ? &*stored_ : nullptr; }
  integrals::BasisView basis() const { return basis_; }

 private:
  int64_t n_, nshell_, natom_, ngrid_;
  integrals::BasisView basis_;
  std::optional<StoredIntegrals> stored_;
  std::optional<scf::DirectIntegrals> direct_;
  std::optional<scf::KsGrid> grid_;
  std::vector<double> srho_;
  FieldScf f_;
};

// Spin-resolved views of a call with n basis functions.
inline Arr3 spins(double* p, int64_t n) { return Arr3(p, n, n, 2); }
inline FieldResponse field_outputs(int64_t n, int32_t nalpha, int32_t nbeta, double* mokppa, double* mokppb,
                                   double* dpdf, double* epq, double* ep) {
  return {Arr3(mokppa, n - nalpha, nalpha, 3), Arr3(mokppb, n - nbeta, nbeta, 3), Arr4(dpdf, n, n, 2, 3),
          Arr4(epq, n, n, 2, 3), Arr3(ep, n, 2, 3)};
}

}  // namespace response::abi
