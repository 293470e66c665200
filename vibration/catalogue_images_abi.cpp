// C interface of the catalogue's block images: one wrapper per table row.
#include "vibration/catalogue_galrow_table.hpp"
#include "vibration/catalogue_gmurow_table.hpp"
#include "vibration/catalogue_images.h"

using namespace vibration::catalogue;
using namespace vibration::catalogue::gmurow_table;
using namespace vibration::catalogue::galrow_table;

// The family and row name are pasted into the function name, so gmurow with h3pl_1to2 defines
// gmurow_h3pl_1to2. Since op is static constexpr, the row's image must be a constant expression,
// and it is not rebuilt on each call. A comma outside parentheses in a row's image would split it
// into two macro arguments.
#define VOD_IMAGE_WRAPPER(family, N, name, image)         \
  void family##_##name(const double* src, double* dst) {  \
    static constexpr BlockImage<N> op = image;            \
    apply_image(op, src, dst);                            \
  }
#define VOD_GMUROW_IMAGE(name, image) VOD_IMAGE_WRAPPER(gmurow, 9, name, image)
#define VOD_GALROW_IMAGE(name, image) VOD_IMAGE_WRAPPER(galrow, 27, name, image)

// Symmetrisation of one, two or three blocks: rule i applied to block i.
#define VOD_RULE(N, r, b)                       \
  {                                             \
    static constexpr BlockRule<N> rule_of = r;  \
    apply_rule(rule_of, b);                     \
  }
#define VOD_SYMM1(family, N, type, a1, r1) \
  void family##_##type##_symm(double* b1) { VOD_RULE(N, r1, b1) }
// The braces in VOD_RULE give each rule its own scope, which lets rule_of be defined twice in one
// function. The wrapper receives blocks, not atom numbers, so the caller must pass them in the
// order of the row's rules; for c6h6 that is atom 1, then atom 7.
#define VOD_SYMM2(family, N, type, a1, r1, a2, r2) \
  void family##_##type##_symm(double* b1, double* b2) { VOD_RULE(N, r1, b1) VOD_RULE(N, r2, b2) }
#define VOD_SYMM3(family, N, type, a1, r1, a2, r2, a3, r3)           \
  void family##_##type##_symm(double* b1, double* b2, double* b3) {  \
    VOD_RULE(N, r1, b1) VOD_RULE(N, r2, b2) VOD_RULE(N, r3, b3)      \
  }
#define VOD_GMUROW_SYMM1(...) VOD_SYMM1(gmurow, 9, __VA_ARGS__)
#define VOD_GMUROW_SYMM2(...) VOD_SYMM2(gmurow, 9, __VA_ARGS__)
#define VOD_GMUROW_SYMM3(...) VOD_SYMM3(gmurow, 9, __VA_ARGS__)
#define VOD_GALROW_SYMM1(...) VOD_SYMM1(galrow, 27, __VA_ARGS__)
#define VOD_GALROW_SYMM2(...) VOD_SYMM2(galrow, 27, __VA_ARGS__)
#define VOD_GALROW_SYMM3(...) VOD_SYMM3(galrow, 27, __VA_ARGS__)

extern "C" {

void rotatemu(const double* R,    // in (3,3), column-major
              const double* src,  // in (3,3)
              double* dst) {      // out (3,3) = R src R^T
  rotate_mu(R, src, dst);
}

void rotateal(const double* R,    // in (3,3), column-major
              const double* src,  // in (27)
              double* dst) {      // out (27)
  rotate_al(R, src, dst);
}

// The lists expand inside extern "C" so that the generated functions get C linkage under their
// pasted names.
VOD_GMUROW_IMAGES(VOD_GMUROW_IMAGE)
VOD_GALROW_IMAGES(VOD_GALROW_IMAGE)
VOD_GMUROW_SYMMETRISATIONS(VOD_GMUROW_SYMM1, VOD_GMUROW_SYMM2, VOD_GMUROW_SYMM3)
VOD_GALROW_SYMMETRISATIONS(VOD_GALROW_SYMM1, VOD_GALROW_SYMM2, VOD_GALROW_SYMM3)

}  // extern "C"
