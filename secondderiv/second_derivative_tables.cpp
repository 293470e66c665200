// Second nucleus derivatives of the attraction coefficient tables: the second
// C-derivative of integrals/attraction_tables.hpp under its own names.
#include "integrals/attraction_tables.hpp"
#include "secondderiv/second_derivative_primitives.hpp"

namespace secondderiv {

double dddcdcgiru(int32_t i, int32_t r, int32_t u, int32_t l1, int32_t l2, double PA, double PB, double p, double PC) {
  return integrals::direction_term<2>(i, r, u, l1, l2, PA, PB, p, PC);
}

void makedddcdcgitb(int32_t l1, int32_t l2, double PA, double PB, double p, double PC, double* d2G) {
  integrals::direction_table<2>(l1, l2, PA, PB, p, PC, d2G);
}

void makedddcdcgggnutb(const int32_t* lmnA, const int32_t* lmnB, const double* PA, const double* PB, double p,
                       const double* PC, double* G2) {
  integrals::product_table<2>(lmnA, lmnB, PA, PB, p, PC, G2);
}

}  // namespace secondderiv
