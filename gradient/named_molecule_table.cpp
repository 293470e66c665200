// The 14 named molecule types: unique atoms, picked components and fill
// entries, in the atom order and orientation of the geometry builders
// (foundation/reference_frames.cpp).  Components: 1 x, 2 y, 3 z.
#include "gradient/named_molecule_table.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/molecular_quantities.hpp"
#include "foundation/stop.hpp"

namespace gradient {
namespace {

// cos 30 degrees: the in-plane images under rotations by 120 degrees.  As a
// factor c*a it equals (a*1.7320508075688772)*0.5 bit for bit.
constexpr double c = 0.8660254037844386;
constexpr double kFourThirds = 1.3333333333333333;
constexpr double kTwoOverSqrt3 = 1.1547005383792517;
constexpr double kAngleTolerance = 1e-5;  // degrees

constexpr int8_t x = 1, y = 2, z = 3;

// h2 (also every homonuclear diatomic): atoms 1, 2 on the z axis.
constexpr int32_t h2_unique[] = {1};
constexpr Pick h2_picks[] = {{0, z}};
constexpr FillEntry h2_fill[] = {{1, z, 0, 1.0}, {2, z, 0, -1.0}};

// h3pl: triangle in the xy plane, atom 1 on +y, atoms 2, 3 at 210, 330 degrees.
constexpr int32_t h3pl_unique[] = {1};
constexpr Pick h3pl_picks[] = {{0, y}};
constexpr FillEntry h3pl_fill[] = {{1, y, 0, 1.0}, {2, x, 0, -c}, {2, y, 0, -0.5}, {3, x, 0, c}, {3, y, 0, -0.5}};

// h2o: atom 1 on the z axis, 2 and 3 mirror images in the yz plane.  Bent:
// the averaged z components; linear (on the z axis): atom 2 alone.
constexpr int32_t h2o_bent_unique[] = {1, 2};
constexpr Pick h2o_bent_picks[] = {{0, z}, {1, y}, {1, z}};
constexpr FillEntry h2o_bent_fill[] = {{1, z, 0, 1.0}, {2, y, 1, 1.0}, {2, z, 2, 1.0}, {3, y, 1, -1.0}, {3, z, 2, 1.0}};
constexpr int32_t h2o_linear_unique[] = {2};
constexpr Pick h2o_linear_picks[] = {{0, z}};
constexpr FillEntry h2o_linear_fill[] = {{2, z, 0, 1.0}, {3, z, 0, -1.0}};

// nh3: atom 1 on the z axis, atom 2 in the yz plane on +y, atoms 3 and 4 its
// images under 120 and 240 degrees about z.  Pyramidal: (K, L) reconstructed;
// planar: atom 2's y alone.
constexpr int32_t nh3_pyramid_unique[] = {1, 2};
constexpr Pick nh3_pyramid_picks[] = {{0, x}, {0, y}, {0, z}, {1, x}, {1, y}, {1, z}};
constexpr FillEntry nh3_pyramid_fill[] = {{1, z, 0, -3.0}, {2, y, 1, 1.0}, {2, z, 0, 1.0},
                                          {3, x, 1, -c},   {3, y, 1, -0.5}, {3, z, 0, 1.0},
                                          {4, x, 1, c},    {4, y, 1, -0.5}, {4, z, 0, 1.0}};
constexpr int32_t nh3_planar_unique[] = {2};
constexpr Pick nh3_planar_picks[] = {{0, y}};
constexpr FillEntry nh3_planar_fill[] = {{2, y, 0, 1.0}, {3, x, 0, -c}, {3, y, 0, -0.5}, {4, x, 0, c}, {4, y, 0, -0.5}};

// ch4: C at the origin, H2 (+,+,+), H3 (+,-,-), H4 (-,+,-), H5 (-,-,+).
constexpr int32_t ch4_unique[] = {2};
constexpr Pick ch4_picks[] = {{0, z}};
constexpr FillEntry ch4_fill[] = {{2, x, 0, 1.0},  {2, y, 0, 1.0},  {2, z, 0, 1.0},  {3, x, 0, 1.0},
                                  {3, y, 0, -1.0}, {3, z, 0, -1.0}, {4, x, 0, -1.0}, {4, y, 0, 1.0},
                                  {4, z, 0, -1.0}, {5, x, 0, -1.0}, {5, y, 0, -1.0}, {5, z, 0, 1.0}};

// c2h2: every atom on the z axis, 1 and 2 the carbons.
constexpr int32_t c2h2_unique[] = {1, 3};
constexpr Pick c2h2_picks[] = {{0, z}, {1, z}};
constexpr FillEntry c2h2_fill[] = {{1, z, 0, 1.0}, {2, z, 0, -1.0}, {3, z, 1, 1.0}, {4, z, 1, -1.0}};

// c2h4: C=C on the z axis, the molecule in the yz plane.
constexpr int32_t c2h4_unique[] = {1, 3};
constexpr Pick c2h4_picks[] = {{0, z}, {1, y}, {1, z}};
constexpr FillEntry c2h4_fill[] = {{1, z, 0, 1.0},  {2, z, 0, -1.0}, {3, y, 1, 1.0},  {3, z, 2, 1.0},
                                   {4, y, 1, -1.0}, {4, z, 2, 1.0},  {5, y, 1, -1.0}, {5, z, 2, -1.0},
                                   {6, y, 1, 1.0},  {6, z, 2, -1.0}};

// c3h6: ring in the xy plane, C1 on +y, C2, C3 at 210, 330 degrees; H4..H6
// above and H7..H9 below the ring over C1..C3.
constexpr int32_t c3h6_unique[] = {1, 4};
constexpr Pick c3h6_picks[] = {{0, y}, {1, y}, {1, z}};
constexpr FillEntry c3h6_fill[] = {
    {1, y, 0, 1.0},  {2, x, 0, -c},   {2, y, 0, -0.5}, {3, x, 0, c},    {3, y, 0, -0.5}, {4, y, 1, 1.0},
    {4, z, 2, 1.0},  {5, x, 1, -c},   {5, y, 1, -0.5}, {5, z, 2, 1.0},  {6, x, 1, c},    {6, y, 1, -0.5},
    {6, z, 2, 1.0},  {7, y, 1, 1.0},  {7, z, 2, -1.0}, {8, x, 1, -c},   {8, y, 1, -0.5}, {8, z, 2, -1.0},
    {9, x, 1, c},    {9, y, 1, -0.5}, {9, z, 2, -1.0}};

// c6h6: ring in the xy plane, C1 on +y, C2..C6 at 150, 210, 270, 330, 30
// degrees, H7..H12 outside C1..C6.
constexpr int32_t c6h6_unique[] = {1, 7};
constexpr Pick c6h6_picks[] = {{0, y}, {1, y}};
constexpr FillEntry c6h6_fill[] = {
    {1, y, 0, 1.0},  {2, x, 0, -c}, {2, y, 0, 0.5},  {3, x, 0, -c}, {3, y, 0, -0.5}, {4, y, 0, -1.0},
    {5, x, 0, c},    {5, y, 0, -0.5}, {6, x, 0, c},  {6, y, 0, 0.5}, {7, y, 1, 1.0},  {8, x, 1, -c},
    {8, y, 1, 0.5},  {9, x, 1, -c}, {9, y, 1, -0.5}, {10, y, 1, -1.0}, {11, x, 1, c}, {11, y, 1, -0.5},
    {12, x, 1, c},   {12, y, 1, 0.5}};

// b2h6: B1 on -y, B2 on +y, bridging H3 on -z and H4 on +z, terminal H5..H8
// in the xy plane at (-x,-y), (+x,-y), (+x,+y), (-x,+y).
constexpr int32_t b2h6_unique[] = {1, 3, 5};
constexpr Pick b2h6_picks[] = {{0, y}, {1, z}, {2, x}, {2, y}};
constexpr FillEntry b2h6_fill[] = {{1, y, 0, 1.0},  {2, y, 0, -1.0}, {3, z, 1, 1.0},  {4, z, 1, -1.0},
                                   {5, x, 2, 1.0},  {5, y, 3, 1.0},  {6, x, 2, -1.0}, {6, y, 3, 1.0},
                                   {7, x, 2, -1.0}, {7, y, 3, -1.0}, {8, x, 2, 1.0},  {8, y, 3, -1.0}};

// coh2: C1 and O2 on the z axis, H3 (+y) and H4 (-y) in the yz plane.
constexpr int32_t coh2_unique[] = {1, 2, 3};
constexpr Pick coh2_picks[] = {{0, z}, {1, z}, {2, y}, {2, z}};
constexpr FillEntry coh2_fill[] = {{1, z, 0, 1.0}, {2, z, 1, 1.0}, {3, y, 2, 1.0},
                                   {3, z, 3, 1.0}, {4, y, 2, -1.0}, {4, z, 3, 1.0}};

// pf5: P at the origin, axial F2 on -z and F3 on +z, equatorial F4 on +y,
// F5, F6 at 210, 330 degrees.
constexpr int32_t pf5_unique[] = {2, 4};
constexpr Pick pf5_picks[] = {{0, z}, {1, y}};
constexpr FillEntry pf5_fill[] = {{2, z, 0, 1.0}, {3, z, 0, -1.0}, {4, y, 1, 1.0}, {5, x, 1, -c},
                                  {5, y, 1, -0.5}, {6, x, 1, c},   {6, y, 1, -0.5}};

// sf6: S at the origin, F2..F7 on the -z, +z, +y, -x, -y, +x axes.
constexpr int32_t sf6_unique[] = {2};
constexpr Pick sf6_picks[] = {{0, z}};
constexpr FillEntry sf6_fill[] = {{2, z, 0, 1.0},  {3, z, 0, -1.0}, {4, y, 0, -1.0},
                                  {5, x, 0, 1.0},  {6, y, 0, 1.0},  {7, x, 0, -1.0}};

// h2o2: C2 axis along z, atoms 2 and 4 the images of 1 and 3.
constexpr int32_t h2o2_unique[] = {1, 3};
constexpr Pick h2o2_picks[] = {{0, x}, {0, y}, {0, z}, {1, x}, {1, y}, {1, z}};
constexpr FillEntry h2o2_fill[] = {{1, x, 0, 1.0},  {1, y, 1, 1.0},  {1, z, 2, 1.0},  {2, x, 0, -1.0},
                                   {2, y, 1, -1.0}, {2, z, 2, 1.0},  {3, x, 3, 1.0},  {3, y, 4, 1.0},
                                   {3, z, 5, 1.0},  {4, x, 3, -1.0}, {4, y, 4, -1.0}, {4, z, 5, 1.0}};

constexpr Branch kNone{};

const NamedType kTypes[kNamedMoleculeCount] = {
    {"h2", 2, 0.0, {h2_unique, h2_picks, nullptr, h2_fill}, kNone},
    {"h3pl", 3, 0.0, {h3pl_unique, h3pl_picks, nullptr, h3pl_fill}, kNone},
    {"h2o", 3, 180.0, {h2o_bent_unique, h2o_bent_picks, h2o_bent_average, h2o_bent_fill},
     {h2o_linear_unique, h2o_linear_picks, nullptr, h2o_linear_fill}},
    {"nh3", 4, 120.0, {nh3_pyramid_unique, nh3_pyramid_picks, nh3_umbrella, nh3_pyramid_fill},
     {nh3_planar_unique, nh3_planar_picks, nullptr, nh3_planar_fill}},
    {"ch4", 5, 0.0, {ch4_unique, ch4_picks, nullptr, ch4_fill}, kNone},
    {"c2h2", 4, 0.0, {c2h2_unique, c2h2_picks, nullptr, c2h2_fill}, kNone},
    {"c2h4", 6, 0.0, {c2h4_unique, c2h4_picks, nullptr, c2h4_fill}, kNone},
    {"c3h6", 9, 0.0, {c3h6_unique, c3h6_picks, nullptr, c3h6_fill}, kNone},
    {"c6h6", 12, 0.0, {c6h6_unique, c6h6_picks, nullptr, c6h6_fill}, kNone},
    {"b2h6", 8, 0.0, {b2h6_unique, b2h6_picks, nullptr, b2h6_fill}, kNone},
    {"coh2", 4, 0.0, {coh2_unique, coh2_picks, nullptr, coh2_fill}, kNone},
    {"pf5", 6, 0.0, {pf5_unique, pf5_picks, nullptr, pf5_fill}, kNone},
    {"sf6", 7, 0.0, {sf6_unique, sf6_picks, nullptr, sf6_fill}, kNone},
    {"h2o2", 4, 0.0, {h2o2_unique, h2o2_picks, nullptr, h2o2_fill}, kNone},
};

}  // namespace

const NamedType& named_type(NamedMolecule m) {
  const auto i = static_cast<int32_t>(m);
  if (i < 0 || i >= kNamedMoleculeCount) foundation::stop(" internal error in named_type");
  return kTypes[i];
}

const Branch& named_branch(const NamedType& t, foundation::CMat xyz) {
  if (t.special_angle == 0.0) return t.regular;
  const double theta = foundation::angleabc(xyz.ptr(1, 2), xyz.ptr(1, 1), xyz.ptr(1, 3));
  return std::abs(theta - t.special_angle) < kAngleTolerance ? t.special : t.regular;
}

void fill_named_gradient(const Branch& b, std::span<const Triple> g, foundation::Mat grad) {
  FillValues v{};
  for (size_t i = 0; i < b.picks.size(); ++i) v[i] = g[b.picks[i].unique][b.picks[i].comp - 1];
  if (b.derive) v = b.derive(v);
  std::fill_n(grad.data(), grad.size(), 0.0);
  for (const FillEntry& e : b.fill) grad(e.comp, e.atom) = e.factor * v[e.value];
}

FillValues h2o_bent_average(const FillValues& v) {
  const double g1z = v[0], g2y = v[1], g2z = v[2];
  const double S = (std::abs(g1z) + std::abs(g2z)) / 3.0;
  const double S1 = std::copysign(S, g1z), S2 = std::copysign(S, g2z);
  return {S1 + S1, g2y, S2};
}

FillValues nh3_umbrella(const FillValues& v) {
  const double G1 = v[1] * v[1] + v[0] * v[0] + v[2] * v[2];
  const double G2 = v[4] * v[4] + v[3] * v[3] + v[5] * v[5];
  double J = 9.0 * G2 - G1, K, L;
  if (J > 0.0) {
    J = J / (12.0 * G2 + 20.0 * G1);
    const double H = G2 / (1.25 * J + 0.0625);
    K = 0.25 * std::sqrt((1.0 - kFourThirds * J) * H);
    L = std::sqrt(J * H) * kTwoOverSqrt3;
  } else {
    K = std::sqrt(G2);
    L = 0.0;
  }
  return {std::copysign(K, v[5]), std::copysign(L, v[4])};
}

}  // namespace gradient
