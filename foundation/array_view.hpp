// Column-major array views indexed from 1, as the formulas of the program are
// written.  A view does not own its data: long-lived arrays belong to the driver
// or to the host, scratch to the procedure that allocates it.
//
//   foundation::Mat a(a_ptr, n, m);   a(i, j) is element (i, j), 1 <= i <= n
//
// Extents are 64-bit; with VOD_BOUNDS_CHECK defined (Debug builds) every access
// is checked and a bad index stops the program.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/stop.hpp"

namespace foundation {

template <class T, int Rank>
class View {
  static_assert(Rank >= 1 && Rank <= 6, "views have 1 to 6 indices");

 public:
  View() = default;

  template <class... Ext>
    requires(sizeof...(Ext) == Rank)
  View(T* data, Ext... extents) : data_(data), ext_{static_cast<int64_t>(extents)...} {
    int64_t s = 1;
    for (int r = 0; r < Rank; ++r) {
      stride_[r] = s;
      s *= ext_[r];
    }
  }

  template <class... Idx>
    requires(sizeof...(Idx) == Rank)
  T& operator()(Idx... idx) const {
    const std::array<int64_t, Rank> i{static_cast<int64_t>(idx)...};
    int64_t off = 0;
    for (int r = 0; r < Rank; ++r) {
#ifdef VOD_BOUNDS_CHECK
      if (i[r] < 1 || i[r] > ext_[r]) stop("internal error: array index out of bounds");
#endif
      off += (i[r] - 1) * stride_[r];
    }
    return data_[off];
  }

  T* data() const { return data_; }
  int64_t extent(int r) const { return ext_[r - 1]; }  // r counts from 1
  int64_t size() const {
    int64_t s = 1;
    for (int64_t e : ext_) s *= e;
    return s;
  }
  // Address of element (idx...), for handing a column or a block to a routine.
  template <class... Idx>
  T* ptr(Idx... idx) const { return &(*this)(idx...); }

 private:
  T* data_ = nullptr;
  std::array<int64_t, Rank> ext_{};
  std::array<int64_t, Rank> stride_{};
};

using Vec = View<double, 1>;
using Mat = View<double, 2>;
using Arr3 = View<double, 3>;
using Arr4 = View<double, 4>;
using IVec = View<int32_t, 1>;
using IMat = View<int32_t, 2>;
using IArr3 = View<int32_t, 3>;
using CVec = View<const double, 1>;
using CMat = View<const double, 2>;
using CArr3 = View<const double, 3>;
using CIVec = View<const int32_t, 1>;
using CIMat = View<const int32_t, 2>;

}  // namespace foundation
