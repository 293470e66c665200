/*
 * Assembles the polarizability derivative of one atom from its nuclear response and the molecule's
 * field response. For each orbital set, mixed_response forms the MO products, transforms them to
 * the AO basis and adds them to M1 or M2. Only when all sets are in does polarizability_derivative
 * pair these with the other arrays, through a table of pointers indexed by RamanArray, and sum the
 * trace terms into galrow. The intermediates are local buffers, so no state is kept between calls.
 */
#include "secondderiv/raman_polarizability.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "foundation/units.hpp"
#include "secondderiv/raman_products.hpp"
#include "secondderiv/raman_terms.hpp"

namespace secondderiv {
namespace {

using Buffer = std::vector<double>;

// dst(k,:,:,block) += src over `blocks` consecutive (3,n,n) blocks, the
// destination blocks `stride` blocks apart.
void add_blocks(const Buffer& src, int64_t block, int64_t blocks, int64_t stride, double* dst) {
  // The stride skips the blocks of the other spin: with two sets and dst already shifted to spin
  // 2, source block 1 lands in overall block 1 + 1*2 = 3.
  for (int64_t b = 0; b < blocks; ++b)
    for (int64_t e = 0; e < block; ++e) dst[b * stride * block + e] += src[b * block + e];
}

// M1 and M2 of one orbital set, added into the spin-s blocks.
void mixed_response(const CphfSystem& sys, const RamanFieldInputs& field, int32_t nsets, const NuclearAmplitudes& o,
                    CArr3 dsmat, double* M1, double* M2) {
  const int64_t n = sys.corb.extent(1), nn = n * n, v = o.nvir, oc = o.nocc, block = 3 * nn;
  const CArr3 UF(o.s == 1 ? field.mokppa : field.mokppb, v, oc, 3);

  Buffer soo(3 * oc * oc), e(3 * nn);
  gradn2oc(sys.corb, o.s, dsmat, o.nocc, Arr3(soo.data(), 3, oc, oc));
  // Drops the spin axis, since the products expect (n,n,3). For s = 2 and c = 3 the source block
  // is 1 + 2*2 = 5, the last of six.
  for (int32_t c = 1; c <= 3; ++c)  // epq (n,n,2,3): the spin-s block of direction c
    std::copy_n(field.epq + nn * ((o.s - 1) + 2 * (c - 1)), nn, e.data() + nn * (c - 1));
  const CArr3 Soo(soo.data(), 3, oc, oc), E(e.data(), n, n, 3);

  // The factor 9 is 3 displacement times 3 field directions; 27 adds the second field direction.
  Buffer vv1(9 * v * v), vo1(9 * v * oc), vv2(27 * v * v), vo2(27 * v * oc), vv3(vv2.size());
  make_mokpua(o.nvir, o.nocc, UF, o.U, Arr4(vv1.data(), 3, v, v, 3));
  make_mokpgn(o.nvir, o.nocc, UF, Soo, Arr4(vo1.data(), 3, v, oc, 3));
  make_moejkpua(o.nvir, o.nocc, UF, E, o.U, Arr5(vv2.data(), 3, v, v, 3, 3));
  make_moejkpgn(o.nvir, o.nocc, UF, E, Soo, Arr5(vo2.data(), 3, v, oc, 3, 3));
  make_moerkpkp(o.nvir, o.nocc, UF, o.eqp, Arr5(vv3.data(), 3, v, v, 3, 3));

  Buffer ao1(3 * block), ao2(9 * block);
  mokpua2ao(sys.corb, o.s, o.nvir, o.nocc, CArr4(vv1.data(), 3, v, v, 3), Arr4(ao1.data(), 3, n, n, 3));
  // The offset picks the spin block, so o.s must not exceed nsets. The image has to be added
  // before the next transform reuses ao1; the same holds for ao2 below.
  add_blocks(ao1, block, 3, nsets, M1 + block * (o.s - 1));
  mokpgn2ao(sys.corb, o.s, o.nvir, o.nocc, CArr4(vo1.data(), 3, v, oc, 3), Arr4(ao1.data(), 3, n, n, 3));
  add_blocks(ao1, block, 3, nsets, M1 + block * (o.s - 1));
  const Arr5 ao(ao2.data(), 3, n, n, 3, 3);
  moejkpua2ao(sys.corb, o.s, o.nvir, o.nocc, CArr5(vv2.data(), 3, v, v, 3, 3), ao);
  add_blocks(ao2, block, 9, nsets, M2 + block * (o.s - 1));
  moejkpgn2ao(sys.corb, o.s, o.nvir, o.nocc, CArr5(vo2.data(), 3, v, oc, 3, 3), ao);
  add_blocks(ao2, block, 9, nsets, M2 + block * (o.s - 1));
  moerkpkp2ao(sys.corb, o.s, o.nvir, o.nocc, CArr5(vv3.data(), 3, v, v, 3, 3), ao);
  add_blocks(ao2, block, 9, nsets, M2 + block * (o.s - 1));
}

}  // namespace

void polarizability_derivative(const CphfSystem& sys, const RamanFieldInputs& field, int32_t nsets,
                               const NuclearAmplitudes* sets, const AtomDerivatives& d, Arr3 galrow) {
  const int64_t n = sys.corb.extent(1), block = 3 * n * n;
  // m1 and m2 must start at zero because every set and product is added into them.
  Buffer m1(3 * nsets * block, 0.0), m2(9 * nsets * block, 0.0), hk(block);
  for (int32_t t = 0; t < nsets; ++t) mixed_response(sys, field, nsets, sets[t], d.dsmat, m1.data(), m2.data());
  for (int64_t e = 0; e < block; ++e) hk[e] = d.dtmat.data()[e] + d.dvmat.data()[e];

  // Every array by name with its stored spin count (the field arrays and the
  // reference state always hold two spins, M1 and M2 one per orbital set).
  std::array<const double*, kRamanArrays> at{};
  std::array<int32_t, kRamanArrays> spins{};
  spins.fill(2);
  auto put = [&](RamanArray r, const double* p) { at[static_cast<int>(r)] = p; };
  put(RamanArray::pe, field.pe);
  put(RamanArray::pee, field.pee);
  put(RamanArray::wee, field.wee);
  put(RamanArray::gpe, field.gpe);
  put(RamanArray::gpee, field.gpee);
  put(RamanArray::dgpe, field.dgpe);
  put(RamanArray::dgpee, field.dgpee);
  put(RamanArray::rho, sys.rho.data());
  put(RamanArray::gdmtr, d.gdmtr.data());
  put(RamanArray::dgmat, d.dgmat.data());
  put(RamanArray::dmmat, d.dmmat.data());
  // The table only borrows pointers, so hk, m1 and m2 must stay alive and unresized until the loop
  // over terms ends.
  put(RamanArray::hk, hk.data());
  put(RamanArray::dsmat, d.dsmat.data());
  put(RamanArray::dipint, sys.dipint.data());
  put(RamanArray::S, sys.S.data());
  put(RamanArray::M1, m1.data());
  put(RamanArray::M2, m2.data());
  // Must follow the fill with 2: for a closed shell these two arrays hold one spin block, not two.
  spins[static_cast<int>(RamanArray::M1)] = spins[static_cast<int>(RamanArray::M2)] = nsets;

  const double weight = nsets == 2 ? 1.0 : 2.0;
  std::fill_n(galrow.data(), 27, 0.0);
  double term[27];
  // term is never initialised here, so ramanact has to set all 27 elements rather than add to
  // them.
  for (int32_t t = 1; t <= kRamanTerms; ++t) {
    const int a = static_cast<int>(raman_operand_a(t)), b = static_cast<int>(raman_operand_b(t));
    ramanact(t, n, nsets, weight, at[a], spins[a], at[b], spins[b], Arr3(term, 3, 3, 3));
    for (int e = 0; e < 27; ++e) galrow.data()[e] += term[e];
  }
  // Scaling once after the sum is enough because every term carries the same factor.
  for (int e = 0; e < 27; ++e) galrow.data()[e] *= foundation::kCoulomb;
}

}  // namespace secondderiv
