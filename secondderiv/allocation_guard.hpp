// A failed allocation inside the procedures of this folder ends the run with
// one line naming the procedure, from whichever thread meets it.
#pragma once

#include <new>
#include <string_view>

#include "foundation/stop.hpp"

namespace secondderiv {

template <class F>
decltype(auto) stop_on_allocation_failure(std::string_view procedure, F&& f) {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    foundation::stop_with("Error! Allocation failed in", procedure);
  }
}

}  // namespace secondderiv
