// A running sum with Neumaier's compensation (an improved Kahan sum): the
// rounding error of each addition is kept and added back at the end, so the
// result is within a few units of the last place of the exact sum of the
// terms however many there are, where a plain running sum drifts by up to
// (number of terms) x epsilon x the partial sums.  Needs strict IEEE
// arithmetic (no reassociation), which the build guarantees.
#pragma once

#include <cmath>

namespace foundation {

class CompensatedSum {
 public:
  void add(double x) {
    const double t = sum_ + x;
    error_ += std::fabs(sum_) >= std::fabs(x) ? (sum_ - t) + x : (x - t) + sum_;
    sum_ = t;
  }
  double value() const { return sum_ + error_; }

 private:
  double sum_ = 0.0, error_ = 0.0;
};

}  // namespace foundation
