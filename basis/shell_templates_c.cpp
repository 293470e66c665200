// Exported shell templates: one shell's slot arrays, lmsh(2,7), ncart(7),
// lmncart(3,3,7), cfcart(3,7).
#include "basis/shell_templates.h"

#include "basis/shell_templates.hpp"

namespace {

// Gives the caller's bare pointers their fixed shapes. All seven slots are written for every
// template, so even a one-slot call needs room for 14, 7, 63 and 21 elements, in argument order.
void apply(basis::Template t, int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  basis::apply_template(t, foundation::IMat(lmsh, 2, 7), foundation::IVec(ncart, 7),
                        foundation::IArr3(lmncart, 3, 3, 7), foundation::Mat(cfcart, 3, 7));
}

}  // namespace

using basis::Template;

void lmlmn_sonly(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  apply(Template::sonly, lmsh, ncart, lmncart, cfcart);
}
void lmlmn_ponly(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  apply(Template::ponly, lmsh, ncart, lmncart, cfcart);
}
// The s function takes slot 1, which moves y, z, x to slots 2 to 4.
void lmlmn_sandp(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  apply(Template::sandp, lmsh, ncart, lmncart, cfcart);
}
// Fills six slots; a caller that wants five d functions leaves out the last.
void lmlmn_donly(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  apply(Template::donly, lmsh, ncart, lmncart, cfcart);
}
void lmlmn_fonly(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  apply(Template::fonly, lmsh, ncart, lmncart, cfcart);
}
// Slots 1 and 2 both get label (0, 0) and the constant 1; slots 3 to 7 become zero.
void lmlmn_ss(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  apply(Template::ss, lmsh, ncart, lmncart, cfcart);
}
void lmlmn_sss(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  apply(Template::sss, lmsh, ncart, lmncart, cfcart);
}
void lmlmn_ssss(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  apply(Template::ssss, lmsh, ncart, lmncart, cfcart);
}
void lmlmn_sssss(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  apply(Template::sssss, lmsh, ncart, lmncart, cfcart);
}
// Slots 4 to 6 repeat the y, z, x of slots 1 to 3, and slot 7 becomes zero.
void lmlmn_pp(int32_t* lmsh, int32_t* ncart, int32_t* lmncart, double* cfcart) {
  apply(Template::pp, lmsh, ncart, lmncart, cfcart);
}
