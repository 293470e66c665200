# psi4 1.3.2 references of the Kohn-Sham grid accuracy rows beyond neon
# (sourced by grid_accuracy.sh): b3lyp5 with 200 radial x 974 spherical
# points (psi4's default radial scheme and cells, no pruning), exact
# integrals (scf_type pk), five d functions (puream true), e_convergence and
# d_convergence 1e-10; the program's basis where it differs from psi4's
# file: K 6-31G with its two 3d shells (docs/basis-sets.md), Si and Cl
# 6-31G* with the d exponent 0.8, Ge 6-31G* with 1.108831 / 4.
# Per molecule GRID_<molecule>_:
#   START  psi4's minimum (optimize, g_convergence gau_verytight), main axis
#          along z, angstrom: the start of the `vibration 40` runs;
#   NU     harmonic wave numbers there, cm^-1 ascending: frequency() by
#          3-point differences of analytic gradients, the program's average
#          atomic weights given to psi4 as the atoms' masses (Cl@35.453),
#          translations and rotations projected out;
#   FIX    a fixed geometry off the minimum, angstrom: diatomics stretched
#          by 0.05 A from the start of psi4's optimisation, the other
#          molecules with every atom moved by up to 0.04 A along each axis;
#   E      Emol there, Eh;  GRAD  the gradient there, Eh/bohr, x y z per atom.
# The speed rows GRID_<molecule>_STAR_: E, B3LYP/6-31G* at the geometry of
# the function GEOMETRY of geometries.sh.
# psi4's wall times are at 4 threads on a machine loaded far beyond its 8
# cores (load average 60-100).
# HCl: psi4 gradient 101.6 s, optimize 348.9 s, frequency 929.3 s
GRID_HCl_START="Cl 0.00000000 0.00000000 -0.03651300
H 0.00000000 0.00000000 1.28429812"
GRID_HCl_NU="2723.045"
GRID_HCl_FIX="Cl 0.00000000 0.00000000 0.00000000
H 0.00000000 0.00000000 1.34000000"
GRID_HCl_E=-460.7071706061
GRID_HCl_GRAD="-0.000000000 0.000000000 -0.009450241 -0.000000000 0.000000000 0.009450051"
# HBr: psi4 gradient 27.7 s, optimize 94.0 s, frequency 66.6 s
GRID_HBr_START="Br 0.00000000 0.00000000 -0.01807565
H 0.00000000 0.00000000 1.43293944"
GRID_HBr_NU="2459.181"
GRID_HBr_FIX="Br 0.00000000 0.00000000 0.00000000
H 0.00000000 0.00000000 1.50000000"
GRID_HBr_E=-2574.2558806528
GRID_HBr_GRAD="0.000000000 0.000000000 -0.018615099 -0.000000000 -0.000000000 0.018614989"
# ClF: psi4 gradient 131.9 s, optimize 386.4 s, frequency 946.4 s
GRID_ClF_START="Cl 0.00000000 0.00000000 -0.61775323
F 0.00000000 0.00000000 1.15279189"
GRID_ClF_NU="725.223"
GRID_ClF_FIX="Cl 0.00000000 0.00000000 0.00000000
F 0.00000000 0.00000000 1.80000000"
GRID_ClF_E=-559.8120247877
GRID_ClF_GRAD="0.000000000 -0.000000000 -0.012710144 0.000000000 -0.000000000 0.012709871"
# CuH: psi4 gradient 27.3 s
GRID_CuH_FIX="Cu 0.00000000 0.00000000 0.00000000
H 0.00000000 0.00000000 1.52000000"
GRID_CuH_E=-1640.6503977010
GRID_CuH_GRAD="-0.000000000 0.000000000 -0.024736875 -0.000000000 -0.000000000 0.024736875"
# CH3Cl_STAR: psi4 energy 134.4 s
GRID_CH3Cl_STAR_GEOMETRY=ch3cl
GRID_CH3Cl_STAR_E=-500.0058534284
# SiCl4_STAR: psi4 
GRID_SiCl4_STAR_GEOMETRY=sicl4
GRID_SiCl4_STAR_E=
