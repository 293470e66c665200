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
# Water at psi4 1.3.2's RHF/6-31G* minimum (water_opt.xyz).
water_wstar() {
  printf 'O 0 0 0.108572170071\nH 0 0.754066423314 -0.464836085035\nH 0 -0.754066423314 -0.464836085035\n'
}
# n-decane at the geometry of decane.xyz.
decane() { alkane 10; }
# water_cluster [nx ny nz [turn]]: nx x ny x nz waters of water.xyz on a
# 3.0 angstrom cubic grid, z running fastest (default 2 x 2 x 2); with turn =
# 1 every other layer along z is turned over, so that the waters' dipoles
# cancel layer by layer.  In the aligned clusters the dipoles' field grows
# with the layers: at three layers (water48) it closes B3LYP's gap between
# the waters at the two ends, and the Kohn-Sham SCF swings between the
# aligned density and one with an electron moved across the cluster, 13.9 eV
# above it, without converging.
water_cluster() {
  awk -v nx="${1:-2}" -v ny="${2:-2}" -v nz="${3:-2}" -v turn="${4:-0}" 'BEGIN {
    for (a = 0; a < nx; a++) for (b = 0; b < ny; b++) for (c = 0; c < nz; c++) {
      x = 3 * a; y = 3 * b; z = 3 * c; s = turn && c % 2 ? -1 : 1
      printf "O %.4f %.4f %.4f\nH %.4f %.4f %.4f\nH %.4f %.4f %.4f\n", x, y, z + s * 0.1173,
        x, y + 0.7572, z - s * 0.4692, x, y - 0.7572, z - s * 0.4692 } }'
}
# The larger clusters of the speed table and the scaling benchmark.
water16() { water_cluster 4 2 2; }
water24() { water_cluster 4 3 2; }
water24_turned() { water_cluster 4 3 2 1; }
water32() { water_cluster 4 4 2; }
water48() { water_cluster 4 4 3; }
water48_turned() { water_cluster 4 4 3 1; }
# The B3LYP/6-31G* speed rows beyond neon (psi4's energies at 200 x 974
# points in grid_references.sh): CH3Cl with C-Cl 1.78, C-H 1.09 and
# H-C-Cl 108.5 degrees; tetrahedral SiCl4 (Si-Cl 2.02) and GeCl4 (Ge-Cl 2.11).
ch3cl() {
  printf 'C 0 0 0\nCl 0 0 1.78\nH 1.03367278 0 -0.34586208\nH -0.51683639 0.89518689 -0.34586208\n'
  printf 'H -0.51683639 -0.89518689 -0.34586208\n'
}
# tetrahedral <centre> <ligand> <bond, angstrom>: the centre at the origin, the
# ligands on alternate corners of a cube.
tetrahedral() {
  awk -v x="$1" -v y="$2" -v r="$3" 'BEGIN { d = r / sqrt(3); printf "%s 0 0 0\n", x
    printf "%s %.8f %.8f %.8f\n%s %.8f %.8f %.8f\n", y, d, d, d, y, d, -d, -d
    printf "%s %.8f %.8f %.8f\n%s %.8f %.8f %.8f\n", y, -d, d, -d, y, -d, -d, d }'
}
sicl4() { tetrahedral Si Cl 2.02; }
gecl4() { tetrahedral Ge Cl 2.11; }
# The two-thread rows: CH3Br with C-Br 1.934, C-H 1.086 and H-C-Br 107.7
# degrees; dimethyl sulphide (C2v) with C-S 1.802, C-S-C 98.9 degrees, C-H
# 1.091 and S-C-H 109.47 degrees, one hydrogen of each methyl group in the
# C-S-C plane.
ch3br() {
  printf 'C 0 0 0\nBr 0 0 1.934\nH 1.03459037 0 -0.33017990\nH -0.51729518 0.89598154 -0.33017990\n'
  printf 'H -0.51729518 -0.89598154 -0.33017990\n'
}
dimethyl_sulphide() {
  printf 'S 0 0 0\nC 1.36922974 0 -1.17150071\nC -1.36922974 0 -1.17150071\n'
  printf 'H 2.31425382 0 -0.62633055\nH 1.31118487 0.89080448 -1.79870017\nH 1.31118487 -0.89080448 -1.79870017\n'
  printf 'H -2.31425382 0 -0.62633055\nH -1.31118487 0.89080448 -1.79870017\nH -1.31118487 -0.89080448 -1.79870017\n'
}
# Phosphine from a rough start (P-H 1.50 angstrom, H-P-H 96 degrees), its
# threefold axis turned onto the body diagonal.
phosphine_turned() {
  awk 'BEGIN { pi = 3.14159265358979; r = 1.50; c = sqrt((cos(96 * pi / 180) + 0.5) / 1.5); s = sqrt(1 - c * c)
    split("0.57735026919 0.57735026919 0.57735026919", u); split("0.70710678119 -0.70710678119 0", e)
    split("0.40824829046 0.40824829046 -0.81649658093", f)
    printf "P 0 0 0\n"
    for (k = 0; k < 3; k++) { p = 2 * pi * k / 3; printf "H"
      for (i = 1; i <= 3; i++) printf " %.8f", r * (s * cos(p) * e[i] + s * sin(p) * f[i] - c * u[i])
      printf "\n" } }'
}
