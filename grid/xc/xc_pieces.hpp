// The exchange-correlation pieces on a point already read: a functional reads
// its point once and hands it to each of its pieces.  A piece is a class built
// from the point that computes once what its energy and potential share, with
// energy() (eV/A^3) and potential(v) (v(5)); `both` gives the two from one
// such evaluation, with the values of the separate routines.
#pragma once

#include "grid/xc/xc_point.hpp"

namespace grid::xc {

struct PieceRoutines {
  double (*e)(const XcPoint& p);
  void (*v)(const XcPoint& p, double* v);
  void (*both)(const XcPoint& p, double* v, double* e);
};

template <class Piece>
constexpr PieceRoutines routines_of() {
  return {[](const XcPoint& p) { return Piece(p).energy(); },
          [](const XcPoint& p, double* v) { Piece(p).potential(v); },
          [](const XcPoint& p, double* v, double* e) {
            const Piece piece(p);
            piece.potential(v);
            *e = piece.energy();
          }};
}

extern const PieceRoutines kSlaterPiece, kBecke88Piece, kPfPiece, kLypPiece, kOpPiece, kVwn5Piece, kVwn3Piece,
    kPlPiece, kGlPiece;

}  // namespace grid::xc
