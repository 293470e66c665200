// Products of the field and nuclear response amplitudes behind the
// polarizability derivative, and their images in the AO basis.  One spin per
// call: occupied orbitals 1..o, virtual a = orbital o+a; k = displacement
// direction (first index), c, i, j = field directions.
//
//   UF (v,o,3)  field amplitudes, element (a,p,c)
//   UR (3,v,o)  nuclear amplitudes, element (k,a,p)
//   Soo (3,o,o) occupied block of the MO overlap derivative
//   E (n,n,3)   MO field response matrices (occupied block read)
//   eqp (3,n,n) Fm - (e_p + e_q) Sm / 2 over all orbitals
//
//   mokpua(k,a,b,c)     = sum_p UF(a,p,c) UR(k,b,p) + UF(b,p,c) UR(k,a,p)
//   mokpgn(k,a,m,c)     = -1/2 sum_p UF(a,p,c) Soo(k,m,p)
//   moejkpua(k,a,b,i,j) = sum_pq UF(a,p,i) E_j(p,q) UR(k,b,q) + UR(k,a,q) E_j(q,p) UF(b,p,i)  + (i<->j)
//   moejkpgn(k,a,m,i,j) = -1/2 sum_pq [UF(a,p,i) E_j(p,q) + UF(a,p,j) E_i(p,q)] Soo(k,m,q)
//   moerkpkp(k,a,b,i,j) = sum_pq eqp(k,p,q) [UF(a,p,i) UF(b,q,j) + UF(a,p,j) UF(b,q,i)]
//
// Transforms to AO: virtual-virtual blocks C_v X C_v^T, virtual-occupied
// blocks T + T^T with T = C_v X C_o^T, per field direction or pair (the pair
// arrays are symmetric in (i,j); (j,i) is a copy of (i,j)).
#pragma once

#include <cstdint>

#include "secondderiv/nuclear_cphf_blocks.hpp"

namespace secondderiv {

using Arr5 = foundation::View<double, 5>;
using CArr5 = foundation::View<const double, 5>;

void make_mokpua(int32_t nvir, int32_t nocc, CArr3 UF, CArr3 UR, Arr4 out);              // (3,v,v,3)
void make_mokpgn(int32_t nvir, int32_t nocc, CArr3 UF, CArr3 Soo, Arr4 out);             // (3,v,o,3)
void make_moejkpua(int32_t nvir, int32_t nocc, CArr3 UF, CArr3 E, CArr3 UR, Arr5 out);   // (3,v,v,3,3)
void make_moejkpgn(int32_t nvir, int32_t nocc, CArr3 UF, CArr3 E, CArr3 Soo, Arr5 out);  // (3,v,o,3,3)
void make_moerkpkp(int32_t nvir, int32_t nocc, CArr3 UF, CArr3 eqp, Arr5 out);           // (3,v,v,3,3)

// corb (n,n,2); out (3,n,n,3) or (3,n,n,3,3).
void mokpua2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr4 X, Arr4 out);
void mokpgn2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr4 X, Arr4 out);
void moejkpua2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr5 X, Arr5 out);
void moerkpkp2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr5 X, Arr5 out);
void moejkpgn2ao(CArr3 corb, int32_t s, int32_t nvir, int32_t nocc, CArr5 X, Arr5 out);

}  // namespace secondderiv
