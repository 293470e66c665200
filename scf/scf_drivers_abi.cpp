// C interface of the SCF drivers: each copies its arguments into the binding
// record and hands it to the one engine.
#include "scf/driver_binding.hpp"
#include "scf/scf_drivers.h"

using scf::Kind;
using scf::Method;
using scf::binding::Raw;
using scf::binding::drive_scf;

extern "C" {

// The parameter list is the contract with C callers: under C linkage the symbol carries no types,
// so a caller built against another order still links and passes wrong pointers. Neighbours of one
// type, such as X, S, T and Vne, can be swapped without a compiler message. This entry takes 31
// pointers and returns void, so results come back only through the non-const ones: gamma, rho,
// qmt, etot and edmele. Being non-const does not tell whether the engine reads them before it
// writes them.
void hf_scf_mole(const int32_t* iopt, const int32_t* isrc, const int32_t* startflag, const char* logfile,
    const int32_t* maxiter, const double* ratio, const double* thresh, const double* Enuc, const double* edmnuc,
    const int32_t* nbas, const int32_t* north, const double* X, const double* S, const double* T, const double* Vne,
    const double* dipint, const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i, const double* Vint,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist,
    const int32_t* tu, const int32_t* tp2pp, double* gamma, double* rho, double* qmt, double* etot, double* edmele) {
  // The record is a local that ends with this call, so nothing may keep its address once drive_scf
  // has returned. Fields without an argument here, such as vdx or Vjdg, stay as the definition of
  // Raw leaves them.
  Raw r;
  // Fields are set by name and not by position, because the entries order their arguments
  // differently: X is the 12th argument here but the 28th of ks_scf_mole. An argument that is
  // added but not assigned here would never reach the engine. Scalars such as iopt are handed on
  // as pointers too, and nothing is dereferenced or checked in this function.
  r.iopt = iopt; r.isrc = isrc; r.startflag = startflag; r.logfile = logfile; r.maxiter = maxiter; r.ratio = ratio;
  r.thresh = thresh; r.Enuc = Enuc; r.edmnuc = edmnuc; r.nbas = nbas; r.north = north; r.X = X; r.S = S; r.T = T;
  r.Vne = Vne; r.dipint = dipint; r.NofPair = NofPair; r.bapairmap = bapairmap; r.pq2i = pq2i; r.Vint = Vint;
  r.nshell = nshell; r.shltyp = shltyp; r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu;
  r.tp2pp = tp2pp; r.gamma = gamma; r.rho = rho; r.qmt = qmt; r.etot = etot; r.edmele = edmele;
  // The two enumerators and the flag are what tell the engine which entry was called, as the
  // record has no field set for that here. The flag is false in the entries that supply Vint and
  // true in those named _direct, which supply Vjdg instead. The string repeats the name of this
  // function and has to be changed along with it.
  drive_scf(Method::hf, Kind::mole, false, "hf_scf_mole", r);
}

// Has the arguments of hf_scf_mole plus ten more, 41 in place of 31: shpairflag, pp2tp, ngrid,
// wght, baslist, srho, DFname, vdx, eele and exc. The order is not that of hf_scf_mole with the
// ten appended: the shell and pair tables come before X here and after Vint there, so a call
// cannot be turned from one into the other by extending its list.
void ks_scf_mole(const int32_t* iopt, const int32_t* isrc, const int32_t* startflag, const char* logfile,
    const int32_t* maxiter, const double* ratio, const double* thresh, const double* Enuc, const double* edmnuc,
    const int32_t* nbas, const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* tp2pp,
    const int32_t* shpairflag, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
    const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pp2tp, const int32_t* pq2i,
    const int32_t* ngrid, const double* wght, const double* baslist, double* srho, const char* DFname,
    const double* X, const double* S, const double* T, const double* Vne, const double* dipint, const double* Vint,
    double* gamma, double* rho, double* qmt, double* vdx, double* eele, double* exc, double* etot, double* edmele) {
  // Besides the non-const arrays that the hf entry also has, this record carries srho, vdx, eele
  // and exc as writable pointers. srho stands among the grid inputs in the argument list but is
  // not const, so the caller has to pass memory that may be overwritten.
  Raw r;
  r.iopt = iopt; r.isrc = isrc; r.startflag = startflag; r.logfile = logfile; r.maxiter = maxiter; r.ratio = ratio;
  r.thresh = thresh; r.Enuc = Enuc; r.edmnuc = edmnuc; r.nbas = nbas; r.north = north; r.nshell = nshell;
  r.shltyp = shltyp; r.tp2pp = tp2pp; r.shpairflag = shpairflag; r.NofShPair = NofShPair; r.shpairlist = shpairlist;
  r.tu = tu; r.NofPair = NofPair; r.bapairmap = bapairmap; r.pp2tp = pp2tp; r.pq2i = pq2i; r.ngrid = ngrid;
  // DFname, like logfile, comes as a bare character pointer with no length beside it, so the entry
  // cannot tell where the text ends; that is left to the code behind drive_scf.
  r.wght = wght; r.baslist = baslist; r.srho = srho; r.DFname = DFname; r.X = X; r.S = S; r.T = T; r.Vne = Vne;
  r.dipint = dipint; r.Vint = Vint; r.gamma = gamma; r.rho = rho; r.qmt = qmt; r.vdx = vdx; r.eele = eele;
  r.exc = exc; r.etot = etot; r.edmele = edmele;
  // Method::ks has to go with a record that holds the ten extra fields. Passing Method::hf here
  // would still compile, since both methods share one record type.
  drive_scf(Method::ks, Kind::mole, false, "ks_scf_mole", r);
}

// Replaces NofPair, bapairmap and Vint of hf_scf_mole by thirteen others: ovlpcut, drctcut, natom,
// xyz, sh2a, lmsh, kcntr, ncart, lmncart, cfcart, expnt, ccoef and Vjdg. That makes 31 - 3 + 13 =
// 41 arguments, the same number as ks_scf_mole, so a count alone does not tell the two lists
// apart.
void hf_scf_mole_direct(const int32_t* iopt, const int32_t* isrc, const int32_t* startflag, const char* logfile,
    const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut, const double* drctcut,
    const double* Enuc, const double* edmnuc, const int32_t* natom, const double* xyz, const int32_t* nbas,
    const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
    const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
    const double* cfcart, const double* expnt, const double* ccoef, const double* X, const double* S,
    const double* T, const double* Vne, const double* dipint, const double* Vjdg, double* gamma, double* rho,
    double* qmt, double* etot, double* edmele) {
  // NofPair, bapairmap and Vint are not set in this record. Code that serves both forms has to
  // look at the flag passed to drive_scf before it uses them.
  Raw r;
  r.iopt = iopt; r.isrc = isrc; r.startflag = startflag; r.logfile = logfile; r.maxiter = maxiter; r.ratio = ratio;
  // ovlpcut and drctcut come between thresh and Enuc, which moves Enuc from the 8th argument of
  // hf_scf_mole to the 10th here. The four are of one pointer type, so a caller who leaves the
  // cutoffs out gets no type error at that place.
  r.thresh = thresh; r.ovlpcut = ovlpcut; r.drctcut = drctcut; r.Enuc = Enuc; r.edmnuc = edmnuc; r.natom = natom;
  r.xyz = xyz; r.nbas = nbas; r.north = north; r.nshell = nshell; r.shltyp = shltyp; r.sh2a = sh2a;
  r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.pq2i = pq2i; r.lmsh = lmsh;
  r.kcntr = kcntr; r.ncart = ncart; r.lmncart = lmncart; r.cfcart = cfcart; r.expnt = expnt; r.ccoef = ccoef;
  r.X = X; r.S = S; r.T = T; r.Vne = Vne; r.dipint = dipint; r.Vjdg = Vjdg; r.gamma = gamma; r.rho = rho;
  r.qmt = qmt; r.etot = etot; r.edmele = edmele;
  // The true flag goes with the fields set above: Vjdg and the shell data from lmsh to ccoef are
  // present, Vint is not. Flag and fields have to be changed together.
  drive_scf(Method::hf, Kind::mole, true, "hf_scf_mole_direct", r);
}

// Joins both extensions of hf_scf_mole: the ten arguments of the ks form and the thirteen of the
// direct form, less the three that the direct form drops, 31 + 10 + 13 - 3 = 51. It has the
// longest list of the entries here. The grid arguments from ngrid to DFname stand between ccoef
// and X, so X is the 38th argument, against the 31st in hf_scf_mole_direct.
void ks_scf_mole_direct(const int32_t* iopt, const int32_t* isrc, const int32_t* startflag, const char* logfile,
    const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut, const double* drctcut,
    const double* Enuc, const double* edmnuc, const int32_t* natom, const double* xyz, const int32_t* nbas,
    const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
    const int32_t* shpairflag, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr,
    const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
    const int32_t* ngrid, const double* wght, const double* baslist, double* srho, const char* DFname,
    const double* X, const double* S, const double* T, const double* Vne, const double* dipint, const double* Vjdg,
    double* gamma, double* rho, double* qmt, double* vdx, double* eele, double* exc, double* etot, double* edmele) {
  // Vjdg is const like the other matrices read from the caller, while srho and the arrays from
  // gamma onward are writable. Making one of the const arrays writable would need the declaration
  // in the C header changed as well.
  Raw r;
  r.iopt = iopt; r.isrc = isrc; r.startflag = startflag; r.logfile = logfile; r.maxiter = maxiter; r.ratio = ratio;
  r.thresh = thresh; r.ovlpcut = ovlpcut; r.drctcut = drctcut; r.Enuc = Enuc; r.edmnuc = edmnuc; r.natom = natom;
  r.xyz = xyz; r.nbas = nbas; r.north = north; r.nshell = nshell; r.shltyp = shltyp; r.sh2a = sh2a;
  // shpairflag and pp2tp are set in the ks records only. A ks entry that lost one of these
  // assignments would still compile, and the engine would find whatever Raw holds by default.
  r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.shpairflag = shpairflag;
  r.pp2tp = pp2tp; r.pq2i = pq2i; r.lmsh = lmsh; r.kcntr = kcntr; r.ncart = ncart; r.lmncart = lmncart;
  r.cfcart = cfcart; r.expnt = expnt; r.ccoef = ccoef; r.ngrid = ngrid; r.wght = wght; r.baslist = baslist;
  r.srho = srho; r.DFname = DFname; r.X = X; r.S = S; r.T = T; r.Vne = Vne; r.dipint = dipint; r.Vjdg = Vjdg;
  r.gamma = gamma; r.rho = rho; r.qmt = qmt; r.vdx = vdx; r.eele = eele; r.exc = exc; r.etot = etot;
  r.edmele = edmele;
  // This call differs from that of ks_scf_mole only in the flag and the name, so the choice
  // between Vint and Vjdg rests on the flag and not on a method of its own.
  drive_scf(Method::ks, Kind::mole, true, "ks_scf_mole_direct", r);
}

// Has the list of hf_scf_mole without startflag, 30 arguments in place of 31. Each argument after
// isrc therefore stands one place earlier: logfile is the 3rd here and the 4th there.
void hf_scf(const int32_t* iopt, const int32_t* isrc, const char* logfile, const int32_t* maxiter,
    const double* ratio, const double* thresh, const double* Enuc, const double* edmnuc, const int32_t* nbas,
    const int32_t* north, const double* X, const double* S, const double* T, const double* Vne, const double* dipint,
    const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i, const double* Vint, const int32_t* nshell,
    const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
    const int32_t* tp2pp, double* gamma, double* rho, double* qmt, double* etot, double* edmele) {
  // startflag is not set in this record, and Kind::plain in the call below is what marks its
  // absence. Code that reads startflag for this kind would see the default of Raw and not a choice
  // of the caller.
  Raw r;
  r.iopt = iopt; r.isrc = isrc; r.logfile = logfile; r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh;
  r.Enuc = Enuc; r.edmnuc = edmnuc; r.nbas = nbas; r.north = north; r.X = X; r.S = S; r.T = T; r.Vne = Vne;
  r.dipint = dipint; r.NofPair = NofPair; r.bapairmap = bapairmap; r.pq2i = pq2i; r.Vint = Vint; r.nshell = nshell;
  r.shltyp = shltyp; r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.gamma = gamma;
  r.rho = rho; r.qmt = qmt; r.etot = etot; r.edmele = edmele;
  // Kind::plain against Kind::mole is, apart from the name string, the only difference between
  // this call and that of hf_scf_mole. The kind has to agree with the fields filled in above, as
  // the record type is the same for both.
  drive_scf(Method::hf, Kind::plain, false, "hf_scf", r);
}

// Has the list of ks_scf_mole without startflag, 40 arguments. Callers still pass iopt, isrc and
// logfile, which the wolog and part entries further down do not take.
void ks_scf(const int32_t* iopt, const int32_t* isrc, const char* logfile, const int32_t* maxiter,
    const double* ratio, const double* thresh, const double* Enuc, const double* edmnuc, const int32_t* nbas,
    const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* tp2pp,
    const int32_t* shpairflag, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
    const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pp2tp, const int32_t* pq2i,
    const int32_t* ngrid, const double* wght, const double* baslist, double* srho, const char* DFname,
    const double* X, const double* S, const double* T, const double* Vne, const double* dipint, const double* Vint,
    double* gamma, double* rho, double* qmt, double* vdx, double* eele, double* exc, double* etot, double* edmele) {
  // The assignments follow the argument order, which makes a missing one easy to find: 40
  // parameters need 40 assignments. Keep that order when the list changes.
  Raw r;
  r.iopt = iopt; r.isrc = isrc; r.logfile = logfile; r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh;
  r.Enuc = Enuc; r.edmnuc = edmnuc; r.nbas = nbas; r.north = north; r.nshell = nshell; r.shltyp = shltyp;
  r.tp2pp = tp2pp; r.shpairflag = shpairflag; r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu;
  r.NofPair = NofPair; r.bapairmap = bapairmap; r.pp2tp = pp2tp; r.pq2i = pq2i; r.ngrid = ngrid; r.wght = wght;
  r.baslist = baslist; r.srho = srho; r.DFname = DFname; r.X = X; r.S = S; r.T = T; r.Vne = Vne; r.dipint = dipint;
  // vdx is set for ks and has no counterpart in the hf entries. The restart file is built the same
  // way, with three records for the Hartree-Fock family and vdx as a fourth for a functional.
  r.Vint = Vint; r.gamma = gamma; r.rho = rho; r.qmt = qmt; r.vdx = vdx; r.eele = eele; r.exc = exc; r.etot = etot;
  r.edmele = edmele;
  // Vint and the pair tables NofPair and bapairmap are in the record, hence the false flag.
  drive_scf(Method::ks, Kind::plain, false, "ks_scf", r);
}

// Has the list of hf_scf_mole_direct without startflag, 40 arguments. That is also the number
// ks_scf takes, so check the order and not the count when a call is moved between them.
void hf_scf_direct(const int32_t* iopt, const int32_t* isrc, const char* logfile, const int32_t* maxiter,
    const double* ratio, const double* thresh, const double* ovlpcut, const double* drctcut, const double* Enuc,
    const double* edmnuc, const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* north,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* X, const double* S, const double* T, const double* Vne, const double* dipint,
    const double* Vjdg, double* gamma, double* rho, double* qmt, double* etot, double* edmele) {
  // natom and xyz are set here, as in the other direct entries outside the atom kind; the entries
  // that take Vint have neither argument.
  Raw r;
  r.iopt = iopt; r.isrc = isrc; r.logfile = logfile; r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh;
  r.ovlpcut = ovlpcut; r.drctcut = drctcut; r.Enuc = Enuc; r.edmnuc = edmnuc; r.natom = natom; r.xyz = xyz;
  r.nbas = nbas; r.north = north; r.nshell = nshell; r.shltyp = shltyp; r.sh2a = sh2a; r.NofShPair = NofShPair;
  r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.pq2i = pq2i; r.lmsh = lmsh; r.kcntr = kcntr;
  r.ncart = ncart; r.lmncart = lmncart; r.cfcart = cfcart; r.expnt = expnt; r.ccoef = ccoef; r.X = X; r.S = S;
  r.T = T; r.Vne = Vne; r.dipint = dipint; r.Vjdg = Vjdg; r.gamma = gamma; r.rho = rho; r.qmt = qmt; r.etot = etot;
  r.edmele = edmele;
  // The geometry, the shell data and Vjdg set above belong to the true flag. With false the engine
  // would be told of a form whose Vint was never set here.
  drive_scf(Method::hf, Kind::plain, true, "hf_scf_direct", r);
}

// Has the list of ks_scf_mole_direct without startflag, 50 arguments. The results end with eele,
// exc, etot and edmele, four neighbours of the same type double*, so their order in a call
// deserves a second look: a swap compiles and only mixes up the numbers.
void ks_scf_direct(const int32_t* iopt, const int32_t* isrc, const char* logfile, const int32_t* maxiter,
    const double* ratio, const double* thresh, const double* ovlpcut, const double* drctcut, const double* Enuc,
    const double* edmnuc, const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* north,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* shpairflag,
    const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
    const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const int32_t* ngrid,
    const double* wght, const double* baslist, double* srho, const char* DFname, const double* X, const double* S,
    const double* T, const double* Vne, const double* dipint, const double* Vjdg, double* gamma, double* rho,
    double* qmt, double* vdx, double* eele, double* exc, double* etot, double* edmele) {
  // The pointers are stored as they come, with no null test, so a caller that has nothing for an
  // argument cannot rely on this layer to notice.
  Raw r;
  r.iopt = iopt; r.isrc = isrc; r.logfile = logfile; r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh;
  r.ovlpcut = ovlpcut; r.drctcut = drctcut; r.Enuc = Enuc; r.edmnuc = edmnuc; r.natom = natom; r.xyz = xyz;
  r.nbas = nbas; r.north = north; r.nshell = nshell; r.shltyp = shltyp; r.sh2a = sh2a; r.NofShPair = NofShPair;
  r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.shpairflag = shpairflag; r.pp2tp = pp2tp; r.pq2i = pq2i;
  r.lmsh = lmsh; r.kcntr = kcntr; r.ncart = ncart; r.lmncart = lmncart; r.cfcart = cfcart; r.expnt = expnt;
  r.ccoef = ccoef; r.ngrid = ngrid; r.wght = wght; r.baslist = baslist; r.srho = srho; r.DFname = DFname; r.X = X;
  r.S = S; r.T = T; r.Vne = Vne; r.dipint = dipint; r.Vjdg = Vjdg; r.gamma = gamma; r.rho = rho; r.qmt = qmt;
  r.vdx = vdx; r.eele = eele; r.exc = exc; r.etot = etot; r.edmele = edmele;
  // Method, kind and flag are independent choices: the entries here cover mole, plain, wolog, part
  // and atom, each with hf and ks and each with and without the flag, 5 x 2 x 2 = 20 functions.
  drive_scf(Method::ks, Kind::plain, true, "ks_scf_direct", r);
}

// Takes 25 arguments, those of hf_scf less iopt, isrc, logfile, Enuc and edmnuc. The list starts
// at maxiter, so the caller gives no log file and no nuclear terms, yet it still passes dipint and
// gets edmele.
void hf_scf_wolog(const int32_t* maxiter, const double* ratio, const double* thresh, const int32_t* nbas,
    const int32_t* north, const double* X, const double* S, const double* T, const double* Vne, const double* dipint,
    const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i, const double* Vint, const int32_t* nshell,
    const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
    const int32_t* tp2pp, double* gamma, double* rho, double* qmt, double* etot, double* edmele) {
  // Enuc and edmnuc have no source here. Whatever is delivered in etot and edmele therefore cannot
  // contain nuclear values supplied by the caller.
  Raw r;
  r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh; r.nbas = nbas; r.north = north; r.X = X; r.S = S; r.T = T;
  r.Vne = Vne; r.dipint = dipint; r.NofPair = NofPair; r.bapairmap = bapairmap; r.pq2i = pq2i; r.Vint = Vint;
  r.nshell = nshell; r.shltyp = shltyp; r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu;
  r.tp2pp = tp2pp; r.gamma = gamma; r.rho = rho; r.qmt = qmt; r.etot = etot; r.edmele = edmele;
  // Kind::wolog is what tells the engine that logfile, iopt and isrc were not supplied. Under
  // Kind::plain the same record would claim arguments that this function never received.
  drive_scf(Method::hf, Kind::wolog, false, "hf_scf_wolog", r);
}

// Takes 35 arguments, those of ks_scf less the same five that hf_scf_wolog leaves out. DFname
// stays, so the functional is still named by the caller although no log file is.
void ks_scf_wolog(const int32_t* maxiter, const double* ratio, const double* thresh, const int32_t* nbas,
    const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* tp2pp,
    const int32_t* shpairflag, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
    const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pp2tp, const int32_t* pq2i,
    const int32_t* ngrid, const double* wght, const double* baslist, double* srho, const char* DFname,
    const double* X, const double* S, const double* T, const double* Vne, const double* dipint, const double* Vint,
    double* gamma, double* rho, double* qmt, double* vdx, double* eele, double* exc, double* etot, double* edmele) {
  // dipint and edmele are both set for this kind, and both are missing in ks_scf_part. This pair
  // is the whole difference between the two argument lists.
  Raw r;
  r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh; r.nbas = nbas; r.north = north; r.nshell = nshell;
  r.shltyp = shltyp; r.tp2pp = tp2pp; r.shpairflag = shpairflag; r.NofShPair = NofShPair; r.shpairlist = shpairlist;
  r.tu = tu; r.NofPair = NofPair; r.bapairmap = bapairmap; r.pp2tp = pp2tp; r.pq2i = pq2i; r.ngrid = ngrid;
  r.wght = wght; r.baslist = baslist; r.srho = srho; r.DFname = DFname; r.X = X; r.S = S; r.T = T; r.Vne = Vne;
  r.dipint = dipint; r.Vint = Vint; r.gamma = gamma; r.rho = rho; r.qmt = qmt; r.vdx = vdx; r.eele = eele;
  r.exc = exc; r.etot = etot; r.edmele = edmele;
  // As the fields set here are those of Kind::part plus two, a wrong kind in this call would show
  // in no type check.
  drive_scf(Method::ks, Kind::wolog, false, "ks_scf_wolog", r);
}

// Keeps the two cutoffs, natom and xyz directly after thresh, with no Enuc or edmnuc between them
// as in hf_scf_direct. natom is thus the 6th argument here and the 11th there. The list has 35
// entries, as many as that of ks_scf_wolog.
void hf_scf_wolog_direct(const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut,
    const double* drctcut, const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* north,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* X, const double* S, const double* T, const double* Vne, const double* dipint,
    const double* Vjdg, double* gamma, double* rho, double* qmt, double* etot, double* edmele) {
  // xyz is the geometry the caller passes; no nuclear energy comes with it, since this kind has no
  // argument for Enuc.
  Raw r;
  r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh; r.ovlpcut = ovlpcut; r.drctcut = drctcut; r.natom = natom;
  r.xyz = xyz; r.nbas = nbas; r.north = north; r.nshell = nshell; r.shltyp = shltyp; r.sh2a = sh2a;
  r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.pq2i = pq2i; r.lmsh = lmsh;
  r.kcntr = kcntr; r.ncart = ncart; r.lmncart = lmncart; r.cfcart = cfcart; r.expnt = expnt; r.ccoef = ccoef;
  r.X = X; r.S = S; r.T = T; r.Vne = Vne; r.dipint = dipint; r.Vjdg = Vjdg; r.gamma = gamma; r.rho = rho;
  r.qmt = qmt; r.etot = etot; r.edmele = edmele;
  // The flag and the kind each drop fields on their own: true means no Vint, NofPair or bapairmap,
  // and Kind::wolog means no logfile, iopt, isrc, Enuc or edmnuc.
  drive_scf(Method::hf, Kind::wolog, true, "hf_scf_wolog_direct", r);
}

// Takes 45 arguments, those of ks_scf_direct less iopt, isrc, logfile, Enuc and edmnuc. A new
// argument of the direct ks form has to be added to five functions, this one among them, each with
// its own assignment.
void ks_scf_wolog_direct(const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut,
    const double* drctcut, const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* north,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* shpairflag,
    const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
    const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const int32_t* ngrid,
    const double* wght, const double* baslist, double* srho, const char* DFname, const double* X, const double* S,
    const double* T, const double* Vne, const double* dipint, const double* Vjdg, double* gamma, double* rho,
    double* qmt, double* vdx, double* eele, double* exc, double* etot, double* edmele) {
  // The integer tables from nshell to lmncart share one pointer type, so the names on both sides
  // of each assignment are the only check that a table lands in its own field.
  Raw r;
  r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh; r.ovlpcut = ovlpcut; r.drctcut = drctcut; r.natom = natom;
  r.xyz = xyz; r.nbas = nbas; r.north = north; r.nshell = nshell; r.shltyp = shltyp; r.sh2a = sh2a;
  r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.shpairflag = shpairflag;
  r.pp2tp = pp2tp; r.pq2i = pq2i; r.lmsh = lmsh; r.kcntr = kcntr; r.ncart = ncart; r.lmncart = lmncart;
  r.cfcart = cfcart; r.expnt = expnt; r.ccoef = ccoef; r.ngrid = ngrid; r.wght = wght; r.baslist = baslist;
  r.srho = srho; r.DFname = DFname; r.X = X; r.S = S; r.T = T; r.Vne = Vne; r.dipint = dipint; r.Vjdg = Vjdg;
  r.gamma = gamma; r.rho = rho; r.qmt = qmt; r.vdx = vdx; r.eele = eele; r.exc = exc; r.etot = etot;
  r.edmele = edmele;
  // The string is the one argument of this call that has to differ between any two entries; the
  // other three selectors are each shared by several of them.
  drive_scf(Method::ks, Kind::wolog, true, "ks_scf_wolog_direct", r);
}

// Has the shortest list here, 23 arguments: that of hf_scf_wolog without dipint and edmele. The
// results are gamma, rho, qmt and etot, and there is nowhere to return a dipole.
void hf_scf_part(const int32_t* maxiter, const double* ratio, const double* thresh, const int32_t* nbas,
    const int32_t* north, const double* X, const double* S, const double* T, const double* Vne,
    const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pq2i, const double* Vint, const int32_t* nshell,
    const int32_t* shltyp, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
    const int32_t* tp2pp, double* gamma, double* rho, double* qmt, double* etot) {
  // Leaving dipint and edmele unset belongs together: the one is an input, the other the result
  // that the other kinds outside atom return beside it.
  Raw r;
  r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh; r.nbas = nbas; r.north = north; r.X = X; r.S = S; r.T = T;
  r.Vne = Vne; r.NofPair = NofPair; r.bapairmap = bapairmap; r.pq2i = pq2i; r.Vint = Vint; r.nshell = nshell;
  r.shltyp = shltyp; r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.gamma = gamma;
  r.rho = rho; r.qmt = qmt; r.etot = etot;
  // Kind::part has to be passed and not Kind::wolog, because edmele is not set in this record and
  // the caller gave no memory for it.
  drive_scf(Method::hf, Kind::part, false, "hf_scf_part", r);
}

// Takes 33 arguments: the 23 of hf_scf_part and the ten of the ks form. Vint follows Vne directly,
// where ks_scf_wolog has dipint in between; both are const double*, so a call copied from there
// without dropping dipint shifts the arguments after it by one.
void ks_scf_part(const int32_t* maxiter, const double* ratio, const double* thresh, const int32_t* nbas,
    const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* tp2pp,
    const int32_t* shpairflag, const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu,
    const int32_t* NofPair, const int32_t* bapairmap, const int32_t* pp2tp, const int32_t* pq2i,
    const int32_t* ngrid, const double* wght, const double* baslist, double* srho, const char* DFname,
    const double* X, const double* S, const double* T, const double* Vne, const double* Vint, double* gamma,
    double* rho, double* qmt, double* vdx, double* eele, double* exc, double* etot) {
  // eele and exc are returned for this kind too, although edmele is not; only the dipole pair is
  // missing against ks_scf_wolog.
  Raw r;
  r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh; r.nbas = nbas; r.north = north; r.nshell = nshell;
  r.shltyp = shltyp; r.tp2pp = tp2pp; r.shpairflag = shpairflag; r.NofShPair = NofShPair; r.shpairlist = shpairlist;
  r.tu = tu; r.NofPair = NofPair; r.bapairmap = bapairmap; r.pp2tp = pp2tp; r.pq2i = pq2i; r.ngrid = ngrid;
  r.wght = wght; r.baslist = baslist; r.srho = srho; r.DFname = DFname; r.X = X; r.S = S; r.T = T; r.Vne = Vne;
  r.Vint = Vint; r.gamma = gamma; r.rho = rho; r.qmt = qmt; r.vdx = vdx; r.eele = eele; r.exc = exc; r.etot = etot;
  // etot closes both the argument list and the assignments here, which is a quick way to see that
  // the record fits Kind::part and not Kind::wolog.
  drive_scf(Method::ks, Kind::part, false, "ks_scf_part", r);
}

// Takes 33 arguments, those of hf_scf_wolog_direct without dipint and edmele. ks_scf_part also has
// 33, in another order.
void hf_scf_part_direct(const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut,
    const double* drctcut, const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* north,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* pq2i, const int32_t* lmsh,
    const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt,
    const double* ccoef, const double* X, const double* S, const double* T, const double* Vne, const double* Vjdg,
    double* gamma, double* rho, double* qmt, double* etot) {
  // Both cutoffs are set even for this reduced kind, since they go with the flag and not with the
  // kind.
  Raw r;
  r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh; r.ovlpcut = ovlpcut; r.drctcut = drctcut; r.natom = natom;
  r.xyz = xyz; r.nbas = nbas; r.north = north; r.nshell = nshell; r.shltyp = shltyp; r.sh2a = sh2a;
  r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.pq2i = pq2i; r.lmsh = lmsh;
  r.kcntr = kcntr; r.ncart = ncart; r.lmncart = lmncart; r.cfcart = cfcart; r.expnt = expnt; r.ccoef = ccoef;
  r.X = X; r.S = S; r.T = T; r.Vne = Vne; r.Vjdg = Vjdg; r.gamma = gamma; r.rho = rho; r.qmt = qmt; r.etot = etot;
  // This record lacks the fields of both reductions: Vint and its pair tables because of the flag,
  // dipint and edmele because of the kind.
  drive_scf(Method::hf, Kind::part, true, "hf_scf_part_direct", r);
}

// Takes 43 arguments, those of ks_scf_wolog_direct without dipint and edmele. Vjdg comes straight
// after Vne, and exc and etot end the list.
void ks_scf_part_direct(const int32_t* maxiter, const double* ratio, const double* thresh, const double* ovlpcut,
    const double* drctcut, const int32_t* natom, const double* xyz, const int32_t* nbas, const int32_t* north,
    const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, const int32_t* shpairflag,
    const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart,
    const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef, const int32_t* ngrid,
    const double* wght, const double* baslist, double* srho, const char* DFname, const double* X, const double* S,
    const double* T, const double* Vne, const double* Vjdg, double* gamma, double* rho, double* qmt, double* vdx,
    double* eele, double* exc, double* etot) {
  // Parameters and assignments again run in the same order, from maxiter to etot, so the two can
  // be compared side by side after a change.
  Raw r;
  r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh; r.ovlpcut = ovlpcut; r.drctcut = drctcut; r.natom = natom;
  r.xyz = xyz; r.nbas = nbas; r.north = north; r.nshell = nshell; r.shltyp = shltyp; r.sh2a = sh2a;
  r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.shpairflag = shpairflag;
  r.pp2tp = pp2tp; r.pq2i = pq2i; r.lmsh = lmsh; r.kcntr = kcntr; r.ncart = ncart; r.lmncart = lmncart;
  r.cfcart = cfcart; r.expnt = expnt; r.ccoef = ccoef; r.ngrid = ngrid; r.wght = wght; r.baslist = baslist;
  r.srho = srho; r.DFname = DFname; r.X = X; r.S = S; r.T = T; r.Vne = Vne; r.Vjdg = Vjdg; r.gamma = gamma;
  r.rho = rho; r.qmt = qmt; r.vdx = vdx; r.eele = eele; r.exc = exc; r.etot = etot;
  // vdx, eele and exc are set above as Method::ks requires, and edmele is left out as Kind::part
  // requires.
  drive_scf(Method::ks, Kind::part, true, "ks_scf_part_direct", r);
}

// Takes 27 arguments: those of hf_scf_part plus logfile, BasName, Z and dipint. dipint is an input
// here although no edmele is returned, so the dipole pair does not come and go together for this
// kind.
void hf_scf_atom(const char* logfile, const int32_t* maxiter, const double* ratio, const double* thresh,
    const char* BasName, const int32_t* Z, const int32_t* nbas, const int32_t* north, const double* X,
    const double* S, const double* T, const double* Vne, const double* dipint, const int32_t* NofPair,
    const int32_t* bapairmap, const int32_t* pq2i, const double* Vint, const int32_t* nshell, const int32_t* shltyp,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp, double* gamma,
    double* rho, double* qmt, double* etot) {
  // BasName and Z are set only in the four atom entries. They stand between thresh and nbas, where
  // hf_scf has Enuc and edmnuc.
  Raw r;
  r.logfile = logfile; r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh; r.BasName = BasName; r.Z = Z;
  r.nbas = nbas; r.north = north; r.X = X; r.S = S; r.T = T; r.Vne = Vne; r.dipint = dipint; r.NofPair = NofPair;
  r.bapairmap = bapairmap; r.pq2i = pq2i; r.Vint = Vint; r.nshell = nshell; r.shltyp = shltyp;
  r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp; r.gamma = gamma; r.rho = rho;
  r.qmt = qmt; r.etot = etot;
  // Kind::atom marks a record with BasName and Z but without iopt, isrc, startflag, Enuc and
  // edmnuc. Code that needs one of those has to test the kind first.
  drive_scf(Method::hf, Kind::atom, false, "hf_scf_atom", r);
}

// Takes 37 arguments, among them three texts without lengths: logfile, BasName and DFname. They
// have the same type, so a mix-up of the three is not seen by the compiler.
void ks_scf_atom(const char* logfile, const int32_t* maxiter, const double* ratio, const double* thresh,
    const char* BasName, const int32_t* Z, const int32_t* nbas, const int32_t* north, const int32_t* nshell,
    const int32_t* shltyp, const int32_t* tp2pp, const int32_t* shpairflag, const int32_t* NofShPair,
    const int32_t* shpairlist, const int32_t* tu, const int32_t* NofPair, const int32_t* bapairmap,
    const int32_t* pp2tp, const int32_t* pq2i, const int32_t* ngrid, const double* wght, const double* baslist,
    double* srho, const char* DFname, const double* X, const double* S, const double* T, const double* Vne,
    const double* dipint, const double* Vint, double* gamma, double* rho, double* qmt, double* vdx, double* eele,
    double* exc, double* etot) {
  // Of the fields set here srho, gamma, rho, qmt, vdx, eele, exc and etot may be written through;
  // the rest point to const data.
  Raw r;
  r.logfile = logfile; r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh; r.BasName = BasName; r.Z = Z;
  r.nbas = nbas; r.north = north; r.nshell = nshell; r.shltyp = shltyp; r.tp2pp = tp2pp; r.shpairflag = shpairflag;
  r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.NofPair = NofPair; r.bapairmap = bapairmap;
  r.pp2tp = pp2tp; r.pq2i = pq2i; r.ngrid = ngrid; r.wght = wght; r.baslist = baslist; r.srho = srho;
  r.DFname = DFname; r.X = X; r.S = S; r.T = T; r.Vne = Vne; r.dipint = dipint; r.Vint = Vint; r.gamma = gamma;
  r.rho = rho; r.qmt = qmt; r.vdx = vdx; r.eele = eele; r.exc = exc; r.etot = etot;
  // The false flag holds for the atom kind as for the others: Vint is supplied, xyz is not.
  drive_scf(Method::ks, Kind::atom, false, "ks_scf_atom", r);
}

// Takes xyz but no natom, unlike the direct entries of the other kinds, and has 36 arguments. The
// two cutoffs push BasName from the 5th place in hf_scf_atom to the 7th.
void hf_scf_atom_direct(const char* logfile, const int32_t* maxiter, const double* ratio, const double* thresh,
    const double* ovlpcut, const double* drctcut, const char* BasName, const int32_t* Z, const double* xyz,
    const int32_t* nbas, const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
    const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr, const int32_t* ncart, const int32_t* lmncart,
    const double* cfcart, const double* expnt, const double* ccoef, const double* X, const double* S,
    const double* T, const double* Vne, const double* dipint, const double* Vjdg, double* gamma, double* rho,
    double* qmt, double* etot) {
  // natom stays unset although xyz is set, so code that walks over the atoms cannot take their
  // number from this record when the kind is atom.
  Raw r;
  r.logfile = logfile; r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh; r.ovlpcut = ovlpcut;
  r.drctcut = drctcut; r.BasName = BasName; r.Z = Z; r.xyz = xyz; r.nbas = nbas; r.north = north; r.nshell = nshell;
  r.shltyp = shltyp; r.sh2a = sh2a; r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp;
  r.pq2i = pq2i; r.lmsh = lmsh; r.kcntr = kcntr; r.ncart = ncart; r.lmncart = lmncart; r.cfcart = cfcart;
  r.expnt = expnt; r.ccoef = ccoef; r.X = X; r.S = S; r.T = T; r.Vne = Vne; r.dipint = dipint; r.Vjdg = Vjdg;
  r.gamma = gamma; r.rho = rho; r.qmt = qmt; r.etot = etot;
  // Kind::atom together with the true flag is the one combination in which xyz comes without
  // natom; it is shared with ks_scf_atom_direct.
  drive_scf(Method::hf, Kind::atom, true, "hf_scf_atom_direct", r);
}

// Takes 46 arguments: the 36 of hf_scf_atom_direct and the ten of the ks form, with shpairflag and
// pp2tp placed between tp2pp and pq2i and the grid arguments between ccoef and X.
void ks_scf_atom_direct(const char* logfile, const int32_t* maxiter, const double* ratio, const double* thresh,
    const double* ovlpcut, const double* drctcut, const char* BasName, const int32_t* Z, const double* xyz,
    const int32_t* nbas, const int32_t* north, const int32_t* nshell, const int32_t* shltyp, const int32_t* sh2a,
    const int32_t* NofShPair, const int32_t* shpairlist, const int32_t* tu, const int32_t* tp2pp,
    const int32_t* shpairflag, const int32_t* pp2tp, const int32_t* pq2i, const int32_t* lmsh, const int32_t* kcntr,
    const int32_t* ncart, const int32_t* lmncart, const double* cfcart, const double* expnt, const double* ccoef,
    const int32_t* ngrid, const double* wght, const double* baslist, double* srho, const char* DFname,
    const double* X, const double* S, const double* T, const double* Vne, const double* dipint, const double* Vjdg,
    double* gamma, double* rho, double* qmt, double* vdx, double* eele, double* exc, double* etot) {
  // As in hf_scf_atom_direct, natom has no argument and edmele no memory, while dipint is passed
  // on.
  Raw r;
  r.logfile = logfile; r.maxiter = maxiter; r.ratio = ratio; r.thresh = thresh; r.ovlpcut = ovlpcut;
  r.drctcut = drctcut; r.BasName = BasName; r.Z = Z; r.xyz = xyz; r.nbas = nbas; r.north = north; r.nshell = nshell;
  r.shltyp = shltyp; r.sh2a = sh2a; r.NofShPair = NofShPair; r.shpairlist = shpairlist; r.tu = tu; r.tp2pp = tp2pp;
  r.shpairflag = shpairflag; r.pp2tp = pp2tp; r.pq2i = pq2i; r.lmsh = lmsh; r.kcntr = kcntr; r.ncart = ncart;
  r.lmncart = lmncart; r.cfcart = cfcart; r.expnt = expnt; r.ccoef = ccoef; r.ngrid = ngrid; r.wght = wght;
  r.baslist = baslist; r.srho = srho; r.DFname = DFname; r.X = X; r.S = S; r.T = T; r.Vne = Vne; r.dipint = dipint;
  r.Vjdg = Vjdg; r.gamma = gamma; r.rho = rho; r.qmt = qmt; r.vdx = vdx; r.eele = eele; r.exc = exc; r.etot = etot;
  // Control returns to the caller straight after the engine, with no result copied back here: what
  // the engine writes through the pointers in the record is already in the caller's memory.
  drive_scf(Method::ks, Kind::atom, true, "ks_scf_atom_direct", r);
}

}  // extern "C"
