/*
 * Supplies basis-function values and gradients for one block of grid points at a time, from a
 * caller's array, a fresh evaluation of the shells, or rows stored earlier. load fetches a given
 * list of functions, while load_significant and list_significant first settle which functions
 * matter on the block. A plan records those lists per block; plan_blocks or plan_and_pack makes
 * it, and a source built with the plan and its packed values can then skip the evaluation. The
 * methods are const and write to buffers passed in, so plan_blocks shares one source between
 * threads and gives each its own scratch.
 */
#include "grid/basis_source.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "foundation/stop.hpp"

namespace grid {

namespace {

bool significant(const double* col, int64_t n) {
  for (int64_t i = 0; i < n; ++i)
    if (std::fabs(col[i]) > detail::kNegligible) return true;
  return false;
}

// A sphere holding every point of a block.
struct Sphere {
  std::array<double, 3> centre;
  double radius;
};

// Takes the centre of the block's bounding box and half its diagonal, which covers every point but
// need not be the smallest sphere. Box sides of 2, 4 and 4 give r2 = 1 + 4 + 4 = 9, so a radius of
// 3. The block must hold at least one point, since the first one seeds lo and hi.
Sphere bounding_sphere(foundation::CMat sxyz, const detail::Block& blk) {
  std::array<double, 3> lo, hi;
  for (int c = 0; c < 3; ++c) lo[c] = hi[c] = sxyz(c + 1, blk.first);
  for (int64_t p = blk.first + 1; p <= blk.last; ++p)
    for (int c = 0; c < 3; ++c) {
      lo[c] = std::min(lo[c], sxyz(c + 1, p));
      hi[c] = std::max(hi[c], sxyz(c + 1, p));
    }
  Sphere s{};
  double r2 = 0.0;
  for (int c = 0; c < 3; ++c) {
    s.centre[c] = 0.5 * (lo[c] + hi[c]);
    r2 += 0.25 * (hi[c] - lo[c]) * (hi[c] - lo[c]);
  }
  s.radius = std::sqrt(r2);
  return s;
}

}  // namespace

// functions_ stays null here, and that is what caller_array() tests.
BasisSource::BasisSource(foundation::CArr3 baslist)
    : nbas_(static_cast<int32_t>(baslist.extent(3))), ngrid_(baslist.extent(2)), caller_values_(baslist) {}

BasisSource::BasisSource(const ShellsOnAtoms& s, foundation::CMat sxyz)
    : nbas_(std::max(s.nbas, 0)), ngrid_(sxyz.extent(2)), sxyz_(sxyz) {
  auto e = std::make_shared<Evaluated>();
  e->shell_of.assign(static_cast<size_t>(nbas_), -1);
  e->terms.resize(static_cast<size_t>(nbas_));
  for (int q = 1; q <= s.nshell; ++q) {
    const double centre[3] = {s.xyz(1, s.sh2a(q)), s.xyz(2, s.sh2a(q)), s.xyz(3, s.sh2a(q))};
    e->shells.push_back(detail::shell_terms(centre, s.kcntr(q), s.expnt.ptr(1, q)));
    for (int j = 1; j <= s.shltyp(q); ++j) {
      const int32_t mu = s.tp2pp(j, q);
      // Function numbers outside 1..nbas_ are skipped, as they would index past the tables. If two
      // entries name the same mu, the later one wins.
      if (mu < 1 || mu > nbas_) continue;
      e->shell_of[mu - 1] = q - 1;
      e->terms[mu - 1] =
          detail::function_terms(s.lmsh(1, j, q), s.lmsh(2, j, q), s.kcntr(q), s.expnt.ptr(1, q), s.ccoef.ptr(1, j, q));
    }
  }
  functions_ = std::move(e);
}

void BasisSource::candidates(const detail::Block& blk, std::vector<int32_t>& out) const {
  out.clear();
  const Sphere sphere = bounding_sphere(sxyz_, blk);
  std::vector<char> reaches(functions_->shells.size());
  for (size_t q = 0; q < reaches.size(); ++q) {
    const detail::ShellTerms& sh = functions_->shells[q];
    double d2 = 0.0;
    for (int c = 0; c < 3; ++c) d2 += (sh.centre[c] - sphere.centre[c]) * (sh.centre[c] - sphere.centre[c]);
    const double gap = std::sqrt(d2) - sphere.radius;
    // The sign of gap is tested before squaring: a shell centre inside the sphere at distance 1
    // with radius 3 has gap -2, whose square 4 would wrongly fail against a reach2 of 1.
    reaches[q] = sh.k > 0 && (gap <= 0.0 || gap * gap <= sh.reach2);
  }
  for (int32_t mu = 1; mu <= nbas_; ++mu) {
    const int32_t q = functions_->shell_of[mu - 1];
    if (q >= 0 && reaches[q]) out.push_back(mu);
  }
}

// Copying the evaluated source shares its shell tables; the plan and packed pointer then replace
// any it carried. The packed values are not copied, so their memory must outlive this source.
BasisSource::BasisSource(const BasisSource& evaluated, std::shared_ptr<const BlockPlan> plan, const double* packed)
    : BasisSource(evaluated) {
  if (caller_array() || plan == nullptr || plan->ngrid != ngrid_)
    foundation::stop("internal error in BasisSource: a plan needs an evaluated source on its points");
  plan_ = std::move(plan);
  packed_ = packed;
}

int64_t BasisSource::plan_block(const detail::Block& blk) const {
  if (plan_ == nullptr || (blk.first - 1) % detail::kBlockPoints != 0) return -1;
  const int64_t b = (blk.first - 1) / detail::kBlockPoints;
  // Both ends must agree: the final block can be shorter than kBlockPoints, so a matching start
  // alone does not prove that the stored rows have the right length.
  if (b >= plan_->blocks() || detail::block(b, ngrid_).last != blk.last) return -1;
  return b;
}

void BasisSource::load(detail::BlockFunctions& bf, std::span<const int32_t> functions,
                       const detail::Block& blk) const {
  bf.active.assign(functions.begin(), functions.end());
  const int64_t na = static_cast<int64_t>(bf.active.size()), np = blk.size();
  bf.np = np;
  const int64_t b = packed() ? plan_block(blk) : -1;
  const std::span<const int32_t> own = b >= 0 ? plan_->functions(b) : std::span<const int32_t>();
  if (b >= 0 && std::ranges::equal(functions, own)) {
    // The rows are borrowed from the packed store, and bf.f is left untouched.
    bf.rows = packed_ + plan_->packed_offset(b);
    return;
  }
  double* f = detail::at_least(bf.f, 4 * na * np);
  bf.rows = f;
  // Both lists must be ascending, for this test and for the binary search below.
  if (b >= 0 && std::includes(own.begin(), own.end(), functions.begin(), functions.end())) {
    const int64_t no = static_cast<int64_t>(own.size());
    const double* rows = packed_ + plan_->packed_offset(b);
    for (int64_t a = 0; a < na; ++a) {
      const int64_t i = std::lower_bound(own.begin(), own.end(), functions[a]) - own.begin();
      // Rows are ordered by component, then function, so the stride changes from no to na. With
      // own = {2, 5, 9} and functions = {5, 9}, component 1 of function 9 moves from row 1*3 + 2 =
      // 5 to row 1*2 + 1 = 3.
      for (int c = 0; c < 4; ++c)
        std::copy_n(rows + (c * no + i) * np, np, f + (c * na + a) * np);
    }
    return;
  }
  if (!caller_array()) return evaluate(functions, blk, f);
  for (int64_t a = 0; a < na; ++a) {
    double *f0 = f + a * np, *f1 = f + (na + a) * np, *f2 = f + (2 * na + a) * np, *f3 = f + (3 * na + a) * np;
    // The caller's array interleaves the four components point by point; the loop splits them into
    // one row per component.
    const double* col = caller_values_.ptr(1, blk.first, bf.active[a]);
    for (int64_t p = 0; p < np; ++p) {
      f0[p] = col[4 * p];
      f1[p] = col[4 * p + 1];
      f2[p] = col[4 * p + 2];
      f3[p] = col[4 * p + 3];
    }
  }
}

void BasisSource::evaluate(std::span<const int32_t> functions, const detail::Block& blk, double* out) const {
  // Runs of consecutive functions of one shell share its exponentials.
  const Evaluated& e = *functions_;
  const int64_t na = static_cast<int64_t>(functions.size()), np = blk.size();
  const double* xyz = sxyz_.ptr(1, blk.first);
  for (int64_t a = 0; a < na;) {
    const int32_t q = e.shell_of[functions[a] - 1];
    const detail::FunctionTerms* fns[7];
    double* rows[7];
    int nf = 0;
    // A run ends at a change of shell or at seven functions, the size of fns and rows. A longer
    // run continues in the next pass of the outer loop, at the cost of computing the exponentials
    // again.
    for (; a < na && nf < 7 && e.shell_of[functions[a] - 1] == q; ++a, ++nf) {
      fns[nf] = &e.terms[functions[a] - 1];
      rows[nf] = out + a * np;
    }
    if (q < 0) {
      for (int f = 0; f < nf; ++f)
        for (int c = 0; c < 4; ++c) std::fill_n(rows[f] + c * na * np, np, 0.0);
      continue;
    }
    detail::shell_values(e.shells[q], fns, nf, xyz, np, rows, 1, na * np);
  }
}

void BasisSource::pack_values(double* packed) const {
  if (caller_array() || plan_ == nullptr) foundation::stop("internal error in BasisSource::pack_values");
  const BlockPlan& plan = *plan_;
  const int64_t nb = plan.blocks();
  // The work per point follows the mean number of planned functions per block; the max avoids
  // dividing by zero when there are no blocks.
  const double per_point = detail::kFunctionWork * static_cast<double>(plan.fn.size()) / std::max<int64_t>(nb, 1);
#pragma omp parallel for schedule(dynamic, 16) num_threads(detail::point_team(ngrid_, per_point))
  for (int64_t b = 0; b < nb; ++b) evaluate(plan.functions(b), detail::block(b, ngrid_), packed + plan.packed_offset(b));
}

// Builds the plan and the store together. packed_offset(b) reads start[b], which the previous pass
// pushed, so start must begin with 0 and grow by one entry per block. When a block does not fit,
// the blocks before it have already been written to packed, but no plan is returned.
std::optional<BlockPlan> BasisSource::plan_and_pack(double* packed, int64_t capacity) const {
  if (caller_array()) foundation::stop("internal error in BasisSource::plan_and_pack");
  BlockPlan plan;
  plan.ngrid = ngrid_;
  plan.start.assign(1, 0);
  detail::BlockFunctions bf;
  for (int64_t b = 0; b < detail::block_count(ngrid_); ++b) {
    const detail::Block blk = detail::block(b, ngrid_);
    load_significant(bf, blk);
    const int64_t reals = 4 * static_cast<int64_t>(bf.active.size()) * blk.size();
    const int64_t offset = plan.packed_offset(b);
    if (offset + reals > capacity) return std::nullopt;
    std::copy_n(bf.rows, reals, packed + offset);
    plan.fn.insert(plan.fn.end(), bf.active.begin(), bf.active.end());
    plan.start.push_back(static_cast<int64_t>(plan.fn.size()));
  }
  return plan;
}

void BasisSource::load_significant(detail::BlockFunctions& bf, const detail::Block& blk) const {
  // With packed values the plan's list is taken as it is, and nothing is evaluated or tested
  // again.
  if (const int64_t b = packed() ? plan_block(blk) : -1; b >= 0) return load(bf, plan_->functions(b), blk);
  std::vector<int32_t> keep;
  if (caller_array()) {
    list_significant(blk, keep, bf);
    load(bf, keep, blk);
    return;
  }
  // The sphere test is only a cheap first cut, so the candidates are evaluated and then tested on
  // their actual values.
  candidates(blk, keep);
  load(bf, keep, blk);
  // Keep the significant rows in place: each kept row moves to a lower or
  // equal offset, after every row it could overwrite has been read.
  const int64_t nc = static_cast<int64_t>(keep.size()), np = bf.np;
  std::vector<int64_t> kept;
  for (int64_t a = 0; a < nc; ++a) {
    bool any = false;
    for (int c = 0; c < 4 && !any; ++c) any = significant(bf.row(c, a), np);
    if (any) kept.push_back(a);
  }
  const int64_t nk = static_cast<int64_t>(kept.size());
  if (nk == nc) return;
  // Dropping functions shortens every component's group of rows, so later components move even if
  // their first function is kept. With nc = 3 and kept = {0, 2}, row 2 goes to 1, then row 3 to 2
  // and row 5 to 3.
  for (int c = 0; c < 4; ++c)
    for (int64_t i = 0; i < nk; ++i)
      std::memmove(bf.f.data() + (c * nk + i) * np, bf.f.data() + (c * nc + kept[i]) * np,
                   static_cast<size_t>(np) * sizeof(double));
  for (int64_t i = 0; i < nk; ++i) bf.active[i] = keep[kept[i]];
  bf.active.resize(static_cast<size_t>(nk));
}

void BasisSource::list_significant(const detail::Block& blk, std::vector<int32_t>& out,
                                   detail::BlockFunctions& bf) const {
  // A plan is enough here, with or without packed values, because only the list is wanted.
  if (const int64_t b = plan_block(blk); b >= 0) {
    const std::span<const int32_t> own = plan_->functions(b);
    out.assign(own.begin(), own.end());
    return;
  }
  // load_significant calls back into this method only for a caller's array, so the two cannot call
  // each other endlessly.
  if (!caller_array()) {
    load_significant(bf, blk);
    out.assign(bf.active.begin(), bf.active.end());
    return;
  }
  out.clear();
  // A function's four components at the block's points are contiguous in the caller's array, so
  // one scan of 4 * blk.size() reals tests them all.
  for (int32_t j = 1; j <= nbas_; ++j)
    if (significant(caller_values_.ptr(1, blk.first, j), 4 * blk.size())) out.push_back(j);
}

BlockPlan plan_blocks(const BasisSource& basis) {
  if (basis.plan() != nullptr) return *basis.plan();
  BlockPlan plan;
  const int64_t ngrid = basis.ngrid();
  plan.ngrid = ngrid;
  const int64_t nblocks = ngrid > 0 ? detail::block_count(ngrid) : 0;
  // Each block fills its own list, so threads need no lock, and joining the lists in block order
  // makes the plan independent of the schedule.
  std::vector<std::vector<int32_t>> lists(static_cast<size_t>(nblocks));
  const double per_point = (basis.caller_array() ? 4.0 : detail::kFunctionWork) * basis.nbas();
#pragma omp parallel num_threads(detail::point_team(ngrid, per_point))
  {
    detail::BlockFunctions scratch;
#pragma omp for schedule(dynamic, 16)
    for (int64_t b = 0; b < nblocks; ++b) basis.list_significant(detail::block(b, ngrid), lists[b], scratch);
  }
  plan.start.assign(1, 0);
  for (const auto& l : lists) {
    plan.fn.insert(plan.fn.end(), l.begin(), l.end());
    plan.start.push_back(static_cast<int64_t>(plan.fn.size()));
  }
  return plan;
}

}  // namespace grid
