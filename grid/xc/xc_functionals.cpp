// The functionals as data: each names its exchange and correlation pieces
// with their weights, and one routine mixes them.  Weights are either fixed or
// (1 - xfrac) - offset, so that "OP" (xfrac 1) drops the Becke 88 exchange and
// the B3LYP forms give Slater (1 - xfrac) - 0.72.  The mixing accumulates in
// table order: v = ((w1 X1 + w2 X2) + c1 C1) + c2 C2, e(2) = sum of weighted
// exchange, e(3) = sum of weighted correlation, e(1) = e(2) + c1 C1 + c2 C2.
// The third routine of a functional gives v and e together, each piece
// evaluated once at the point; its values equal the other two's.
// A. D. Becke, J. Chem. Phys. 98, 5648 (1993) for the three-parameter mix.
#include <array>

#include "foundation/fixed_text.hpp"
#include "grid/functionals.h"
#include "grid/functionals.hpp"
#include "grid/xc/xc_pieces.hpp"

namespace grid {

namespace {

using Piece = const xc::PieceRoutines*;

struct Term {
  Piece piece;
  bool scaled;    // weight (1 - xfrac) - w, else w
  double w;
};

struct Composite {
  std::array<Term, 2> exchange;
  int nx;
  std::array<Term, 2> correlation;
  int nc;
};

constexpr Piece kSlater = &xc::kSlaterPiece, kBecke = &xc::kBecke88Piece, kPf = &xc::kPfPiece;
constexpr Piece kVwn5 = &xc::kVwn5Piece, kVwn3 = &xc::kVwn3Piece, kPl = &xc::kPlPiece, kGl = &xc::kGlPiece;
constexpr Piece kLyp = &xc::kLypPiece, kOpC = &xc::kOpPiece;

constexpr double kB3Becke = 0.72;
constexpr double kB3Vwn = 0.18999999999999995;  // 1 - 0.81 in double arithmetic
constexpr double kB3Lyp = 0.81;

constexpr Term full(Piece p) { return {p, true, 0.0}; }
constexpr Term fixed(Piece p, double w) { return {p, false, w}; }
constexpr Term none() { return {nullptr, false, 0.0}; }

constexpr Composite two_piece(Piece x, Piece c) { return {{full(x), none()}, 1, {fixed(c, 1.0), none()}, 1}; }
constexpr Composite b3(Piece vwn) {
  return {{fixed(kBecke, kB3Becke), Term{kSlater, true, kB3Becke}}, 2,
          {fixed(vwn, kB3Vwn), fixed(kLyp, kB3Lyp)}, 2};
}

constexpr Composite kSvwn5 = two_piece(kSlater, kVwn5);
constexpr Composite kSvwn3 = two_piece(kSlater, kVwn3);
constexpr Composite kSpl = two_piece(kSlater, kPl);
constexpr Composite kSgl = two_piece(kSlater, kGl);
constexpr Composite kBlyp = two_piece(kBecke, kLyp);
constexpr Composite kBop = two_piece(kBecke, kOpC);
constexpr Composite kPfop = two_piece(kPf, kOpC);
constexpr Composite kB3lyp5 = b3(kVwn5);
constexpr Composite kB3lyp3 = b3(kVwn3);

[[gnu::always_inline]] inline double weight(const Term& t, double xfrac) {
  return t.scaled ? (1.0 - xfrac) - t.w : t.w;
}

// The pieces' potentials part[i] (exchange first) mixed into v.
[[gnu::always_inline]] inline void combine_v(const Composite& c, double xfrac, const double (*part)[5], double* v) {
  for (int k = 0; k < 5; ++k) {
    double acc = 0.0;
    for (int i = 0; i < c.nx; ++i) acc += weight(c.exchange[i], xfrac) * part[i][k];
    for (int i = 0; i < c.nc; ++i) acc += weight(c.correlation[i], xfrac) * part[c.nx + i][k];
    v[k] = acc;
  }
}

// The pieces' energy densities part[i] (exchange first) mixed into e(3).
[[gnu::always_inline]] inline void combine_e(const Composite& c, double xfrac, const double* part, double* e) {
  double ex = 0.0, ec = 0.0;
  for (int i = 0; i < c.nx; ++i) ex += weight(c.exchange[i], xfrac) * part[i];
  double exc = ex;
  for (int i = 0; i < c.nc; ++i) {
    const double term = weight(c.correlation[i], xfrac) * part[c.nx + i];
    ec += term;
    exc += term;
  }
  e[0] = exc, e[1] = ex, e[2] = ec;
}

// Each routine reads the point once and hands it to the pieces.  Inlined into
// the routine of each functional, the mixing runs on its constant table.
[[gnu::always_inline]] inline void mix_v(const Composite& c, const double* rec, double xfrac, double* v) {
  const xc::XcPoint p = xc::read_point(rec);
  double part[4][5];
  int n = 0;
  for (int i = 0; i < c.nx; ++i) c.exchange[i].piece->v(p, part[n++]);
  for (int i = 0; i < c.nc; ++i) c.correlation[i].piece->v(p, part[n++]);
  combine_v(c, xfrac, part, v);
}

[[gnu::always_inline]] inline void mix_e(const Composite& c, const double* rec, double xfrac, double* e) {
  const xc::XcPoint p = xc::read_point(rec);
  double part[4];
  int n = 0;
  for (int i = 0; i < c.nx; ++i) part[n++] = c.exchange[i].piece->e(p);
  for (int i = 0; i < c.nc; ++i) part[n++] = c.correlation[i].piece->e(p);
  combine_e(c, xfrac, part, e);
}

// Both from one evaluation of each piece; the values of mix_v and mix_e.
[[gnu::always_inline]] inline void mix_both(const Composite& c, const double* rec, double xfrac, double* v,
                                            double* e) {
  const xc::XcPoint p = xc::read_point(rec);
  double part_v[4][5], part_e[4];
  int n = 0;
  for (int i = 0; i < c.nx; ++i, ++n) c.exchange[i].piece->both(p, part_v[n], &part_e[n]);
  for (int i = 0; i < c.nc; ++i, ++n) c.correlation[i].piece->both(p, part_v[n], &part_e[n]);
  combine_v(c, xfrac, part_v, v);
  combine_e(c, xfrac, part_e, e);
}

template <const Composite& kC>
void both(const double* rec, const double* xfrac, double* v, double* e) {
  mix_both(kC, rec, *xfrac, v, e);
}

}  // namespace

void v_xc_svwn5(const double* rec, const double* xfrac, double* v) { mix_v(kSvwn5, rec, *xfrac, v); }
void e_xc_svwn5(const double* rec, const double* xfrac, double* e) { mix_e(kSvwn5, rec, *xfrac, e); }
void v_xc_svwn3(const double* rec, const double* xfrac, double* v) { mix_v(kSvwn3, rec, *xfrac, v); }
void e_xc_svwn3(const double* rec, const double* xfrac, double* e) { mix_e(kSvwn3, rec, *xfrac, e); }
void v_xc_spl(const double* rec, const double* xfrac, double* v) { mix_v(kSpl, rec, *xfrac, v); }
void e_xc_spl(const double* rec, const double* xfrac, double* e) { mix_e(kSpl, rec, *xfrac, e); }
void v_xc_sgl(const double* rec, const double* xfrac, double* v) { mix_v(kSgl, rec, *xfrac, v); }
void e_xc_sgl(const double* rec, const double* xfrac, double* e) { mix_e(kSgl, rec, *xfrac, e); }
void v_xc_blyp(const double* rec, const double* xfrac, double* v) { mix_v(kBlyp, rec, *xfrac, v); }
void e_xc_blyp(const double* rec, const double* xfrac, double* e) { mix_e(kBlyp, rec, *xfrac, e); }
void v_xc_bop(const double* rec, const double* xfrac, double* v) { mix_v(kBop, rec, *xfrac, v); }
void e_xc_bop(const double* rec, const double* xfrac, double* e) { mix_e(kBop, rec, *xfrac, e); }
void v_xc_pfop(const double* rec, const double* xfrac, double* v) { mix_v(kPfop, rec, *xfrac, v); }
void e_xc_pfop(const double* rec, const double* xfrac, double* e) { mix_e(kPfop, rec, *xfrac, e); }
void v_xc_b3lyp5(const double* rec, const double* xfrac, double* v) { mix_v(kB3lyp5, rec, *xfrac, v); }
void e_xc_b3lyp5(const double* rec, const double* xfrac, double* e) { mix_e(kB3lyp5, rec, *xfrac, e); }
void v_xc_b3lyp3(const double* rec, const double* xfrac, double* v) { mix_v(kB3lyp3, rec, *xfrac, v); }
void e_xc_b3lyp3(const double* rec, const double* xfrac, double* e) { mix_e(kB3lyp3, rec, *xfrac, e); }

XcRoutines select_functional(std::string_view dfname) {
  // Tested in this order; the first equal name wins.
  struct Entry {
    std::string_view name;
    XcRoutines routines;
  };
  static constexpr std::array<Entry, 13> kNames = {{
      {"PFOP", {v_xc_pfop, e_xc_pfop, both<kPfop>}},
      {"B1OP", {v_xc_bop, e_xc_bop, both<kBop>}},
      {"OP", {v_xc_bop, e_xc_bop, both<kBop>}},
      {"BOP", {v_xc_bop, e_xc_bop, both<kBop>}},
      {"B3LYP5", {v_xc_b3lyp5, e_xc_b3lyp5, both<kB3lyp5>}},
      {"B3LYP", {v_xc_b3lyp5, e_xc_b3lyp5, both<kB3lyp5>}},
      {"B3LYP3", {v_xc_b3lyp3, e_xc_b3lyp3, both<kB3lyp3>}},
      {"BLYP", {v_xc_blyp, e_xc_blyp, both<kBlyp>}},
      {"SPL", {v_xc_spl, e_xc_spl, both<kSpl>}},
      {"SVWN5", {v_xc_svwn5, e_xc_svwn5, both<kSvwn5>}},
      {"SVWN", {v_xc_svwn5, e_xc_svwn5, both<kSvwn5>}},
      {"SVWN3", {v_xc_svwn3, e_xc_svwn3, both<kSvwn3>}},
      {"SGL", {v_xc_sgl, e_xc_sgl, both<kSgl>}},
  }};
  for (const Entry& entry : kNames)
    if (foundation::padded_equal(dfname, entry.name)) return entry.routines;
  return {nullptr, nullptr, nullptr};
}

}  // namespace grid

extern "C" {
void v_xc_svwn5(const double* rec, const double* xfrac, double* v) { grid::v_xc_svwn5(rec, xfrac, v); }
void e_xc_svwn5(const double* rec, const double* xfrac, double* e) { grid::e_xc_svwn5(rec, xfrac, e); }
void v_xc_svwn3(const double* rec, const double* xfrac, double* v) { grid::v_xc_svwn3(rec, xfrac, v); }
void e_xc_svwn3(const double* rec, const double* xfrac, double* e) { grid::e_xc_svwn3(rec, xfrac, e); }
void v_xc_spl(const double* rec, const double* xfrac, double* v) { grid::v_xc_spl(rec, xfrac, v); }
void e_xc_spl(const double* rec, const double* xfrac, double* e) { grid::e_xc_spl(rec, xfrac, e); }
void v_xc_sgl(const double* rec, const double* xfrac, double* v) { grid::v_xc_sgl(rec, xfrac, v); }
void e_xc_sgl(const double* rec, const double* xfrac, double* e) { grid::e_xc_sgl(rec, xfrac, e); }
void v_xc_blyp(const double* rec, const double* xfrac, double* v) { grid::v_xc_blyp(rec, xfrac, v); }
void e_xc_blyp(const double* rec, const double* xfrac, double* e) { grid::e_xc_blyp(rec, xfrac, e); }
void v_xc_bop(const double* rec, const double* xfrac, double* v) { grid::v_xc_bop(rec, xfrac, v); }
void e_xc_bop(const double* rec, const double* xfrac, double* e) { grid::e_xc_bop(rec, xfrac, e); }
void v_xc_pfop(const double* rec, const double* xfrac, double* v) { grid::v_xc_pfop(rec, xfrac, v); }
void e_xc_pfop(const double* rec, const double* xfrac, double* e) { grid::e_xc_pfop(rec, xfrac, e); }
void v_xc_b3lyp5(const double* rec, const double* xfrac, double* v) { grid::v_xc_b3lyp5(rec, xfrac, v); }
void e_xc_b3lyp5(const double* rec, const double* xfrac, double* e) { grid::e_xc_b3lyp5(rec, xfrac, e); }
void v_xc_b3lyp3(const double* rec, const double* xfrac, double* v) { grid::v_xc_b3lyp3(rec, xfrac, v); }
void e_xc_b3lyp3(const double* rec, const double* xfrac, double* e) { grid::e_xc_b3lyp3(rec, xfrac, e); }
}
