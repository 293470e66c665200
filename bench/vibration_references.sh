# Reference wave numbers (cm^-1, ascending) of the "vibration" benchmarks
# (sourced): psi4 1.3.2's Hessians treated as Vodivaze treats its own (atomic
# weights H 1.00794, C 12.0107, O 15.9994, nothing projected, the six lowest
# eigenvalues dropped), 6-31G* with Cartesian d.

# Water W* (water_wstar) in HF.
WATER_REF="1826.438 4070.214 4188.439"
# Benzene (benzene_ref) in HF; 252 s for psi4's frequency('scf') at 8 threads
# on a loaded machine.
BENZENE_REF="464.977 464.977 666.318 666.318 780.794 790.053 978.185 978.185 1068.775 1093.927
1112.060 1112.060 1136.904 1136.904 1147.015 1170.854 1294.204 1294.204 1349.148 1512.281
1647.214 1647.214 1779.470 1779.470 3307.405 3318.361 3318.361 3336.746 3336.746 3348.561"
# Water W_B3 (water_wb3) in B3LYP.
WB3_REF="1712.43 3723.90 3845.80"
# Benzene in B3LYP: psi4's frequency('b3lyp5') (default grid, differences of
# analytic gradients over its D2h displacements); 2247 s at
# 4 threads on a heavily loaded machine, where this program's run took 4545 s
# (Emol -232.09397322 Eh, wave numbers within 2.91 cm^-1 of these; the
# lab-fixed grid splits the degenerate pairs by up to 2.7 cm^-1).
BENZENE_B3_REF="399.749 399.822 618.740 618.754 648.401 713.397 833.234 833.238 944.544 944.552
987.967 1021.340 1034.668 1069.151 1069.406 1174.972 1201.224 1201.251 1375.540 1379.881
1532.287 1532.369 1671.403 1671.541 3239.734 3249.273 3249.298 3264.923 3264.942 3275.515"
BENZENE_B3_E=-232.0939362135
