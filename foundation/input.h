/* Readers of the input file and of the optional parameter file.  File names
   are 120-character fields (an all-blank parameter file name means none);
   theory is 10 characters, BasName, job, suffix and molname 20, startfile 120.
   Zatom, Zbasis (maxatom) and xyz (3,maxatom) are caller-owned.  Parameters
   that no file supplies keep the caller's values. */
#ifndef VOD_INPUT_H
#define VOD_INPUT_H

#include "foundation/export.h"

VOD_BEGIN_C

/* maxiter, ratio and thresh: values for HF_Atom, KS_Atom, HF_Mole, KS_Mole;
   optstep: Hartree-Fock, then Kohn-Sham. */
RUZEVOD_API void setup_ks(const int32_t* maxatom, const int32_t* maxcube, const char* inputfile, const char* paramfile, double* ramlimit, int32_t* npcube, int32_t* maxiter_hf_atom, int32_t* maxiter_ks_atom, int32_t* maxiter_hf_mole, int32_t* maxiter_ks_mole, double* ratio_hf_atom, double* ratio_ks_atom, double* ratio_hf_mole, double* ratio_ks_mole, double* thresh_hf_atom, double* thresh_ks_atom, double* thresh_hf_mole, double* thresh_ks_mole, double* ovlpcut, double* drctcut, double* dependcut, double* optstep_hf, double* optstep_ks, char* theory, char* BasName, char* job, int32_t* nopt, int32_t* propmask, int32_t* cubemask, char* startfile, char* suffix, char* molname, int32_t* charge, int32_t* mult, int32_t* nalpha, int32_t* nbeta, int32_t* norbcube, int32_t* norbskip, int32_t* natom, int32_t* nghost, int32_t* Zatom, int32_t* Zbasis, double* xyz);

/* The same input file; a shorter parameter file with atom and molecule
   values of the Hartree-Fock runs only.  Sets no iteration limit itself. */
RUZEVOD_API void setup_hf(const int32_t* maxatom, const int32_t* maxcube, const char* inputfile, const char* paramfile, double* ramlimit, int32_t* npcube, int32_t* maxiter_atom, int32_t* maxiter_mole, double* ratio_atom, double* ratio_mole, double* thresh_atom, double* thresh_mole, double* ovlpcut, double* drctcut, double* dependcut, double* optstep, char* theory, char* BasName, char* job, int32_t* nopt, int32_t* propmask, int32_t* cubemask, char* startfile, char* suffix, char* molname, int32_t* charge, int32_t* mult, int32_t* nalpha, int32_t* nbeta, int32_t* norbcube, int32_t* norbskip, int32_t* natom, int32_t* nghost, int32_t* Zatom, int32_t* Zbasis, double* xyz);

VOD_END_C

#endif
