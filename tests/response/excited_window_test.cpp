// The excitation window on synthetic level lists: at most 30 virtual
// orbitals and the core below -140 eV, with no edge inside a degenerate set,
// and a degenerate set at the window's start larger than 30 taken whole.
#include <gtest/gtest.h>

#include <vector>

#include "response/excited_window.hpp"

namespace {

constexpr double kEh = 27.21138504118464;  // eV

// The core levels, nvalence levels from -29 eV up, then virtual levels 1, 2,
// 3, ... eV; `sets` gives groups of virtual positions (from 1) whose levels
// become that of their first member plus `spread` eV per further member.
struct Levels {
  std::vector<double> core;  // eV, ascending, below the valence levels
  int32_t nvalence;
  int32_t nvirtual;
  std::vector<std::vector<int32_t>> sets;
  double spread;
};

// Positions first..last.
std::vector<int32_t> range(int32_t first, int32_t last) {
  std::vector<int32_t> r;
  for (int32_t a = first; a <= last; ++a) r.push_back(a);
  return r;
}

std::vector<double> make(const Levels& l) {
  std::vector<double> e(l.core);
  for (int32_t i = 1; i <= l.nvalence; ++i) e.push_back(-30.0 + i);
  const size_t first = e.size();
  for (int32_t a = 1; a <= l.nvirtual; ++a) e.push_back(double(a));
  for (const auto& set : l.sets)
    for (size_t k = 1; k < set.size(); ++k) e[first + set[k] - 1] = e[first + set[0] - 1] + l.spread * k;
  return e;
}

TEST(ExcitationWindow, NoEdgeInsideADegenerateSet) {
  const double tight = 1e-9, loose = 2e-6 * kEh, apart = 2e-5 * kEh;  // tolerance 1e-5 Eh
  struct Case {
    const char* label;
    Levels levels;
    int32_t north_cut;  // placeholder slots at the top (linear dependence)
    int32_t ncore, nvir;
  } cases[] = {
      {"40 plain virtuals", {{-300.0}, 4, 40, {}, 0.0}, 0, 1, 30},
      {"set 29-31 straddles 30", {{-300.0}, 4, 40, {{29, 30, 31}}, tight}, 0, 1, 28},
      {"set 30-31 within the tolerance", {{-300.0}, 4, 40, {{30, 31}}, loose}, 0, 1, 29},
      {"levels 30, 31 further apart", {{-300.0}, 4, 40, {{30, 31}}, apart}, 0, 1, 30},
      {"set 28-30 ends at 30", {{-300.0}, 4, 40, {{28, 29, 30}}, tight}, 0, 1, 30},
      {"set 31-33 starts after 30", {{-300.0}, 4, 40, {{31, 32, 33}}, tight}, 0, 1, 30},
      {"a chain of near levels 27-32", {{-300.0}, 4, 40, {{27, 28, 29}, {29, 30, 31, 32}}, tight}, 0, 1, 26},
      {"fewer than 30 virtuals, set at the top", {{-300.0}, 4, 20, {{18, 19, 20}}, tight}, 0, 1, 20},
      {"placeholders beyond the last real orbital", {{-300.0}, 4, 20, {{15, 16, 17, 18, 19}}, tight}, 3, 1, 17},
      {"a set at the top of 31 real orbitals", {{}, 5, 33, {{29, 30, 31, 32, 33}}, tight}, 2, 0, 28},
      {"core set straddles -140 eV", {{-300.0, -140.0 - 1e-4, -140.0 + 1e-4}, 3, 10, {}, 0.0}, 0, 3, 10},
      {"core set below -140 eV", {{-300.0, -150.0, -150.0, -150.0}, 3, 10, {}, 0.0}, 0, 4, 10},
      {"a level of -140 eV is not core", {{-300.0, -140.0}, 3, 10, {}, 0.0}, 0, 1, 10},
      {"31 degenerate virtuals (31 He atoms apart)", {{}, 31, 31, {range(1, 31)}, tight}, 0, 0, 31},
      {"a set of 33 at the start, levels above it", {{-300.0}, 4, 40, {range(1, 33)}, tight}, 0, 1, 33},
      {"a set at the start up to the last real orbital", {{}, 4, 37, {range(1, 37)}, tight}, 2, 0, 35},
  };
  for (const Case& c : cases) {
    const std::vector<double> e = make(c.levels);
    const int32_t n = static_cast<int32_t>(e.size());
    const int32_t nocc = static_cast<int32_t>(c.levels.core.size()) + c.levels.nvalence;
    const response::Window w = response::excitation_window(foundation::CVec(e.data(), n), nocc, n - c.north_cut);
    EXPECT_EQ(w.Ncore, c.ncore) << c.label;
    EXPECT_EQ(w.Nocc, nocc) << c.label;
    EXPECT_EQ(w.Nvir, c.nvir) << c.label;
  }
}

}  // namespace
