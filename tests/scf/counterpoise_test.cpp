// The counterpoise runs of a functional keep the grid's limit on ghosts.
#include "scf/counterpoise.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Each atom's counterpoise run makes the others ghosts, so two real atoms
// closer than 0.6 angstrom at the geometry it is given (after an
// optimisation, the final one) stop the job before any atom runs.
TEST(CounterpoiseDeathTest, FunctionalRefusesAtomsInsideTheGridLimit) {
  const std::string theory = "B3LYP     ";
  std::vector<int32_t> Z{8, 1};
  std::vector<double> xyz{0.0, 0.0, 0.0, 0.0, 0.0, 0.55};
  // Only the method, the atoms and their places are read before the check.
  const scf::CounterpoiseInput in{.theory = foundation::CField(theory.data(), 10),
                                  .hf = {},
                                  .ks = {},
                                  .natom = 2,
                                  .nbfatm = {},
                                  .Zatom = foundation::CIVec(Z.data(), 2),
                                  .kind = {},
                                  .bfoff = {},
                                  .xyz = scf::CMat(xyz.data(), 3, 2),
                                  .rhoatom = {},
                                  .qmtatom = {},
                                  .basis = {},
                                  .pp2tp = {},
                                  .src = {},
                                  .shpairflag = {},
                                  .ngrid = 0,
                                  .sxyz = {},
                                  .wght = {},
                                  .S = {},
                                  .T = {},
                                  .north = 0,
                                  .X = {},
                                  .ramlimit = 0.0};
  // The refusal goes to standard output; the death test reads standard error.
  EXPECT_EXIT((dup2(STDERR_FILENO, STDOUT_FILENO), scf::counterpoise(in)), testing::ExitedWithCode(1),
              "Two atoms \\(ghosts in the counterpoise runs\\) are closer than 0.6 angstrom, too close for the "
              "integration grid of B3LYP: atoms 1 and 2 are 0.5500 angstrom apart.");
}

}  // namespace
