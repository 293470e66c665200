// Binding of the C argument lists of the SCF drivers and starts.  Each
// exported driver copies its arguments, by name, into one Raw record and
// hands it to drive_scf or drive_start, which bind the views (extents from
// nbas, nshell, natom, ngrid, NofPair) and call the one SCF engine.  Fields a
// driver does not take stay null.
#pragma once

#include <cstdint>
#include <source_location>

#include "scf/scf_engine.hpp"

namespace scf::binding {

struct Raw {
  // counters, log, settings
  const int32_t *iopt = nullptr, *isrc = nullptr, *startflag = nullptr, *maxiter = nullptr, *maxiter_ks = nullptr;
  const char* logfile = nullptr;
  const double *ratio = nullptr, *thresh = nullptr, *ovlpcut = nullptr, *drctcut = nullptr;
  const double *Enuc = nullptr, *edmnuc = nullptr;
  // atoms and the free atom
  const int32_t *natom = nullptr, *Z = nullptr, *mult = nullptr;
  const double* xyz = nullptr;
  const char* BasName = nullptr;
  // basis, shells and pairs
  const int32_t *nbas = nullptr, *north = nullptr, *nshell = nullptr, *shltyp = nullptr, *sh2a = nullptr;
  const int32_t *NofShPair = nullptr, *shpairlist = nullptr, *tu = nullptr, *tp2pp = nullptr, *shpairflag = nullptr;
  const int32_t *pp2tp = nullptr, *pq2i = nullptr, *NofPair = nullptr, *bapairmap = nullptr;
  const int32_t *lmsh = nullptr, *kcntr = nullptr, *ncart = nullptr, *lmncart = nullptr;
  const double *cfcart = nullptr, *expnt = nullptr, *ccoef = nullptr;
  // one- and two-electron matrices
  const double *X = nullptr, *S = nullptr, *T = nullptr, *Vne = nullptr, *dipint = nullptr;
  const double *Vint = nullptr, *Vjdg = nullptr;
  // grid
  const int32_t* ngrid = nullptr;
  const double *wght = nullptr, *baslist = nullptr, *sxyz = nullptr;
  double *baslist_out = nullptr, *srho = nullptr;
  const char* DFname = nullptr;
  // start blocks
  const int32_t *maxbfatom = nullptr, *nbfatm = nullptr, *Zatom = nullptr, *nkind = nullptr, *kind = nullptr;
  const int32_t *bfoff = nullptr, *nalpha = nullptr, *nbeta = nullptr;
  const double *rhoatom = nullptr, *qmtatom = nullptr;
  // state
  const double* rho_in = nullptr;
  double *gamma = nullptr, *rho = nullptr, *qmt = nullptr, *vdx = nullptr;
  double *eele = nullptr, *exc = nullptr, *etot = nullptr, *edmele = nullptr;
};

// `step` is the density update of the SCF cycles and of the core-Hamiltonian
// start; `where` is the exported driver, which a refused count names.
void drive_scf(Method method, Kind kind, bool direct, const char *name, const Raw &r,
               const DensityStep &step = updaterho, std::source_location where = std::source_location::current());
void drive_start(Method method, Kind kind, bool direct, const char *name, const Raw &r,
                 const DensityStep &step = updaterho, std::source_location where = std::source_location::current());

}  // namespace scf::binding
