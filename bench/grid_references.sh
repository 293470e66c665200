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
# H2Se: psi4 gradient 18.9 s, optimize 83.6 s
GRID_H2Se_START="Se 0.00000000 -0.00000000 0.02590377
H -0.00000000 1.07141771 -1.01462470
H 0.00000000 -1.07141771 -1.01462470"
GRID_H2Se_FIX="Se 0.00794677 0.03510330 0.03564829
H 0.03989980 1.03754075 -0.99608707
H 0.01339953 -1.07231185 -1.01110209"
GRID_H2Se_E=-2402.2571580612
GRID_H2Se_GRAD="0.000460175 0.024315424 -0.008130928 -0.000521622 -0.017295607 0.016208548 0.000061434 -0.007019998 -0.008077033"
# SiH3Cl: psi4 
# ClF: psi4 gradient 131.9 s, optimize 386.4 s, frequency 946.4 s
GRID_ClF_START="Cl 0.00000000 0.00000000 -0.61775323
F 0.00000000 0.00000000 1.15279189"
GRID_ClF_NU="725.223"
GRID_ClF_FIX="Cl 0.00000000 0.00000000 0.00000000
F 0.00000000 0.00000000 1.80000000"
GRID_ClF_E=-559.8120247877
GRID_ClF_GRAD="0.000000000 -0.000000000 -0.012710144 0.000000000 -0.000000000 0.012709871"
# Cl2: psi4 gradient 16.8 s, optimize 42.9 s, frequency 28.1 s
GRID_Cl2_START="Cl 0.00000000 0.00000000 -1.10217789
Cl 0.00000000 0.00000000 1.10217789"
GRID_Cl2_NU="458.341"
GRID_Cl2_FIX="Cl 0.00000000 0.00000000 0.00000000
Cl 0.00000000 0.00000000 2.20000000"
GRID_Cl2_E=-920.1859108505
GRID_Cl2_GRAD="0.000000000 0.000000000 0.001170912 -0.000000000 -0.000000000 -0.001170912"
# KH: psi4 gradient 16.9 s, optimize 52.0 s, frequency 45.1 s
GRID_KH_START="K 0.00000000 0.00000000 -0.05613348
H 0.00000000 0.00000000 2.17743497"
GRID_KH_NU="987.291"
GRID_KH_FIX="K 0.00000000 0.00000000 0.00000000
H 0.00000000 0.00000000 2.32000000"
GRID_KH_E=-600.3793063373
GRID_KH_GRAD="-0.000000000 -0.000000000 -0.005238589 -0.000000000 0.000000000 0.005238530"
# CuH: psi4 gradient 27.3 s, optimize 136.5 s, frequency 75.6 s
GRID_CuH_START="Cu 0.00000000 0.00000000 -0.02218291
H 0.00000000 0.00000000 1.39853105"
GRID_CuH_NU="2109.019"
GRID_CuH_FIX="Cu 0.00000000 0.00000000 0.00000000
H 0.00000000 0.00000000 1.52000000"
GRID_CuH_E=-1640.6503977010
GRID_CuH_GRAD="-0.000000000 0.000000000 -0.024736875 -0.000000000 -0.000000000 0.024736875"
# ZnH2: psi4 gradient 21.4 s, optimize 90.3 s, frequency 147.8 s
GRID_ZnH2_START="Zn 0.00000000 0.00000000 0.00000000
H -0.00000000 0.00000000 1.54255705
H -0.00000000 0.00000000 -1.54255705"
GRID_ZnH2_NU="512.582 512.582 1846.996 1875.655"
GRID_ZnH2_FIX="Zn 0.00794677 0.03510330 0.03564829
H 0.03989980 -0.03427555 1.59895391
H 0.01339953 -0.00049555 -1.53606111"
GRID_ZnH2_E=-1780.1372951815
GRID_ZnH2_GRAD="-0.000793365 0.002243726 0.001507677 0.000440970 -0.001166199 0.005422892 0.000352408 -0.001077561 -0.006930571"
# CH3Cl_STAR: psi4 energy 134.4 s
GRID_CH3Cl_STAR_GEOMETRY=ch3cl
GRID_CH3Cl_STAR_E=-500.0058534284
# SiCl4_STAR: psi4 energy 170.8 s
GRID_SiCl4_STAR_GEOMETRY=sicl4
GRID_SiCl4_STAR_E=-2130.1067147037
# GeCl4_STAR: psi4 energy 180.8 s
GRID_GeCl4_STAR_GEOMETRY=gecl4
GRID_GeCl4_STAR_E=-3917.3079561836
