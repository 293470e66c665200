/*
 * Runs SCFs in finite electric fields and turns pairs of them into central-difference derivatives.
 * A run copies the input state, adds the field to the one-electron potential, iterates, and on
 * request builds Fock matrices and orbital energies. The derivative drivers go through six such
 * runs, plus then minus for each direction, and difference each pair while its buffers still hold
 * it. Where the fields follow another frame, results are rotated back to the input axes once all
 * three directions are in place, and the Hartree-Fock driver then forms orbital-basis quantities
 * from the rotated Fock derivatives.
 */
#include "response/finite_field.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "foundation/warning_lines.hpp"
#include "foundation/working_set.hpp"
#include "scf/density_update.hpp"

namespace response {
namespace {

constexpr double kDivisor = 0.1;  // 2 x the field step
constexpr const char* kLabels[6] = {"+x", "-x", "+y", "-y", "+z", "-z"};

struct SpinBuffers {
  std::vector<double> P, Q, F, eps;
  explicit SpinBuffers(int64_t n) : P(2 * n * n), Q(2 * n * n), F(2 * n * n), eps(2 * n) {}
};

// The six field vectors: direction d uses columns 2d-1 (plus) and 2d
// (minus), along input axis d (eextplusmnus) or along axis d of `axes`.
std::vector<double> field_vectors(const foundation::Frame* axes) {
  std::vector<double> f(18, 0.0);
  foundation::eextplusmnus(kFieldStep, foundation::Mat(f.data(), 3, 6));
  if (axes)
    for (int d = 0; d < 3; ++d)
      for (int c = 0; c < 3; ++c) {
        // Here d counts from zero: d = 1 fills f[6..8] with the plus vector and f[9..11] with the
        // minus one.
        f[c + 3 * (2 * d)] = kFieldStep * (*axes)[3 * d + c];
        f[c + 3 * (2 * d + 1)] = -kFieldStep * (*axes)[3 * d + c];
      }
  return f;
}

// The three blocks of `count` values at `first`, `stride` apart, derivatives
// along the axes of the fields, become derivatives along the input axes:
// d/dF_d = sum_k (axis k)_d d/dF_k.
void to_input_axes(const foundation::Frame* axes, double* first, int64_t count, int64_t stride) {
  if (!axes) return;
  for (int64_t e = 0; e < count; ++e) {
    // All three values are read before the first is overwritten, as the rotation is done in place.
    // It holds for orthonormal axes.
    const double v[3] = {first[e], first[e + stride], first[e + 2 * stride]};
    for (int d = 0; d < 3; ++d)
      first[e + d * stride] = (*axes)[d] * v[0] + (*axes)[3 + d] * v[1] + (*axes)[6 + d] * v[2];
  }
}

// One field SCF; column (1..6, 0 for none) selects the start shift and the
// slot of the converged shift.
scf::ScfOutcome run_field(const FieldScf& f, const double* field, const char* label, int32_t column, Arr3 P, Arr3 Q,
                          Arr3* F, Mat* eps) {
  const int64_t n = f.S.extent(1), nn = n * n;
  // A private copy, since the field term is added in place and f serves all six runs.
  std::vector<double> vne(f.Vne.data(), f.Vne.data() + nn);
  for (int32_t k = 1; k <= 3; ++k)
    for (int64_t i = 0; i < nn; ++i) vne[i] += field[k - 1] * f.dipint.data()[i + (k - 1) * nn];
  std::vector<double> gamma(f.gamma.data(), f.gamma.data() + 2 * nn), vdx;
  if (column > 0 && f.start_shift.data())
    for (int64_t i = 0; i < 2 * nn; ++i) gamma[i] += f.start_shift.ptr(1, 1, 1, column)[i];
  std::copy_n(f.rho.data(), 2 * nn, P.data());
  std::copy_n(f.qmt.data(), 2 * nn, Q.data());
  const bool ks = f.method == scf::Method::ks;
  // The integral-direct potential is updated incrementally from the input
  // pair; with stored integrals vdx is rebuilt from the density.
  if (ks && f.vdx.data())
    vdx.assign(f.vdx.data(), f.vdx.data() + 2 * nn);
  else if (ks)
    vdx.assign(2 * nn, 0.0);
  std::array<double, 3> eele{}, exc{}, etot{}, edmele{};
  const scf::ScfArrays a{f.S, f.T, CMat(vne.data(), n, n), f.north, f.X, f.dipint, Arr3(gamma.data(), n, n, 2), P, Q,
                         ks ? Arr3(vdx.data(), n, n, 2) : Arr3(), eele.data(), exc.data(), etot.data(),
                         edmele.data()};
  scf::ScfControl c{scf::Kind::wolog, f.name, f.maxiter, f.ratio, f.thresh};
  c.finite_difference = true;
  c.close_start = f.close_start;
  const scf::ScfOutcome out = scf::run_scf(f.method, c, f.src, ks ? f.grid : nullptr, a);
  // Failure to converge only warns; P, Q and the shift are still handed on.
  if (!out.converged) {
    foundation::warning_line("Warning: %s not converged in %d cycles for the field %s; last energy change %.6E eV, "
                             "density change %.6E",
                             f.name, out.cycles, label, out.energy_change, out.density_change);
  }
  // run_scf has updated gamma in place, so its difference from the input gamma is the shift caused
  // by this field.
  if (column > 0 && f.field_shift.data())
    for (int64_t i = 0; i < 2 * nn; ++i) f.field_shift.ptr(1, 1, 1, column)[i] = gamma[i] - f.gamma.data()[i];
  // Beyond this point eps is dereferenced, so a caller that passes F must pass eps.
  if (!F) return out;
  for (int32_t s = 1; s <= 2; ++s)
    for (int64_t i = 0; i < nn; ++i)
      F->data()[i + (s - 1) * nn] = f.T.data()[i] + vne[i] + gamma[i + (s - 1) * nn];
  std::vector<double> corb(2 * nn);
  scf::splevel({f.S, f.T, CMat(vne.data(), n, n), CArr3(gamma.data(), n, n, 2), f.north, f.X}, *eps,
               Arr3(corb.data(), n, n, 2));
  return out;
}

// Runs the plus and minus SCFs of every direction and hands each pair to `use`.
template <class Use>
void six_fields(const FieldScf& f, bool with_fock, Use use) {
  const int64_t n = f.S.extent(1);
  const std::vector<double> fields = field_vectors(f.axes);
  // Both buffers are reused for the next direction, so `use` must extract what it needs before it
  // returns.
  SpinBuffers plus(n), minus(n);
  for (int32_t d = 1; d <= 3; ++d)
    for (SpinBuffers* b : {&plus, &minus}) {
      // d = 2 gives column 3 for plus and 4 for minus; the field of column 4 starts at element 9.
      const int32_t column = 2 * d - (b == &plus ? 1 : 0);
      Arr3 F(b->F.data(), n, n, 2);
      Mat eps(b->eps.data(), n, 2);
      run_field(f, fields.data() + 3 * (column - 1), kLabels[column - 1], column, Arr3(b->P.data(), n, n, 2),
                Arr3(b->Q.data(), n, n, 2), with_fock ? &F : nullptr, with_fock ? &eps : nullptr);
      if (b == &minus) use(d, plus, minus);
    }
}

}  // namespace

scf::ScfOutcome field_scf(const FieldScf& f, const double* field, const char* label, Arr3 P, Arr3 Q, Arr3* F,
                          Mat* eps) {
  return run_field(f, field, label, 0, P, Q, F, eps);
}

void dervdmtr_finite(const FieldScf& f, Arr4 dpdf) {
  const int64_t nn = f.S.extent(1) * f.S.extent(1);
  six_fields(f, false, [&](int32_t d, const SpinBuffers& plus, const SpinBuffers& minus) {
    for (int32_t s = 1; s <= 2; ++s) {
      double* out = dpdf.ptr(1, 1, s, d);
      for (int64_t i = 0; i < nn; ++i)
        out[i] = (plus.P[i + (s - 1) * nn] - minus.P[i + (s - 1) * nn]) / kDivisor;
    }
  });
  // The rotation mixes all three directions, so it has to wait for the last one. Directions of one
  // spin lie 2 * nn apart because the other spin sits between them.
  for (int32_t s = 1; s <= 2; ++s) to_input_axes(f.axes, dpdf.ptr(1, 1, s, 1), nn, 2 * nn);
}

void dervdmtr_hf_fint(const FieldScf& f, int32_t nalpha, int32_t nbeta, CMat eorb, CArr3 corb,
                      const FieldResponse& out) {
  const int64_t n = f.S.extent(1), nn = n * n;
  std::vector<double> dF(6 * nn);
  six_fields(f, true, [&](int32_t d, const SpinBuffers& plus, const SpinBuffers& minus) {
    for (int32_t s = 1; s <= 2; ++s) {
      double* dp = out.dpdf.ptr(1, 1, s, d);
      double* df = dF.data() + (s - 1) * nn + (d - 1) * 2 * nn;
      for (int64_t i = 0; i < nn; ++i) {
        dp[i] = (plus.P[i + (s - 1) * nn] - minus.P[i + (s - 1) * nn]) / kDivisor;
        df[i] = (plus.F[i + (s - 1) * nn] - minus.F[i + (s - 1) * nn]) / kDivisor;
      }
      for (int64_t p = 1; p <= n; ++p)
        out.ep(p, s, d) = (plus.eps[(p - 1) + (s - 1) * n] - minus.eps[(p - 1) + (s - 1) * n]) / kDivisor;
    }
  });
  for (int32_t s = 1; s <= 2; ++s) {
    to_input_axes(f.axes, out.dpdf.ptr(1, 1, s, 1), nn, 2 * nn);
    to_input_axes(f.axes, dF.data() + (s - 1) * nn, nn, 2 * nn);
    to_input_axes(f.axes, &out.ep(1, s, 1), n, 2 * n);
  }
  const int32_t nocc[2] = {nalpha, nbeta};
  const Arr3 U[2] = {out.Ua, out.Ub};
  std::vector<double> spin(3 * nn), E(3 * nn);
  for (int32_t s = 1; s <= 2; ++s) {
    // dF holds both spins within each direction; make_wpq is given the three matrices of one spin
    // in a row.
    for (int32_t d = 1; d <= 3; ++d)
      std::copy_n(dF.data() + (s - 1) * nn + (d - 1) * 2 * nn, nn, spin.data() + (d - 1) * nn);
    const Arr3 e(E.data(), n, n, 3);
    make_wpq(corb, s, CArr3(spin.data(), n, n, 3), e);
    for (int32_t d = 1; d <= 3; ++d) std::copy_n(E.data() + (d - 1) * nn, nn, out.epq.ptr(1, 1, s, d));
    const int32_t no = nocc[s - 1], nv = static_cast<int32_t>(n) - no;
    // Without occupied or virtual orbitals there is no block to solve for; epq is already stored
    // and U stays untouched.
    if (no < 1 || nv < 1) continue;
    // Virtual-occupied block with the virtual index fastest: for nv = 3 and no = 2, the element a
    // = 2, i = 2, d = 2 lands at 1 + 3 * (1 + 2 * 1) = 10.
    std::vector<double> R(3 * int64_t{nv} * no);
    for (int32_t d = 1; d <= 3; ++d)
      for (int32_t i = 1; i <= no; ++i)
        for (int32_t a = 1; a <= nv; ++a) R[(a - 1) + nv * ((i - 1) + int64_t{no} * (d - 1))] = e(no + a, i, d);
    makemokpp(eorb, s, nv, no, CArr3(R.data(), nv, no, 3), U[s - 1]);
  }
}

}  // namespace response
