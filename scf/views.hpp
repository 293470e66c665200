// Read-only view of a writable array view (the views do not convert on their own).
#pragma once

#include <utility>

#include "foundation/array_view.hpp"

namespace scf {

template <class T, int R>
foundation::View<const T, R> as_const(const foundation::View<T, R>& v) {
  return [&]<size_t... I>(std::index_sequence<I...>) {
    return foundation::View<const T, R>(v.data(), v.extent(static_cast<int>(I) + 1)...);
  }(std::make_index_sequence<R>{});
}

}  // namespace scf
