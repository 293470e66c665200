// The generic Hessian plan of a molecule, in three steps that the catalogue
// drivers reuse one by one:
//   1. the dgmat store (3,n,n,2,N): the derivative two-electron matrices of
//      the reference density of every atom, ghosts included, built once;
//   2. the row blocks hrow (3,3N,N), gmurow (9,N), galrow (27,N) of every atom
//      in ascending order;
//   3. the assembly into hess (3N,3N) eV/angstrom^2, dmu (3N,3) e and dalpha
//      (3N,9) angstrom^2.
// The generic drivers use the half row blocks and mirror their upper block
// triangle; for a molecule type of the catalogue (given by its dispatcher)
// the catalogue engine takes over after step 1.  Serial here; the thread
// teams open inside the callees.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "vibration/hessian_row_block.hpp"

namespace vibration {

struct CatalogueType;

// The atoms whose rows a Hessian needs, in order: every atom with a nucleus,
// or the type's unique atoms with a nucleus when a type is given.
std::vector<int32_t> row_atoms(const HessianMolecule& m, const CatalogueType* type);

// Step 1: store (3,n,n,2,N), overwritten.
void build_dgmat_store(const HessianMolecule& m, double xfrac, foundation::View<double, 5> store);
// Step 2: block a of hrow(3,3N,N), gmurow(9,N), galrow(27,N) for a = 1..N;
// `shared` as for scndemol.
void hessian_row_blocks(const HessianMolecule& m, RowMethod method, DgmatStore store, const DensityRoute& route,
                        Columns cols, foundation::Arr3 hrow, foundation::Mat gmurow, foundation::Mat galrow,
                        const SharedTerms& shared = {});
// Step 3 of the generic drivers: hrow2hess_half, rowgradmu, rowgradal.
void assemble_half(foundation::CArr3 hrow, foundation::CMat gmurow, foundation::CMat galrow,
                   const HessianOutputs& out);

// The three steps with the row blocks of `method` and the given density route
// (the stored-integral or the integral-direct one of that method); with a
// catalogue type, step 1 and then the catalogue engine with the complete row
// blocks of the type's unique atoms.  The G'' blocks of all the row atoms
// come from one quartet loop before the row blocks, and the derivative
// one-electron matrices of every atom are made once where they fit in 1 GB.
void generic_hessian(const HessianMolecule& m, RowMethod method, const DensityRoute& route,
                     const HessianOutputs& out, const CatalogueType* type = nullptr);
inline void hf_hessian(const HessianMolecule& m, const DensityRoute& route, const HessianOutputs& out,
                       const CatalogueType* type = nullptr) {
  generic_hessian(m, kHartreeFock, route, out, type);
}

// The density derivatives of several atoms at once: outs[a] of atoms[a], each
// atom's dgmat block in the store.
using DensityBatch =
    std::function<void(std::span<const int32_t> atoms, DgmatStore store, std::span<const DensityDerivatives> outs)>;
// As above with the density derivatives from a batch: the atoms whose row
// blocks are needed (every charged atom, or the type's charged unique atoms)
// go to it in ascending groups sized so that their working arrays stay
// bounded, each group just before its first row block.
void generic_hessian(const HessianMolecule& m, RowMethod method, const DensityBatch& batch,
                     const HessianOutputs& out, const CatalogueType* type = nullptr);
inline void hf_hessian(const HessianMolecule& m, const DensityBatch& batch, const HessianOutputs& out,
                       const CatalogueType* type = nullptr) {
  generic_hessian(m, kHartreeFock, batch, out, type);
}

// The Hessian entries send the Hartree-Fock family ("HF", "MP2", "RPA",
// "TDA", 10 characters, compared exactly) to the Hartree-Fock drivers and
// every other name, as a functional, to the Kohn-Sham drivers.
bool hartree_fock_family(std::string_view theory);

}  // namespace vibration
