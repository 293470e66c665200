// Nucleus derivatives of the attraction coefficient tables: the first
// C-derivative of integrals/attraction_tables.hpp under its own names.
#include "gradient/derivative_primitives.hpp"
#include "integrals/attraction_tables.hpp"

namespace gradient {

double ddcgiru(int32_t i, int32_t r, int32_t u, int32_t l1, int32_t l2, double PA, double PB, double p, double PC) {
  return integrals::direction_term<1>(i, r, u, l1, l2, PA, PB, p, PC);
}

void makeddcgitb(int32_t l1, int32_t l2, double PA, double PB, double p, double PC, double* dG) {
  integrals::direction_table<1>(l1, l2, PA, PB, p, PC, dG);
}

void makeddcgggnutb(const int32_t* lmnA, const int32_t* lmnB, const double* PA, const double* PB, double p,
                    const double* PC, double* dG) {
  integrals::product_table<1>(lmnA, lmnB, PA, PB, p, PC, dG);
}

}  // namespace gradient
