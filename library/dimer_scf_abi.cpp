// C interface of the dimer SCF drivers: the general start and cycle drivers
// (one binding, one engine) with the SALC density step in place of updaterho.
#include "foundation/host_arguments.hpp"
#include "foundation/stop.hpp"
#include "library/dimer.h"
#include "library/salc_update.hpp"
#include "scf/driver_binding.hpp"

namespace {

using library::SpinMode;
using scf::Kind;
using scf::Method;
using scf::binding::Raw;

// Makes the density step that the three drivers below hand to the engine. The SALC matrix comes
// from the caller here, so it has to be filled, for instance by makesalc, before an SCF entry
// point is called.
scf::DensityStep step(SpinMode mode, const int32_t* nbas, const double* salc) {
  // nbas is checked here on its own account, because the step is built before the engine is
  // entered and n already shapes the view of salc.
  const int64_t n = foundation::count_arg<"nbas">(nbas);
  return library::salc_step(mode, foundation::CMat(salc, n, n));
}

// Shared body of hf_ini_c2 and hf_ini_b2: checks the spin counts, packs the arguments into a Raw
// record and starts the general driver with the SALC step. name is the exported function's name
// and travels with the call, while the text of the spin stop is fixed, which fits because
// hf_ini_c2 is the sole caller in restricted mode.
void hf_ini_dimer(SpinMode mode, const char* name, const int32_t* iopt, const int32_t* maxbfatom,
    const int32_t* natom, const int32_t* nbfatm, const int32_t* Zatom, const int32_t* nkind, const int32_t* kind,
    const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta,
    const int32_t* nbas, const double* salc, const double* S, const double* T, const double* Vne,
    const int32_t* north, const double* X, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i,
    const double* Vint, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, double* gamma, double* rho, double* qmt) {
  // The restricted step gives both spins the alpha count.
  if (mode == SpinMode::restricted && *nalpha != *nbeta)
    foundation::stop_with("Unequal spin counts in hf_ini_C2.", *nalpha, *nbeta);
  // The record is filled by field name, so the order of the arguments, which differs between the
  // three drivers, does not matter past this point. salc has no field here: it reaches the engine
  // inside the step.
  Raw r;
  // This group describes the free atoms and the electron counts, which the start needs to set up a
  // first density; the two cycle drivers neither receive nor set these atom tables.
  r.iopt = iopt; r.maxbfatom = maxbfatom; r.natom = natom; r.nbfatm = nbfatm; r.Zatom = Zatom; r.nkind = nkind;
  r.kind = kind; r.bfoff = bfoff; r.rhoatom = rhoatom; r.qmtatom = qmtatom; r.nalpha = nalpha; r.nbeta = nbeta;
  r.nbas = nbas; r.S = S; r.T = T; r.Vne = Vne; r.north = north; r.X = X; r.NofPair = NofPair;
  r.bapairmap = bapairmap; r.pq2i = pq2i; r.Vint = Vint; r.nshell = nshell; r.shltyp = shltyp;
  // gamma, rho and qmt are the writable arrays of the start. They are the same three that the
  // cycle drivers take as writable arguments, so a host can pass them on from one call to the
  // next.
  r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.gamma = gamma; r.rho = rho;
  r.qmt = qmt;
  // The step is a temporary built while the arguments are evaluated, so a bad nbas is caught
  // before the driver runs, and it lives until the call returns.
  scf::binding::drive_start(Method::hf, Kind::plain, false, name, r, step(mode, nbas, salc));
}

// Shared body of hf_scf_c2 and hf_scf_b2. It gets no nalpha or nbeta, so there is no spin check as
// in hf_ini_dimer; a restricted cycle relies on a start made with equal counts.
void hf_scf_dimer(SpinMode mode, const char* name, const int32_t* iopt, const int32_t* isrc, const char* logfile,
    const int32_t* maxiter, const double* ratio, const double* thresh, const double* Enuc, const double* edmnuc,
    const int32_t* nbas, const int32_t* north, const double* X, const double* salc, const double* S,
    const double* T, const double* Vne, const double* dipint, const int32_t* NofPair, const int32_t* bapairmap,
    const int32_t* pq2i, const double* Vint, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, double* gamma, double* rho, double* qmt,
    double* etot, double* edmele) {
  // Beyond the matrices and pair tables that the start uses too, the cycle needs its controls
  // (maxiter, ratio, thresh), the nuclear energy and dipole, and the dipole integrals. A field
  // missed in these lines would not be noticed by the compiler.
  Raw r;
  r.iopt = iopt; r.isrc = isrc; r.logfile = logfile; r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh;
  r.Enuc = Enuc; r.edmnuc = edmnuc; r.nbas = nbas; r.north = north; r.X = X; r.S = S; r.T = T; r.Vne = Vne;
  r.dipint = dipint; r.NofPair = NofPair; r.bapairmap = bapairmap; r.pq2i = pq2i; r.Vint = Vint; r.nshell = nshell;
  r.shltyp = shltyp; r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.gamma = gamma;
  // etot and edmele are single results of the cycle, written through the caller's pointers next to
  // the three density arrays.
  r.rho = rho; r.qmt = qmt; r.etot = etot; r.edmele = edmele;
  // Differs from the Kohn-Sham call further down in the Method value alone; which fields of r have
  // to be set follows from that value.
  scf::binding::drive_scf(Method::hf, Kind::plain, false, name, r, step(mode, nbas, salc));
}

// Shared body of ks_scf_c2 and ks_scf_b2. Compared with the Hartree-Fock cycle it adds the
// integration grid, the functional name, the shell-pair flags and the pp2tp map. X and salc stand
// much later in this list, after DFname; both are n by n arrays of const double, so swapping them
// would compile and give a wrong density step.
void ks_scf_dimer(SpinMode mode, const char* name, const int32_t* iopt, const int32_t* isrc, const char* logfile,
    const int32_t* maxiter, const double* ratio, const double* thresh, const double* Enuc, const double* edmnuc,
    const int32_t* nbas, const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* tp2pp,
    const int32_t* shpairflag, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
    const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pp2tp, const int32_t* pq2i,
    const int32_t* ngrid, const double* wght, const double* baslist, double* srho, const char* DFname,
    const double* X, const double* salc, const double* S, const double* T, const double* Vne, const double* dipint,
    const double* Vint, double* gamma, double* rho, double* qmt, double* vdx, double* eele, double* exc,
    double* etot, double* edmele) {
  // Same by-name packing as in hf_scf_dimer, with the extra Kohn-Sham fields mixed in. A field
  // added to one of the cycle drivers usually has to be weighed for the other.
  Raw r;
  r.iopt = iopt; r.isrc = isrc; r.logfile = logfile; r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh;
  r.Enuc = Enuc; r.edmnuc = edmnuc; r.nbas = nbas; r.north = north; r.nshell = nshell; r.shltyp = shltyp;
  r.tp2pp = tp2pp; r.shpairflag = shpairflag; r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu;
  // ngrid gives the number of grid points for the arrays that follow it; srho is passed writable,
  // unlike wght and baslist, so its contents may change during the run.
  r.NofPair = NofPair; r.bapairmap = bapairmap; r.pp2tp = pp2tp; r.pq2i = pq2i; r.ngrid = ngrid; r.wght = wght;
  r.baslist = baslist; r.srho = srho; r.DFname = DFname; r.X = X; r.S = S; r.T = T; r.Vne = Vne; r.dipint = dipint;
  // The energy is returned in parts as well as in total: eele and exc come out beside etot, and
  // vdx is a further writable array that the Hartree-Fock cycle does not have.
  r.Vint = Vint; r.gamma = gamma; r.rho = rho; r.qmt = qmt; r.vdx = vdx; r.eele = eele; r.exc = exc; r.etot = etot;
  r.edmele = edmele;
  scf::binding::drive_scf(Method::ks, Kind::plain, false, name, r, step(mode, nbas, salc));
}

}  // namespace

extern "C" {

// Restricted start: stops unless nalpha equals nbeta, so 6 and 6 pass and 7 and 5 do not. Run it
// with the same salc and nbas as the cycle that follows, since both steps work in that basis.
void hf_ini_c2(const int32_t* iopt, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm,
    const int32_t* Zatom, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom,
    const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const double* salc,
    const double* S, const double* T, const double* Vne, const int32_t* north, const double* X,
    const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i, const double* Vint, const int32_t* nshell,
    const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
    const int32_t* tp2pp, double* gamma, double* rho, double* qmt) {
  hf_ini_dimer(SpinMode::restricted, "hf_ini_c2", iopt, maxbfatom, natom, nbfatm, Zatom, nkind, kind, bfoff, rhoatom,
               qmtatom, nalpha, nbeta, nbas, salc, S, T, Vne, north, X, NofPair, bapairmap, pq2i, Vint, nshell,
               shltyp, NofShPair, shpairlist, tu, tp2pp, gamma, rho, qmt);
}

// Unrestricted start. The equality test is skipped, so nalpha and nbeta may differ, for example 6
// and 4.
void hf_ini_b2(const int32_t* iopt, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm,
    const int32_t* Zatom, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom,
    const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const double* salc,
    const double* S, const double* T, const double* Vne, const int32_t* north, const double* X,
    const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i, const double* Vint, const int32_t* nshell,
    const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
    const int32_t* tp2pp, double* gamma, double* rho, double* qmt) {
  hf_ini_dimer(SpinMode::unrestricted, "hf_ini_b2", iopt, maxbfatom, natom, nbfatm, Zatom, nkind, kind, bfoff,
               rhoatom, qmtatom, nalpha, nbeta, nbas, salc, S, T, Vne, north, X, NofPair, bapairmap, pq2i, Vint,
               nshell, shltyp, NofShPair, shpairlist, tu, tp2pp, gamma, rho, qmt);
}

// Restricted Hartree-Fock cycle. gamma, rho and qmt are passed through unchanged and hold both
// spins, so the arrays keep their full (n,n,2) size although one Fock matrix serves the two.
void hf_scf_c2(const int32_t* iopt, const int32_t* isrc, const char* logfile, const int32_t* maxiter,
    const double* ratio, const double* thresh, const double* Enuc, const double* edmnuc, const int32_t* nbas,
    const int32_t* north, const double* X, const double* salc, const double* S, const double* T, const double* Vne,
    const double* dipint, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i, const double* Vint,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist,
    const int32_t* tu, const int32_t* tp2pp, double* gamma, double* rho, double* qmt, double* etot, double* edmele) {
  hf_scf_dimer(SpinMode::restricted, "hf_scf_c2", iopt, isrc, logfile, maxiter, ratio, thresh, Enuc, edmnuc, nbas,
               north, X, salc, S, T, Vne, dipint, NofPair, bapairmap, pq2i, Vint, nshell, shltyp, NofShPair,
               shpairlist, tu, tp2pp, gamma, rho, qmt, etot, edmele);
}

// Unrestricted counterpart of hf_scf_c2 with an identical argument list, so a host can switch
// between them by changing the function called and nothing else.
void hf_scf_b2(const int32_t* iopt, const int32_t* isrc, const char* logfile, const int32_t* maxiter,
    const double* ratio, const double* thresh, const double* Enuc, const double* edmnuc, const int32_t* nbas,
    const int32_t* north, const double* X, const double* salc, const double* S, const double* T, const double* Vne,
    const double* dipint, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i, const double* Vint,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist,
    const int32_t* tu, const int32_t* tp2pp, double* gamma, double* rho, double* qmt, double* etot, double* edmele) {
  hf_scf_dimer(SpinMode::unrestricted, "hf_scf_b2", iopt, isrc, logfile, maxiter, ratio, thresh, Enuc, edmnuc, nbas,
               north, X, salc, S, T, Vne, dipint, NofPair, bapairmap, pq2i, Vint, nshell, shltyp, NofShPair,
               shpairlist, tu, tp2pp, gamma, rho, qmt, etot, edmele);
}

// Restricted Kohn-Sham cycle. DFname and logfile are bare pointers without lengths, so they must
// have the fixed, blank-padded widths that dimer.h gives.
void ks_scf_c2(const int32_t* iopt, const int32_t* isrc, const char* logfile, const int32_t* maxiter,
    const double* ratio, const double* thresh, const double* Enuc, const double* edmnuc, const int32_t* nbas,
    const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* tp2pp,
    const int32_t* shpairflag, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
    const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pp2tp, const int32_t* pq2i,
    const int32_t* ngrid, const double* wght, const double* baslist, double* srho, const char* DFname,
    const double* X, const double* salc, const double* S, const double* T, const double* Vne, const double* dipint,
    const double* Vint, double* gamma, double* rho, double* qmt, double* vdx, double* eele, double* exc,
    double* etot, double* edmele) {
  ks_scf_dimer(SpinMode::restricted, "ks_scf_c2", iopt, isrc, logfile, maxiter, ratio, thresh, Enuc, edmnuc, nbas,
               north, nshell, shltyp, tp2pp, shpairflag, NofShPair, shpairlist, tu, NofPair, bapairmap, pp2tp,
               pq2i, ngrid, wght, baslist, srho, DFname, X, salc, S, T, Vne, dipint, Vint, gamma, rho, qmt, vdx,
               eele, exc, etot, edmele);
}

// Unrestricted counterpart of ks_scf_c2. The mode and the name string are the two differences
// between the calls and have to be kept matched, as the name tells the driver which entry point
// was used.
void ks_scf_b2(const int32_t* iopt, const int32_t* isrc, const char* logfile, const int32_t* maxiter,
    const double* ratio, const double* thresh, const double* Enuc, const double* edmnuc, const int32_t* nbas,
    const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* tp2pp,
    const int32_t* shpairflag, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
    const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pp2tp, const int32_t* pq2i,
    const int32_t* ngrid, const double* wght, const double* baslist, double* srho, const char* DFname,
    const double* X, const double* salc, const double* S, const double* T, const double* Vne, const double* dipint,
    const double* Vint, double* gamma, double* rho, double* qmt, double* vdx, double* eele, double* exc,
    double* etot, double* edmele) {
  ks_scf_dimer(SpinMode::unrestricted, "ks_scf_b2", iopt, isrc, logfile, maxiter, ratio, thresh, Enuc, edmnuc, nbas,
               north, nshell, shltyp, tp2pp, shpairflag, NofShPair, shpairlist, tu, NofPair, bapairmap, pp2tp,
               pq2i, ngrid, wght, baslist, srho, DFname, X, salc, S, T, Vne, dipint, Vint, gamma, rho, qmt, vdx,
               eele, exc, etot, edmele);
}

}  // extern "C"
