/*
 * Constant tables describe how the blocks of a few unique atoms are spread over a whole molecule,
 * and a small lookup finds the right table. A molecule name is matched in kNames, which yields a
 * MolType, and that value indexes kTypes, whose entry points to the step lists above it. Each list
 * must be run from front to back, because some steps read a block that an earlier step wrote.
 * Atoms are numbered from 1. In every type the unique atoms and the step targets together cover
 * each atom once, for example 2 + 10 = 12 for c6h6.
 */
#include "vibration/catalogue_types.hpp"

#include "foundation/fixed_text.hpp"
#include "vibration/catalogue_images.h"

namespace vibration {

namespace {

// Stores the address of the operation, so hrow_operation has to be usable in constant expressions
// and refer to an object with static storage; otherwise the constexpr step lists below would not
// compile.
constexpr const HrowOperation* op(HrowOp o) { return &hrow_operation(o); }

// h2
constexpr int32_t k_h2_unique[] = {1};
// The only type without a dipole list: its kTypes entry leaves mu empty and sets zero_dmu instead.
constexpr HrowStep k_h2_hrow[] = {{2, op(HrowOp::h2_1to2), 1}};
constexpr BlockStep k_h2_al[] = {{2, galrow_h2_1to2, 1}};
// h3pl
constexpr int32_t k_h3pl_unique[] = {1};
// Both targets are made directly from atom 1, so these steps do not depend on each other.
constexpr HrowStep k_h3pl_hrow[] = {{2, op(HrowOp::h3pl_1to2), 1}, {3, op(HrowOp::h3pl_1to3), 1}};
constexpr BlockStep k_h3pl_mu[] = {{2, gmurow_h3pl_1to2, 1}, {3, gmurow_h3pl_1to3, 1}};
constexpr BlockStep k_h3pl_al[] = {{2, galrow_h3pl_1to2, 1}, {3, galrow_h3pl_1to3, 1}};
// h2o
constexpr int32_t k_h2o_unique[] = {1, 2};
// Atoms 1 and 2 are both unique and need no step; only atom 3 is an image, taken from atom 2.
constexpr HrowStep k_h2o_hrow[] = {{3, op(HrowOp::h2o_2to3), 2}};
constexpr BlockStep k_h2o_mu[] = {{3, gmurow_h2o_2to3, 2}};
constexpr BlockStep k_h2o_al[] = {{3, galrow_h2o_2to3, 2}};
// co2
constexpr int32_t k_co2_unique[] = {1, 2};
constexpr HrowStep k_co2_hrow[] = {{3, op(HrowOp::co2_2to3), 2}};
constexpr BlockStep k_co2_mu[] = {{3, gmurow_co2_2to3, 2}};
constexpr BlockStep k_co2_al[] = {{3, galrow_co2_2to3, 2}};
// nh3
constexpr int32_t k_nh3_unique[] = {1, 2};
constexpr HrowStep k_nh3_hrow[] = {{3, op(HrowOp::nh3_2to3), 2}, {4, op(HrowOp::nh3_2to4), 2}};
constexpr BlockStep k_nh3_mu[] = {{3, gmurow_nh3_2to3, 2}, {4, gmurow_nh3_2to4, 2}};
constexpr BlockStep k_nh3_al[] = {{3, galrow_nh3_2to3, 2}, {4, galrow_nh3_2to4, 2}};
// ch4
constexpr int32_t k_ch4_unique[] = {1, 2};
// Order matters here. Atom 4 is made from atom 3 by reusing the 2to5 operation, so the step that
// fills atom 3 must come first. The path to atom 4 is 2 to 3 to 4, while atom 5 comes straight
// from atom 2.
constexpr HrowStep k_ch4_hrow[] = {
    {5, op(HrowOp::ch4_2to5), 2}, {3, op(HrowOp::ch4_2to3), 2}, {4, op(HrowOp::ch4_2to5), 3}};
// Unlike the Hessian steps, each target has its own image from atom 2, so no step waits for
// another.
constexpr BlockStep k_ch4_mu[] = {{3, gmurow_ch4_2to3, 2}, {4, gmurow_ch4_2to4, 2}, {5, gmurow_ch4_2to5, 2}};
constexpr BlockStep k_ch4_al[] = {{3, galrow_ch4_2to3, 2}, {4, galrow_ch4_2to4, 2}, {5, galrow_ch4_2to5, 2}};
// c2h2
constexpr int32_t k_c2h2_unique[] = {1, 3};
// One operation serves both pairs: the one that takes atom 1 to atom 2 also takes atom 3 to atom
// 4. The number in an operation's name is therefore not always the source or target of the step;
// the step's own fields decide.
constexpr HrowStep k_c2h2_hrow[] = {{2, op(HrowOp::c2h2_1to2), 1}, {4, op(HrowOp::c2h2_1to2), 3}};
constexpr BlockStep k_c2h2_mu[] = {{2, gmurow_c2h2_1to2, 1}, {4, gmurow_c2h2_1to2, 3}};
constexpr BlockStep k_c2h2_al[] = {{2, galrow_c2h2_1to2, 1}, {4, galrow_c2h2_1to2, 3}};
// c2h4
constexpr int32_t k_c2h4_unique[] = {1, 3};
// Atom 6 is reached in two stages: 3to4 fills atom 4 from atom 3, then 1to2 carries atom 4 to atom
// 6. The atom 4 step must stay ahead of the atom 6 step. The same 1to2 operation also carries atom
// 3 to atom 5.
constexpr HrowStep k_c2h4_hrow[] = {{2, op(HrowOp::c2h4_1to2), 1},
                                    {4, op(HrowOp::c2h4_3to4), 3},
                                    {5, op(HrowOp::c2h4_1to2), 3},
                                    {6, op(HrowOp::c2h4_1to2), 4}};
// Atoms 4 and 6 use the same image of the same source, so they receive equal dipole blocks. The
// polarizability list cannot be copied from this one, as it has a separate 3to6 image for atom 6.
constexpr BlockStep k_c2h4_mu[] = {
    {2, gmurow_c2h4_1to2, 1}, {4, gmurow_c2h4_3to4, 3}, {5, gmurow_c2h4_3to5, 3}, {6, gmurow_c2h4_3to4, 3}};
constexpr BlockStep k_c2h4_al[] = {
    {2, galrow_c2h4_1to2, 1}, {4, galrow_c2h4_3to4, 3}, {5, galrow_c2h4_3to5, 3}, {6, galrow_c2h4_3to6, 3}};
// c3h6
constexpr int32_t k_c3h6_unique[] = {1, 4};
// Atom 7 links two groups of three. Atoms 5 and 6 come from unique atom 4, then 4to7 fills atom 7,
// and only after that can atoms 8 and 9 be made from it with the 1to2 and 1to3 operations.
constexpr HrowStep k_c3h6_hrow[] = {{2, op(HrowOp::c3h6_1to2), 1}, {3, op(HrowOp::c3h6_1to3), 1},
                                    {5, op(HrowOp::c3h6_1to2), 4}, {6, op(HrowOp::c3h6_1to3), 4},
                                    {7, op(HrowOp::c3h6_4to7), 4}, {8, op(HrowOp::c3h6_1to2), 7},
                                    {9, op(HrowOp::c3h6_1to3), 7}};
// The same chain through atom 7 as in the Hessian list, so the order is binding here too. This
// type is the only one whose dipole and polarizability steps read an earlier target; in the other
// types every block step starts from a unique atom.
constexpr BlockStep k_c3h6_mu[] = {{2, gmurow_c3h6_1to2, 1}, {3, gmurow_c3h6_1to3, 1}, {5, gmurow_c3h6_1to2, 4},
                                   {6, gmurow_c3h6_1to3, 4}, {7, gmurow_c3h6_4to7, 4}, {8, gmurow_c3h6_1to2, 7},
                                   {9, gmurow_c3h6_1to3, 7}};
constexpr BlockStep k_c3h6_al[] = {{2, galrow_c3h6_1to2, 1}, {3, galrow_c3h6_1to3, 1}, {5, galrow_c3h6_1to2, 4},
                                   {6, galrow_c3h6_1to3, 4}, {7, galrow_c3h6_4to7, 4}, {8, galrow_c3h6_1to2, 7},
                                   {9, galrow_c3h6_1to3, 7}};
// c6h6
constexpr int32_t k_c6h6_unique[] = {1, 7};
// Five operations are used twice, once on atom 1 for atoms 2 to 6 and once on atom 7 for atoms 8
// to 12. A target in the second group is its counterpart in the first plus 6, for example 1to4
// gives atom 4 from atom 1 and atom 10 from atom 7.
constexpr HrowStep k_c6h6_hrow[] = {{2, op(HrowOp::c6h6_1to2), 1},  {3, op(HrowOp::c6h6_1to3), 1},
                                    {4, op(HrowOp::c6h6_1to4), 1},  {5, op(HrowOp::c6h6_1to5), 1},
                                    {6, op(HrowOp::c6h6_1to6), 1},  {8, op(HrowOp::c6h6_1to2), 7},
                                    {9, op(HrowOp::c6h6_1to3), 7},  {10, op(HrowOp::c6h6_1to4), 7},
                                    {11, op(HrowOp::c6h6_1to5), 7}, {12, op(HrowOp::c6h6_1to6), 7}};
constexpr BlockStep k_c6h6_mu[] = {{2, gmurow_c6h6_1to2, 1}, {3, gmurow_c6h6_1to3, 1},  {4, gmurow_c6h6_1to4, 1},
                                   {5, gmurow_c6h6_1to5, 1}, {6, gmurow_c6h6_1to6, 1},  {8, gmurow_c6h6_1to2, 7},
                                   {9, gmurow_c6h6_1to3, 7}, {10, gmurow_c6h6_1to4, 7}, {11, gmurow_c6h6_1to5, 7},
                                   {12, gmurow_c6h6_1to6, 7}};
constexpr BlockStep k_c6h6_al[] = {{2, galrow_c6h6_1to2, 1}, {3, galrow_c6h6_1to3, 1},  {4, galrow_c6h6_1to4, 1},
                                   {5, galrow_c6h6_1to5, 1}, {6, galrow_c6h6_1to6, 1},  {8, galrow_c6h6_1to2, 7},
                                   {9, galrow_c6h6_1to3, 7}, {10, galrow_c6h6_1to4, 7}, {11, galrow_c6h6_1to5, 7},
                                   {12, galrow_c6h6_1to6, 7}};
// b2h6
constexpr int32_t k_b2h6_unique[] = {1, 3, 5};
// Atom 8 is made from atom 6, so the atom 6 step must run first. Only two operations are needed:
// 3to4 also takes atom 5 to atom 6, and 1to2 also takes atom 5 to 7 and atom 6 to 8.
constexpr HrowStep k_b2h6_hrow[] = {{2, op(HrowOp::b2h6_1to2), 1},
                                    {4, op(HrowOp::b2h6_3to4), 3},
                                    {6, op(HrowOp::b2h6_3to4), 5},
                                    {7, op(HrowOp::b2h6_1to2), 5},
                                    {8, op(HrowOp::b2h6_1to2), 6}};
// All sources are unique atoms, so atom 8 does not wait for atom 6 as it does in the Hessian list.
// Atoms 6 and 8 share one image of atom 5 and get equal blocks.
constexpr BlockStep k_b2h6_mu[] = {{2, gmurow_b2h6_1to2, 1},
                                   {4, gmurow_b2h6_1to2, 3},
                                   {6, gmurow_b2h6_5to6, 5},
                                   {7, gmurow_b2h6_1to2, 5},
                                   {8, gmurow_b2h6_5to6, 5}};
// Here each target has its own image, including 5to6 and 5to8, which the dipole list merges into
// one.
constexpr BlockStep k_b2h6_al[] = {{2, galrow_b2h6_1to2, 1},
                                   {4, galrow_b2h6_3to4, 3},
                                   {6, galrow_b2h6_5to6, 5},
                                   {7, galrow_b2h6_5to7, 5},
                                   {8, galrow_b2h6_5to8, 5}};
// coh2
constexpr int32_t k_coh2_unique[] = {1, 2, 3};
constexpr HrowStep k_coh2_hrow[] = {{4, op(HrowOp::coh2_3to4), 3}};
constexpr BlockStep k_coh2_mu[] = {{4, gmurow_coh2_3to4, 3}};
constexpr BlockStep k_coh2_al[] = {{4, galrow_coh2_3to4, 3}};
// pf5
constexpr int32_t k_pf5_unique[] = {1, 2, 4};
// There are two independent groups: atom 3 follows atom 2, and atoms 5 and 6 follow atom 4. Atom 1
// is unique and has no images.
constexpr HrowStep k_pf5_hrow[] = {
    {3, op(HrowOp::pf5_2to3), 2}, {5, op(HrowOp::pf5_4to5), 4}, {6, op(HrowOp::pf5_4to6), 4}};
constexpr BlockStep k_pf5_mu[] = {{3, gmurow_pf5_2to3, 2}, {5, gmurow_pf5_4to5, 4}, {6, gmurow_pf5_4to6, 4}};
constexpr BlockStep k_pf5_al[] = {{3, galrow_pf5_2to3, 2}, {5, galrow_pf5_4to5, 4}, {6, galrow_pf5_4to6, 4}};
// sf6
constexpr int32_t k_sf6_unique[] = {1, 2};
constexpr HrowStep k_sf6_hrow[] = {{3, op(HrowOp::sf6_2to3), 2},
                                   {4, op(HrowOp::sf6_2to4), 2},
                                   {5, op(HrowOp::sf6_2to5), 2},
                                   {6, op(HrowOp::sf6_2to6), 2},
                                   {7, op(HrowOp::sf6_2to7), 2}};
// Three images fill five targets. Atoms 4 and 6 both take 2to4 and atoms 5 and 7 both take 2to5,
// so each of these pairs holds equal blocks. The Hessian and polarizability lists keep five
// separate images.
constexpr BlockStep k_sf6_mu[] = {{3, gmurow_sf6_2to3, 2},
                                  {4, gmurow_sf6_2to4, 2},
                                  {5, gmurow_sf6_2to5, 2},
                                  {6, gmurow_sf6_2to4, 2},
                                  {7, gmurow_sf6_2to5, 2}};
constexpr BlockStep k_sf6_al[] = {{3, galrow_sf6_2to3, 2},
                                  {4, galrow_sf6_2to4, 2},
                                  {5, galrow_sf6_2to5, 2},
                                  {6, galrow_sf6_2to6, 2},
                                  {7, galrow_sf6_2to7, 2}};
// h2o2
constexpr int32_t k_h2o2_unique[] = {1, 3};
constexpr HrowStep k_h2o2_hrow[] = {{2, op(HrowOp::h2o2_1to2), 1}, {4, op(HrowOp::h2o2_1to2), 3}};
constexpr BlockStep k_h2o2_mu[] = {{2, gmurow_h2o2_1to2, 1}, {4, gmurow_h2o2_1to2, 3}};
constexpr BlockStep k_h2o2_al[] = {{2, galrow_h2o2_1to2, 1}, {4, galrow_h2o2_1to2, 3}};
// The position of an entry is its MolType value, so entries must stay in the order of
// VOD_CATALOGUE_TYPES; a swap would compile and return the wrong molecule. Each lambda adapts a
// fixed-argument C routine to the common block-pointer form. Index i of b belongs to entry i of
// the atom list, not to atom i: for c6h6 with {1, 7}, b[1] is the block of atom 7. Only the first
// count atoms are meaningful, and a null function goes with count 0, as for the dipole blocks of
// h2, h2o and h2o2.
constexpr CatalogueType kTypes[kCatalogueTypeCount] = {
    {"h2",
     2,
     k_h2_unique,
     k_h2_hrow,
     {nullptr, {}, 0},
     {},
     {[](double* const* b) { galrow_h2_symm(b[0]); }, {1}, 1},
     k_h2_al,
     true},
    {"h3pl",
     3,
     k_h3pl_unique,
     k_h3pl_hrow,
     {[](double* const* b) { gmurow_h3pl_symm(b[0]); }, {1}, 1},
     k_h3pl_mu,
     {[](double* const* b) { galrow_h3pl_symm(b[0]); }, {1}, 1},
     k_h3pl_al,
     false},
    {"h2o",
     3,
     k_h2o_unique,
     k_h2o_hrow,
     {nullptr, {}, 0},
     k_h2o_mu,
     {[](double* const* b) { galrow_h2o_symm(b[0], b[1]); }, {1, 2}, 2},
     k_h2o_al,
     false},
    {"co2",
     3,
     k_co2_unique,
     k_co2_hrow,
     {[](double* const* b) { gmurow_co2_symm(b[0], b[1]); }, {1, 2}, 2},
     k_co2_mu,
     {[](double* const* b) { galrow_co2_symm(b[0], b[1]); }, {1, 2}, 2},
     k_co2_al,
     false},
    {"nh3",
     4,
     k_nh3_unique,
     k_nh3_hrow,
     {[](double* const* b) { gmurow_nh3_symm(b[0], b[1]); }, {1, 2}, 2},
     k_nh3_mu,
     {[](double* const* b) { galrow_nh3_symm(b[0], b[1]); }, {1, 2}, 2},
     k_nh3_al,
     false},
    {"ch4",
     5,
     k_ch4_unique,
     k_ch4_hrow,
     {[](double* const* b) { gmurow_ch4_symm(b[0], b[1]); }, {1, 2}, 2},
     k_ch4_mu,
     {[](double* const* b) { galrow_ch4_symm(b[0], b[1]); }, {1, 2}, 2},
     k_ch4_al,
     false},
    {"c2h2",
     4,
     k_c2h2_unique,
     k_c2h2_hrow,
     {[](double* const* b) { gmurow_c2h2_symm(b[0], b[1]); }, {1, 3}, 2},
     k_c2h2_mu,
     {[](double* const* b) { galrow_c2h2_symm(b[0], b[1]); }, {1, 3}, 2},
     k_c2h2_al,
     false},
    {"c2h4",
     6,
     k_c2h4_unique,
     k_c2h4_hrow,
     {[](double* const* b) { gmurow_c2h4_symm(b[0], b[1]); }, {1, 3}, 2},
     k_c2h4_mu,
     {[](double* const* b) { galrow_c2h4_symm(b[0], b[1]); }, {1, 3}, 2},
     k_c2h4_al,
     false},
    {"c3h6",
     9,
     k_c3h6_unique,
     k_c3h6_hrow,
     {[](double* const* b) { gmurow_c3h6_symm(b[0], b[1]); }, {1, 4}, 2},
     k_c3h6_mu,
     {[](double* const* b) { galrow_c3h6_symm(b[0], b[1]); }, {1, 4}, 2},
     k_c3h6_al,
     false},
    {"c6h6",
     12,
     k_c6h6_unique,
     k_c6h6_hrow,
     {[](double* const* b) { gmurow_c6h6_symm(b[0], b[1]); }, {1, 7}, 2},
     k_c6h6_mu,
     {[](double* const* b) { galrow_c6h6_symm(b[0], b[1]); }, {1, 7}, 2},
     k_c6h6_al,
     false},
    {"b2h6",
     8,
     k_b2h6_unique,
     k_b2h6_hrow,
     {[](double* const* b) { gmurow_b2h6_symm(b[0], b[1], b[2]); }, {1, 3, 5}, 3},
     k_b2h6_mu,
     {[](double* const* b) { galrow_b2h6_symm(b[0], b[1], b[2]); }, {1, 3, 5}, 3},
     k_b2h6_al,
     false},
    {"coh2",
     4,
     k_coh2_unique,
     k_coh2_hrow,
     {[](double* const* b) { gmurow_coh2_symm(b[0], b[1], b[2]); }, {1, 2, 3}, 3},
     k_coh2_mu,
     {[](double* const* b) { galrow_coh2_symm(b[0], b[1], b[2]); }, {1, 2, 3}, 3},
     k_coh2_al,
     false},
    {"pf5",
     6,
     k_pf5_unique,
     k_pf5_hrow,
     {[](double* const* b) { gmurow_pf5_symm(b[0], b[1], b[2]); }, {1, 2, 4}, 3},
     k_pf5_mu,
     {[](double* const* b) { galrow_pf5_symm(b[0], b[1], b[2]); }, {1, 2, 4}, 3},
     k_pf5_al,
     false},
    {"sf6",
     7,
     k_sf6_unique,
     k_sf6_hrow,
     {[](double* const* b) { gmurow_sf6_symm(b[0], b[1]); }, {1, 2}, 2},
     k_sf6_mu,
     {[](double* const* b) { galrow_sf6_symm(b[0], b[1]); }, {1, 2}, 2},
     k_sf6_al,
     false},
    {"h2o2",
     4,
     k_h2o2_unique,
     k_h2o2_hrow,
     {nullptr, {}, 0},
     k_h2o2_mu,
     {[](double* const* b) { galrow_h2o2_symm(b[0], b[1]); }, {1, 3}, 2},
     k_h2o2_al,
     false},

};

// Several molecules share a type because the tables depend on atom order and symmetry, not on the
// elements: O3 and NO2 use h2o, and CH3 and BH3 use nh3. The names are all different, so their
// order does not change which type is found. A new molecule of an existing shape needs only a row
// here.
constexpr CatalogueName kNames[] = {
    {"H2", MolType::h2},     {"He2", MolType::h2},    {"Li2", MolType::h2},    {"Be2", MolType::h2},
    {"B2", MolType::h2},     {"C2", MolType::h2},     {"N2", MolType::h2},     {"O2", MolType::h2},
    {"F2", MolType::h2},     {"Ne2", MolType::h2},    {"H3+", MolType::h3pl},  {"H2O", MolType::h2o},
    {"H2O+", MolType::h2o},  {"H2O-", MolType::h2o},  {"NO2", MolType::h2o},   {"O3", MolType::h2o},
    {"CO2", MolType::co2},   {"NH3", MolType::nh3},   {"CH3", MolType::nh3},   {"BH3", MolType::nh3},
    {"CH4", MolType::ch4},   {"C2H2", MolType::c2h2}, {"C2H4", MolType::c2h4}, {"C3H6", MolType::c3h6},
    {"C6H6", MolType::c6h6}, {"B2H6", MolType::b2h6}, {"COH2", MolType::coh2}, {"COCl2", MolType::coh2},
    {"PF5", MolType::pf5},   {"SF6", MolType::sf6},   {"H2O2", MolType::h2o2},
};

}  // namespace

// The enumerator is used directly as the index, so t must be a declared MolType; ch4 has value 5
// and selects the sixth entry. The reference is to static data and stays valid for the whole run.
const CatalogueType& catalogue_type(MolType t) { return kTypes[static_cast<size_t>(t)]; }

std::span<const CatalogueName> catalogue_names() { return kNames; }

// Scans the names in order and stops at the first match. For "CH4" padded with blanks the match
// gives MolType::ch4 and so the address of kTypes[5]. The lower-case type keys are not compared,
// so "ch4" finds nothing.
const CatalogueType* catalogue_lookup(std::string_view moltype) {
  for (const CatalogueName& n : kNames)
    if (foundation::padded_equal(moltype, n.name)) return &catalogue_type(n.type);
  // An unlisted molecule ends here, and callers must test for null before using the result.
  return nullptr;
}

}  // namespace vibration
