# Geometries shared by the whole-program benchmark scripts (sourced), one
# "symbol x y z" line per atom in angstrom.

# Water at psi4's B3LYP/6-31G* minimum.
water_wb3() {
  printf 'O 0 0 0.125623885\nH 0 0.761687288 -0.473361943\nH 0 -0.761687288 -0.473361943\n'
}
# Benzene at the geometry of benzene.xyz: R(CC) 1.3915, R(CH) 1.0800.
benzene_ref() {
  awk 'BEGIN { for (k = 0; k < 6; k++) { a = k * 3.14159265358979 / 3
         printf "C %.8f %.8f 0.0\n", 1.3915 * cos(a), 1.3915 * sin(a)
         printf "H %.8f %.8f 0.0\n", 2.4715 * cos(a), 2.4715 * sin(a) } }'
}
