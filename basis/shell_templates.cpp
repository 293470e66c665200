/*
 * Holds the function slots of s, p, d and f shells as constant tables and copies them into one
 * shell's arrays. A template is a list of pointers into these tables, so templates with s or p
 * slots share the same entries. template_of picks the template of an angular type, slots_of finds
 * its list and apply_template writes it out. slot_polynomial evaluates the same entries, so a
 * changed coefficient shows in both.
 */
#include "basis/shell_templates.hpp"

#include <array>
#include <cmath>
#include <span>

namespace basis {
namespace {

// Monomials past ncart are left out of the initialisers below and are therefore zero.
struct Slot {
  int8_t l, m;
  int8_t ncart;
  int8_t lmn[3][3];  // exponents of x, y, z per monomial
  double cf[3];
};

// Coefficients as exact expressions: 1/sqrt(3), 1/(2 sqrt(3)), 1/sqrt(15),
// 3/(2 sqrt(6)), 1/(2 sqrt(6)), 2/sqrt(10), 1/(2 sqrt(10)), 3/(2 sqrt(15)),
// held as the doubles that the double-precision evaluation gives.
constexpr double kR3 = 0.5773502691896258;
constexpr double kH3 = 0.2886751345948129;
constexpr double kR15 = 0.2581988897471611;
constexpr double k3H6 = 0.6123724356957946;
constexpr double kH6 = 0.20412414523193154;
constexpr double k2R10 = 0.6324555320336759;
constexpr double kH10 = 0.15811388300841897;
constexpr double k3H15 = 0.3872983346207417;

constexpr Slot kS{0, 0, 1, {{0, 0, 0}}, {1.0}};
constexpr std::array<Slot, 3> kP{{
    {1, -1, 1, {{0, 1, 0}}, {1.0}},
    {1, 0, 1, {{0, 0, 1}}, {1.0}},
    {1, 1, 1, {{1, 0, 0}}, {1.0}},
}};
// The r^2 slot stands last, so the first five slots alone form the d set without it.
constexpr std::array<Slot, 6> kD{{
    {2, -2, 1, {{1, 1, 0}}, {1.0}},
    {2, -1, 1, {{0, 1, 1}}, {1.0}},
    {2, 0, 3, {{0, 0, 2}, {2, 0, 0}, {0, 2, 0}}, {kR3, -kH3, -kH3}},
    {2, 1, 1, {{1, 0, 1}}, {1.0}},
    {2, 2, 2, {{2, 0, 0}, {0, 2, 0}}, {0.5, -0.5}},
    {2, 10, 3, {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}, {kR15, kR15, kR15}},
}};
// The coefficients keep the ratios of the harmonic: for M = 0, 0.2582 to -0.3873 is 2 to -3, which
// gives 2z^3 - 3x^2z - 3y^2z up to a factor.
constexpr std::array<Slot, 7> kF{{
    {3, -3, 2, {{2, 1, 0}, {0, 3, 0}}, {k3H6, -kH6}},
    {3, -2, 1, {{1, 1, 1}}, {1.0}},
    {3, -1, 3, {{0, 1, 2}, {2, 1, 0}, {0, 3, 0}}, {k2R10, -kH10, -kH10}},
    {3, 0, 3, {{0, 0, 3}, {2, 0, 1}, {0, 2, 1}}, {kR15, -k3H15, -k3H15}},
    {3, 1, 3, {{1, 0, 2}, {3, 0, 0}, {1, 2, 0}}, {k2R10, -kH10, -kH10}},
    {3, 2, 2, {{2, 0, 1}, {0, 2, 1}}, {0.5, -0.5}},
    {3, 3, 2, {{3, 0, 0}, {1, 2, 0}}, {kH6, -k3H6}},
}};

constexpr std::array<const Slot*, 1> kSonly{&kS};
constexpr std::array<const Slot*, 3> kPonly{&kP[0], &kP[1], &kP[2]};
constexpr std::array<const Slot*, 4> kSandp{&kS, &kP[0], &kP[1], &kP[2]};
constexpr std::array<const Slot*, 6> kDonly{&kD[0], &kD[1], &kD[2], &kD[3], &kD[4], &kD[5]};
constexpr std::array<const Slot*, 7> kFonly{&kF[0], &kF[1], &kF[2], &kF[3], &kF[4], &kF[5], &kF[6]};
// Repeated s slots share label and polynomial, so only their radial coefficients can tell the
// functions apart.
constexpr std::array<const Slot*, 2> kSs{&kS, &kS};
constexpr std::array<const Slot*, 3> kSss{&kS, &kS, &kS};
constexpr std::array<const Slot*, 4> kSsss{&kS, &kS, &kS, &kS};
constexpr std::array<const Slot*, 5> kSssss{&kS, &kS, &kS, &kS, &kS};
constexpr std::array<const Slot*, 6> kPp{&kP[0], &kP[1], &kP[2], &kP[0], &kP[1], &kP[2]};

std::span<const Slot* const> slots_of(Template t) {
  switch (t) {
    case Template::sonly: return kSonly;
    case Template::ponly: return kPonly;
    case Template::sandp: return kSandp;
    case Template::donly: return kDonly;
    case Template::fonly: return kFonly;
    case Template::ss: return kSs;
    case Template::sss: return kSss;
    case Template::ssss: return kSsss;
    case Template::sssss: return kSssss;
    case Template::pp: return kPp;
  }
  foundation::stop("internal error in apply_template");
}

}  // namespace

// The repeated s and p templates are not chosen here; lmlmn_ss and its kin ask for them directly.
Template template_of(Ang ang) {
  switch (ang) {
    case Ang::s: return Template::sonly;
    case Ang::p: return Template::ponly;
    case Ang::sp: return Template::sandp;
    case Ang::d: return Template::donly;
    case Ang::f: return Template::fonly;
  }
  foundation::stop("internal error in template_of");
}

double slot_polynomial(int32_t l, int32_t m, double x, double y, double z) {
  const auto value = [&](const Slot& s) {
    double sum = 0.0;
    // pow(0, 0) is 1, so a zero coordinate that a monomial does not contain leaves its term
    // intact: xy at (2, 3, 0) is 6.
    for (int i = 0; i < s.ncart; ++i)
      sum += s.cf[i] * std::pow(x, s.lmn[i][0]) * std::pow(y, s.lmn[i][1]) * std::pow(z, s.lmn[i][2]);
    return sum;
  };
  if (l == 0 && m == 0) return value(kS);
  for (const std::span<const Slot> set : {std::span<const Slot>(kP), std::span<const Slot>(kD), std::span<const Slot>(kF)})
    for (const Slot& s : set)
      if (s.l == l && s.m == m) return value(s);
  foundation::stop("internal error in slot_polynomial");
}

void apply_template(Template t, foundation::IMat lmsh, foundation::IVec ncart,
                    foundation::IArr3 lmncart, foundation::Mat cfcart) {
  const auto slots = slots_of(t);
  for (int j = 1; j <= 7; ++j) {
    const bool used = j <= static_cast<int>(slots.size());
    // The list is read only while used holds, because slots[j - 1] would lie past its end;
    // otherwise s binds to a zeroed temporary that lives through this pass.
    const Slot& s = used ? *slots[j - 1] : Slot{};
    lmsh(1, j) = used ? s.l : 0;
    lmsh(2, j) = used ? s.m : 0;
    ncart(j) = used ? s.ncart : 0;
    for (int i = 1; i <= 3; ++i) {
      // For x^2-y^2 (d slot 5, ncart 2) the third monomial gets zero powers and a zero
      // coefficient, replacing whatever the caller's arrays held.
      const bool mono = used && i <= s.ncart;
      for (int x = 1; x <= 3; ++x) lmncart(x, i, j) = mono ? s.lmn[i - 1][x - 1] : 0;
      cfcart(i, j) = mono ? s.cf[i - 1] : 0.0;
    }
  }
}

}  // namespace basis
