// The molecular grid and Becke's fuzzy-cell weights (three iterations of the
// cell polynomial, no atomic-size adjustment, no cutoff), and their nuclear
// derivatives.  xyz is (3,natom) in angstrom; atom indices count from 1.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/array_view.hpp"

namespace grid {

using Point = std::array<double, 3>;

// Cell coordinate mu_ij(r) = (|r-R_i| - |r-R_j|)/|R_i-R_j|.
double muab(foundation::CMat xyz, int i, int j, const Point& r);
// Cell polynomial p(mu) = (3-mu^2) mu/2, p applied k times, and (1-p^k(mu))/2.
double pmu(double mu);
double fmu(int k, double mu);
double smu(int k, double mu);
// The step function s(mu) of three iterations, evaluated as the cell weights use it.
double step3(double mu);
// Cell function P_i(r), cell sum Ptot(r), cell weight w_i(r) = P_i/Ptot.
double funcp(int natom, foundation::CMat xyz, int i, const Point& r);
double funcz(int natom, foundation::CMat xyz, const Point& r);
double fuzzy(int natom, foundation::CMat xyz, int i, const Point& r);
// 1 when no other atom is strictly nearer to r than atom i, else 0.
double voronoi(int natom, foundation::CMat xyz, int i, const Point& r);

// The per-kind atomic grids and the molecule's point bookkeeping (read only).
struct AtomicGrids {
  int natom;
  foundation::CMat xyz;        // (3,natom)
  foundation::CIVec kind;      // (natom)
  foundation::CArr3 sxyzpt;    // (3,npmax,nkind)
  foundation::CMat wghtpt;     // (npmax,nkind)
  foundation::CIVec nsmplpt;   // (natom)
  foundation::CIVec naccmpt;   // (natom)
};

// Fills sxyz(3,ngrid) and wght(ngrid): every atomic point moved to its nucleus,
// its weight multiplied by its atom's cell weight.  Stops when two atoms share
// a position (the cell coordinate would divide by zero).
void grid_mole(const AtomicGrids& g, foundation::Mat sxyz, foundation::Vec wght);

// t(mu) = s'(mu)/s(mu), 0 where s = 0.
double tmu(double mu);
// Nuclear gradients: derivatives by the position R_a at fixed r.
Point gradmu(foundation::CMat xyz, int a, int b, const Point& r);             // grad_a mu_ab
Point gradapa(int a, int natom, foundation::CMat xyz, const Point& r);        // grad_a P_a
Point gradbpa(int a, int natom, foundation::CMat xyz, int b, const Point& r); // grad_a P_b, b != a
Point gradfuzzy(int a, int natom, foundation::CMat xyz, int b, const Point& r); // grad_a w_b

// gx, gy, gz (ngrid): the atomic weight times grad_iatom w_B at every point of
// every atom B (points not moved with their atom).
void gradweight(int iatom, const AtomicGrids& g, foundation::Vec gx, foundation::Vec gy, foundation::Vec gz);

}  // namespace grid
