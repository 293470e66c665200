/*
 * Turns a molecule into the integral data the response tests share. The constructor works in a
 * fixed order: the one-electron step fills the overlap flags, the flags decide which shell and
 * function pairs are kept, and the kept counts size the packed two-electron array. On request it
 * also fills a dense tensor by a separate route through single shell quartets. stored() and
 * packed() wrap the same arrays for the two kinds of consumer without recomputing anything. The
 * reference molecules go through a full SCF run once and are then handed out by reference.
 */
#include "tests/response/integral_system.hpp"

#include "foundation/index_maps.hpp"
#include "integrals/one_electron_matrices.hpp"
#include "integrals/pair_lists.hpp"
#include "integrals/quartet_block.hpp"
#include "integrals/stored_integrals.hpp"
#include "scf/density_update.hpp"
#include "support/scratch_path.hpp"
#include "tests/scf/molecule_harness.hpp"

namespace response_test {

using foundation::CIMat;
using foundation::CIVec;

IntegralSystem::IntegralSystem(fixture::Molecule mol, double ovlpcut, bool with_tensor) : m(std::move(mol)) {
  n = m.nbas;
  const int64_t nn = int64_t{n} * n, ns = m.nshell, np = shell_pairs(), nbp = int64_t{n} * (n + 1) / 2;
  // One entry per ordered shell pair, so both (a,b) and (b,a) have a slot. The value 1 marks a
  // pair that survives the overlap cut-off.
  flag.assign(ns * ns, 0);
  S.assign(nn, 0.0);
  T = Vne = S;
  dipint.assign(3 * nn, 0.0);
  integrals::calcmtrx(m.natom, m.charges(), m.coords(), n, m.view(), ovlpcut, foundation::IMat(flag.data(), ns, ns),
                      foundation::Mat(S.data(), n, n), foundation::Mat(T.data(), n, n),
                      foundation::Mat(Vne.data(), n, n), foundation::Arr3(dipint.data(), n, n, 3));
  // The number of survivors is not known yet, so the lists get room for the case where no pair is
  // dropped.
  shpairlist.assign(np, 0);
  shpairmap.assign(np, 0);
  bapairlist.assign(nbp, 0);
  bapairmap.assign(nbp, 0);
  integrals::remove_sh_pair(m.nshell, CIMat(m.tu.data(), 2, np), CIMat(flag.data(), ns, ns), NofShPair,
                            foundation::IVec(shpairlist.data(), np), foundation::IVec(shpairmap.data(), np));
  integrals::remove_ba_pair(m.nshell, CIVec(m.shells.shltyp.data(), ns), CIMat(flag.data(), ns, ns), NofPair,
                            foundation::IVec(bapairlist.data(), nbp), foundation::IVec(bapairmap.data(), nbp));
  // The packed array needs room for each unordered pair of kept pairs once, about half a square.
  // With NofPair = 5 it has 3 columns and 15 slots, exactly 5*6/2; with NofPair = 4 it has 3
  // columns and 12 slots for 10 values.
  const int64_t cols = NofPair / 2 + 1;
  Vint.assign(int64_t{NofPair} * cols, 0.0);
  const integrals::KeptPairs kept{NofShPair, CIVec(shpairlist.data(), np), CIMat(m.tu.data(), 2, np),
                                  NofPair,   CIVec(bapairmap.data(), nbp), CIMat(m.pq2i.data(), n, n)};
  integrals::calcvint(m.coords(), m.view(), kept, foundation::Mat(Vint.data(), NofPair, cols));
  // Without the tensor, full stays empty, so g() must not be called on such a system.
  if (!with_tensor) return;

  // The zero fill matters: quartets skipped below are never written and have to read as zero.
  full.assign(nn * nn, 0.0);
  // Each index has a fixed stride of 7, the largest number of functions in a shell, however small
  // the shells of the quartet are.
  std::vector<double> block(7 * 7 * 7 * 7);
  integrals::QuartetScratch scratch;
  const auto kept_pair = [&](int32_t a, int32_t b) { return flag[(a - 1) + ns * (b - 1)] == 1; };
  const auto fn = [&](int32_t slot, int32_t sh) { return m.tp2pp[(slot - 1) + 7 * (sh - 1)]; };
  const auto nf = [&](int32_t sh) { return m.shells.shltyp[sh - 1]; };
  // Every ordered quartet is computed, with no use of permutation symmetry, so the tensor does not
  // depend on the pair packing it is compared with.
  for (int32_t P = 1; P <= ns; ++P)
    for (int32_t Q = 1; Q <= ns; ++Q)
      for (int32_t R = 1; R <= ns; ++R)
        for (int32_t Sh = 1; Sh <= ns; ++Sh) {
          if (!kept_pair(P, Q) || !kept_pair(R, Sh)) continue;
          integrals::calcvint_sub(m.coords(), m.view(), P, Q, R, Sh, block.data(), scratch);
          for (int32_t l = 1; l <= nf(Sh); ++l)
            for (int32_t k = 1; k <= nf(R); ++k)
              for (int32_t j = 1; j <= nf(Q); ++j)
                for (int32_t i = 1; i <= nf(P); ++i) {
                  const int64_t p = fn(i, P), q = fn(j, Q), r = fn(k, R), s = fn(l, Sh);
                  // Both sides are column-major with 1-based indices. For n = 7, element (1,2,1,1)
                  // lands at offset 7 of full; in block, j = 2 also starts at offset 7, even if
                  // the first shell has a single function.
                  full[(p - 1) + n * ((q - 1) + n * ((r - 1) + int64_t{n} * (s - 1)))] =
                      block[(i - 1) + 7 * ((j - 1) + 7 * ((k - 1) + 7 * (l - 1)))];
                }
        }
}

// The result points into this object's vectors, so the system must outlive it and the vectors must
// not be resized meanwhile. The column count has to repeat the constructor's formula.
scf::StoredIntegrals IntegralSystem::stored() const {
  const int64_t np = shell_pairs();
  const scf::ShellPairs pairs{n,
                              m.nshell,
                              CIVec(m.shells.shltyp.data(), m.nshell),
                              NofShPair,
                              CIVec(shpairlist.data(), np),
                              CIMat(m.tu.data(), 2, np),
                              CIMat(m.tp2pp.data(), 7, m.nshell),
                              CIMat(m.pq2i.data(), n, n)};
  return {pairs, NofPair, CIVec(bapairmap.data(), int64_t{n} * (n + 1) / 2),
          foundation::CMat(Vint.data(), NofPair, NofPair / 2 + 1)};
}

response::PackedIntegrals IntegralSystem::packed() const {
  return {n, NofPair, CIVec(bapairmap.data(), int64_t{n} * (n + 1) / 2), CIMat(m.pq2i.data(), n, n),
          foundation::CMat(Vint.data(), NofPair, NofPair / 2 + 1)};
}

IntegralSystem water(const char* basname, double ovlpcut, bool with_tensor) {
  return IntegralSystem(fixture::water(basname), ovlpcut, with_tensor);
}

namespace {

// Hartree-Fock SCF as the program runs it, then the orbitals of both spins.
HartreeFock converge(const std::vector<int32_t>& Z, const std::vector<double>& xyz, const char* basname,
                     const char* tag) {
  scf_test::Molecule mol(Z, xyz, basname, "HF");
  // The tag goes into the file names so that the reference molecules do not write over each
  // other's output.
  mol.run(testing_support::scratch_path(std::string("response_") + tag + ".log"),
          testing_support::scratch_path(std::string("response_") + tag + ".txt"), 10.0);
  // The huge cut-off keeps every pair, and the dense tensor is left out.
  HartreeFock hf{IntegralSystem(fixture::build(basname, Z, xyz), 1.0e20, false), {}, {}};
  const int64_t n = mol.nbas;
  hf.eorb.assign(2 * n, 0.0);
  hf.corb.assign(2 * n * n, 0.0);
  // The run above must come first, because these matrices are read from its final state. They
  // belong to the local mol, so the orbitals and energies are written into hf's own vectors.
  const scf::FockParts fock{foundation::CMat(mol.S.data(), n, n),
                            foundation::CMat(mol.T.data(), n, n),
                            foundation::CMat(mol.Vne.data(), n, n),
                            foundation::CArr3(mol.gamma.data(), n, n, 2),
                            mol.north,
                            foundation::CMat(mol.X.data(), n, n)};
  scf::splevel(fock, foundation::Mat(hf.eorb.data(), n, 2), foundation::Arr3(hf.corb.data(), n, n, 2));
  return hf;
}

}  // namespace

const HartreeFock& water_hf() {
  // The SCF runs on the first call and the result is reused for the rest of the process.
  // Coordinates are three per atom, in the order of the charges.
  static const HartreeFock hf =
      converge({8, 1, 1}, {0.0, 0.0, 0.1173, 0.0, 0.7572, -0.4692, 0.0, -0.7572, -0.4692}, "6-31GxC", "water");
  return hf;
}

const HartreeFock& stretched_h2_hf() {
  static const HartreeFock hf = converge({1, 1}, {0.0, 0.0, 0.0, 0.0, 0.0, 4.0}, "6-31G", "h2");
  return hf;
}

const HartreeFock& beryllium_hf() {
  static const HartreeFock hf = converge({4}, {0.0, 0.0, 0.0}, "6-31Gx", "be");
  return hf;
}

}  // namespace response_test
