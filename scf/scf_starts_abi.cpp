// C interface of the SCF starts: each copies its arguments into the binding
// record and hands it to the one engine.
#include "scf/driver_binding.hpp"
#include "scf/scf_drivers.h"

using scf::Kind;
using scf::Method;
using scf::binding::Raw;
using scf::binding::drive_start;

extern "C" {

// Hartree-Fock start for a molecule from stored integrals (Vint). Scalars such as natom and nbas
// come by address like the arrays. With C linkage the symbol carries no parameter types, so a
// change in argument order here still links against old callers and silently hands them the wrong
// arrays; keep the order in step with the declaration and every caller.
void hf_ini_mole(const int32_t* iopt, const int32_t* maxiter, const int32_t* maxbfatom, const int32_t* natom,
    const int32_t* nbfatm, const int32_t* Zatom, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff,
    const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas,
    const double* S, const double* T, const double* Vne, const int32_t* north, const double* X,
    const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i, const double* Vint, const int32_t* nshell,
    const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
    const int32_t* tp2pp, double* gamma, double* rho, double* qmt) {
  // The record lives on this stack frame and holds only the caller's addresses, so it must not be
  // used after drive_start returns.
  Raw r;
  // Fields are set by name, so the order of these assignments does not matter, but a forgotten one
  // still compiles and leaves that field as Raw starts it.
  r.iopt = iopt; r.maxiter = maxiter; r.maxbfatom = maxbfatom; r.natom = natom; r.nbfatm = nbfatm; r.Zatom = Zatom;
  r.nkind = nkind; r.kind = kind; r.bfoff = bfoff; r.rhoatom = rhoatom; r.qmtatom = qmtatom; r.nalpha = nalpha;
  r.nbeta = nbeta; r.nbas = nbas; r.S = S; r.T = T; r.Vne = Vne; r.north = north; r.X = X; r.NofPair = NofPair;
  r.bapairmap = bapairmap; r.pq2i = pq2i; r.Vint = Vint; r.nshell = nshell; r.shltyp = shltyp;
  // gamma, rho and qmt are the only non-const arguments, hence the only ones through which results
  // reach the caller.
  r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.gamma = gamma; r.rho = rho;
  r.qmt = qmt;
  // Method, kind and the flag select the path in the shared engine; the flag is false where the
  // caller supplies Vint and true where it supplies Vjdg. The string repeats the exported name and
  // has to be changed along with it.
  drive_start(Method::hf, Kind::mole, false, "hf_ini_mole", r);
}

// Takes the same arguments as hf_ini_mole except maxiter, which shifts every later position by
// one; a call written for one cannot be redirected to the other without dropping or adding that
// argument.
void hf_ini(const int32_t* iopt, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm,
    const int32_t* Zatom, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff, const double* rhoatom,
    const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas, const double* S,
    const double* T, const double* Vne, const int32_t* north, const double* X, const int32_t* NofPair,
    const int32_t* bapairmap, const int32_t* pq2i, const double* Vint, const int32_t* nshell, const int32_t* shltyp,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, double* gamma,
    double* rho, double* qmt) {
  // maxiter is not set below, so for this entry the field keeps what Raw's definition gives it;
  // code reached with Kind::plain must not count on a caller's value there.
  Raw r;
  r.iopt = iopt; r.maxbfatom = maxbfatom; r.natom = natom; r.nbfatm = nbfatm; r.Zatom = Zatom; r.nkind = nkind;
  r.kind = kind; r.bfoff = bfoff; r.rhoatom = rhoatom; r.qmtatom = qmtatom; r.nalpha = nalpha; r.nbeta = nbeta;
  r.nbas = nbas; r.S = S; r.T = T; r.Vne = Vne; r.north = north; r.X = X; r.NofPair = NofPair;
  r.bapairmap = bapairmap; r.pq2i = pq2i; r.Vint = Vint; r.nshell = nshell; r.shltyp = shltyp;
  r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.gamma = gamma; r.rho = rho;
  r.qmt = qmt;
  // Kind::plain, beside the absent maxiter, is all that separates this call from the one in
  // hf_ini_mole.
  drive_start(Method::hf, Kind::plain, false, "hf_ini", r);
}

// Hartree-Fock start for a molecule without stored integrals. NofPair, bapairmap and Vint drop
// out; in their place come the geometry, the shell and Cartesian tables with exponents and
// coefficients, Vjdg and the cutoff ovlpcut. The shared arguments are not all in the same places:
// Vjdg and ovlpcut stand between S and T, and pq2i follows tp2pp.
void hf_ini_mole_direct(const int32_t* iopt, const int32_t* maxiter, const int32_t* maxbfatom, const int32_t* natom,
    const int32_t* nbfatm, const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind,
    const int32_t* bfoff, const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta,
    const int32_t* nbas, const double* S, const double* Vjdg, const double* ovlpcut, const double* T,
    const double* Vne, const int32_t* north, const double* X, const int32_t* nshell, const int32_t* shltyp,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
    const int32_t* pq2i, const int32_t* sh2a, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
    const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, double* gamma,
    double* rho, double* qmt) {
  // NofPair, bapairmap and Vint stay unset in this record, so the path chosen by the true flag has
  // to work without them.
  Raw r;
  r.iopt = iopt; r.maxiter = maxiter; r.maxbfatom = maxbfatom; r.natom = natom; r.nbfatm = nbfatm; r.Zatom = Zatom;
  r.xyz = xyz; r.nkind = nkind; r.kind = kind; r.bfoff = bfoff; r.rhoatom = rhoatom; r.qmtatom = qmtatom;
  // ovlpcut is a scalar passed by address between two arrays of the same pointer type, so the
  // compiler would not notice it being swapped with Vjdg or T.
  r.nalpha = nalpha; r.nbeta = nbeta; r.nbas = nbas; r.S = S; r.Vjdg = Vjdg; r.ovlpcut = ovlpcut; r.T = T;
  r.Vne = Vne; r.north = north; r.X = X; r.nshell = nshell; r.shltyp = shltyp; r.NofShPair = NofShPair;
  // sh2a, lmsh and kcntr, and the tables on the next line, describe the basis functions
  // themselves; the stored-integral Hartree-Fock entries do not take them.
  r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.pq2i = pq2i; r.sh2a = sh2a; r.lmsh = lmsh;
  r.kcntr = kcntr; r.ncart = ncart; r.lmncart = lmncart; r.cfcart = cfcart; r.expnt = expnt; r.ccoef = ccoef;
  r.gamma = gamma; r.rho = rho; r.qmt = qmt;
  // The true flag must go with the Vjdg set of arguments: passing false here would select the
  // stored-integral path with Vint never assigned.
  drive_start(Method::hf, Kind::mole, true, "hf_ini_mole_direct", r);
}

// Direct counterpart of hf_ini: the argument list of hf_ini_mole_direct with maxiter taken out and
// the rest in the same order.
void hf_ini_direct(const int32_t* iopt, const int32_t* maxbfatom, const int32_t* natom, const int32_t* nbfatm,
    const int32_t* Zatom, const double* xyz, const int32_t* nkind, const int32_t* kind, const int32_t* bfoff,
    const double* rhoatom, const double* qmtatom, const int32_t* nalpha, const int32_t* nbeta, const int32_t* nbas,
    const double* S, const double* Vjdg, const double* ovlpcut, const double* T, const double* Vne,
    const int32_t* north, const double* X, const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* sh2a,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, double* gamma, double* rho, double* qmt) {
  // Two groups stay unset here: maxiter, as in hf_ini, and the stored-integral fields NofPair,
  // bapairmap and Vint, as in hf_ini_mole_direct.
  Raw r;
  r.iopt = iopt; r.maxbfatom = maxbfatom; r.natom = natom; r.nbfatm = nbfatm; r.Zatom = Zatom; r.xyz = xyz;
  r.nkind = nkind; r.kind = kind; r.bfoff = bfoff; r.rhoatom = rhoatom; r.qmtatom = qmtatom; r.nalpha = nalpha;
  r.nbeta = nbeta; r.nbas = nbas; r.S = S; r.Vjdg = Vjdg; r.ovlpcut = ovlpcut; r.T = T; r.Vne = Vne; r.north = north;
  r.X = X; r.nshell = nshell; r.shltyp = shltyp; r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu;
  r.tp2pp = tp2pp; r.pq2i = pq2i; r.sh2a = sh2a; r.lmsh = lmsh; r.kcntr = kcntr; r.ncart = ncart;
  r.lmncart = lmncart; r.cfcart = cfcart; r.expnt = expnt; r.ccoef = ccoef; r.gamma = gamma; r.rho = rho; r.qmt = qmt;
  // Plain kind with the direct flag; the two choices are independent, so all four pairings of mole
  // or plain with stored or direct occur for both methods.
  drive_start(Method::hf, Kind::plain, true, "hf_ini_direct", r);
}

// Kohn-Sham start for a molecule from stored integrals. Unlike the Hartree-Fock entries it reads a
// density, rho, and takes no S, T, Vne or X; it adds the grid (ngrid, sxyz, wght) and the
// functional's name. Results leave through baslist, srho, vdx and gamma.
void ks_ini_mole(const int32_t* iopt, const int32_t* startflag, const int32_t* maxiter, const int32_t* maxiter_ks,
    const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp,
    const int32_t* sh2a, const int32_t* tp2pp, const int32_t* shpairflag, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* NofPair, const int32_t* bapairmap,
    const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const double* expnt,
    const double* ccoef, const double* Vint, const double* rho, const int32_t* ngrid, const double* sxyz,
    const double* wght, const char* DFname, double* baslist, double* srho, double* vdx, double* gamma) {
  // The one-electron matrices, north, nalpha and nbeta have no argument here and stay unset, so
  // the Kohn-Sham path cannot rely on them.
  Raw r;
  // Two separate iteration limits are passed on, maxiter and maxiter_ks; both are int32_t pointers
  // side by side, so a swap would compile.
  r.iopt = iopt; r.startflag = startflag; r.maxiter = maxiter; r.maxiter_ks = maxiter_ks; r.natom = natom;
  r.xyz = xyz; r.nbas = nbas; r.nshell = nshell; r.shltyp = shltyp; r.sh2a = sh2a; r.tp2pp = tp2pp;
  r.shpairflag = shpairflag; r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.NofPair = NofPair;
  r.bapairmap = bapairmap; r.pp2tp = pp2tp; r.pq2i = pq2i; r.lmsh = lmsh; r.kcntr = kcntr; r.expnt = expnt;
  // The argument rho goes to rho_in, not to the rho field that the Hartree-Fock entries fill with
  // their output array. It is const here: the density is read and must not be written.
  r.ccoef = ccoef; r.Vint = Vint; r.rho_in = rho; r.ngrid = ngrid; r.sxyz = sxyz; r.wght = wght; r.DFname = DFname;
  // baslist also changes name on the way, to baslist_out, marking the caller's array as one to be
  // filled.
  r.baslist_out = baslist; r.srho = srho; r.vdx = vdx; r.gamma = gamma;
  drive_start(Method::ks, Kind::mole, false, "ks_ini_mole", r);
}

// Drops the four leading control arguments of ks_ini_mole (iopt, startflag, maxiter and
// maxiter_ks) and keeps the rest in order. This differs from hf_ini, which still takes iopt.
void ks_ini(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell,
    const int32_t* shltyp, const int32_t* sh2a, const int32_t* tp2pp, const int32_t* shpairflag,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* NofPair,
    const int32_t* bapairmap, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr,
    const double* expnt, const double* ccoef, const double* Vint, const double* rho, const int32_t* ngrid,
    const double* sxyz, const double* wght, const char* DFname, double* baslist, double* srho, double* vdx,
    double* gamma) {
  // iopt, startflag, maxiter and maxiter_ks stay unset, so the plain Kohn-Sham path has to do
  // without a caller's value for any of them.
  Raw r;
  r.natom = natom; r.xyz = xyz; r.nbas = nbas; r.nshell = nshell; r.shltyp = shltyp; r.sh2a = sh2a; r.tp2pp = tp2pp;
  r.shpairflag = shpairflag; r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.NofPair = NofPair;
  r.bapairmap = bapairmap; r.pp2tp = pp2tp; r.pq2i = pq2i; r.lmsh = lmsh; r.kcntr = kcntr; r.expnt = expnt;
  // As in ks_ini_mole, the const density is bound to rho_in; assigning it to rho would mix up
  // input and output.
  r.ccoef = ccoef; r.Vint = Vint; r.rho_in = rho; r.ngrid = ngrid; r.sxyz = sxyz; r.wght = wght; r.DFname = DFname;
  r.baslist_out = baslist; r.srho = srho; r.vdx = vdx; r.gamma = gamma;
  drive_start(Method::ks, Kind::plain, false, "ks_ini", r);
}

// Replaces NofPair, bapairmap and Vint of ks_ini_mole by Vjdg, ovlpcut and the Cartesian tables
// ncart, lmncart and cfcart. The order changes too: tp2pp and shpairflag now follow tu instead of
// preceding NofShPair.
void ks_ini_mole_direct(const int32_t* iopt, const int32_t* startflag, const int32_t* maxiter,
    const int32_t* maxiter_ks, const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell,
    const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist,
    const int32_t* tu, const int32_t* tp2pp, const int32_t* shpairflag, const int32_t* pp2tp, const int32_t* pq2i,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const double* Vjdg, const double* rho, const double* ovlpcut,
    const int32_t* ngrid, const double* sxyz, const double* wght, const char* DFname, double* baslist, double* srho,
    double* vdx, double* gamma) {
  Raw r;
  r.iopt = iopt; r.startflag = startflag; r.maxiter = maxiter; r.maxiter_ks = maxiter_ks; r.natom = natom;
  r.xyz = xyz; r.nbas = nbas; r.nshell = nshell; r.shltyp = shltyp; r.sh2a = sh2a; r.NofShPair = NofShPair;
  r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.shpairflag = shpairflag; r.pp2tp = pp2tp; r.pq2i = pq2i;
  r.lmsh = lmsh; r.kcntr = kcntr; r.ncart = ncart; r.lmncart = lmncart; r.cfcart = cfcart; r.expnt = expnt;
  // ovlpcut comes after rho in this list, whereas the Hartree-Fock direct entries have it right
  // after Vjdg.
  r.ccoef = ccoef; r.Vjdg = Vjdg; r.rho_in = rho; r.ovlpcut = ovlpcut; r.ngrid = ngrid; r.sxyz = sxyz; r.wght = wght;
  r.DFname = DFname; r.baslist_out = baslist; r.srho = srho; r.vdx = vdx; r.gamma = gamma;
  drive_start(Method::ks, Kind::mole, true, "ks_ini_mole_direct", r);
}

// The list of ks_ini_mole_direct without its four leading control arguments, so the first argument
// is natom, as in ks_ini.
void ks_ini_direct(const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* nshell,
    const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair, const int32_t* shpairlist,
    const int32_t* tu, const int32_t* tp2pp, const int32_t* shpairflag, const int32_t* pp2tp, const int32_t* pq2i,
    const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart,
    const double* expnt, const double* ccoef, const double* Vjdg, const double* rho, const double* ovlpcut,
    const int32_t* ngrid, const double* sxyz, const double* wght, const char* DFname, double* baslist, double* srho,
    double* vdx, double* gamma) {
  // Both the control fields and the stored-integral fields stay unset in this record.
  Raw r;
  r.natom = natom; r.xyz = xyz; r.nbas = nbas; r.nshell = nshell; r.shltyp = shltyp; r.sh2a = sh2a;
  r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.shpairflag = shpairflag;
  r.pp2tp = pp2tp; r.pq2i = pq2i; r.lmsh = lmsh; r.kcntr = kcntr; r.ncart = ncart; r.lmncart = lmncart;
  r.cfcart = cfcart; r.expnt = expnt; r.ccoef = ccoef; r.Vjdg = Vjdg; r.rho_in = rho; r.ovlpcut = ovlpcut;
  r.ngrid = ngrid; r.sxyz = sxyz; r.wght = wght; r.DFname = DFname; r.baslist_out = baslist; r.srho = srho;
  r.vdx = vdx; r.gamma = gamma;
  drive_start(Method::ks, Kind::plain, true, "ks_ini_direct", r);
}

// Start for a single atom, given by the basis name, Z and the multiplicity instead of electron
// counts: nalpha and nbeta are not arguments, nor are the atomic densities rhoatom and qmtatom
// that the molecular entries read.
void hf_ini_atom(const char* BasName, const int32_t* Z, const int32_t* mult, const int32_t* nbas, const double* S,
    const double* T, const double* Vne, const int32_t* north, const double* X, const int32_t* NofPair,
    const int32_t* bapairmap, const int32_t* pq2i, const double* Vint, const int32_t* nshell, const int32_t* shltyp,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, double* gamma,
    double* rho, double* qmt) {
  // With natom, kind, bfoff and the electron counts unset, code reached with Kind::atom must get
  // what it needs from Z, mult and BasName.
  Raw r;
  r.BasName = BasName; r.Z = Z; r.mult = mult; r.nbas = nbas; r.S = S; r.T = T; r.Vne = Vne; r.north = north;
  r.X = X; r.NofPair = NofPair; r.bapairmap = bapairmap; r.pq2i = pq2i; r.Vint = Vint; r.nshell = nshell;
  r.shltyp = shltyp; r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.gamma = gamma;
  r.rho = rho; r.qmt = qmt;
  drive_start(Method::hf, Kind::atom, false, "hf_ini_atom", r);
}

// Direct form of the atomic start. It adds xyz and the basis tables, and S, T, Vne, north and X
// move behind those tables, just before Vjdg.
void hf_ini_atom_direct(const char* BasName, const int32_t* Z, const int32_t* mult, const double* xyz,
    const int32_t* nbas, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* S, const double* T, const double* Vne, const int32_t* north, const double* X,
    const double* Vjdg, double* gamma, double* rho, double* qmt) {
  // ovlpcut stays unset: this is the one entry with the direct flag that takes no cutoff from its
  // caller.
  Raw r;
  r.BasName = BasName; r.Z = Z; r.mult = mult; r.xyz = xyz; r.nbas = nbas; r.nshell = nshell; r.shltyp = shltyp;
  r.sh2a = sh2a; r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.pq2i = pq2i;
  r.lmsh = lmsh; r.kcntr = kcntr; r.ncart = ncart; r.lmncart = lmncart; r.cfcart = cfcart; r.expnt = expnt;
  r.ccoef = ccoef; r.S = S; r.T = T; r.Vne = Vne; r.north = north; r.X = X; r.Vjdg = Vjdg; r.gamma = gamma;
  r.rho = rho; r.qmt = qmt;
  drive_start(Method::hf, Kind::atom, true, "hf_ini_atom_direct", r);
}

}  // extern "C"
