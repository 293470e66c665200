// Vodivaze: reads an input file (and an optional parameter file) and runs the
// job it names.
#include <cstring>

#include "foundation/stop.hpp"

namespace {

constexpr size_t kFileNameWidth = 120;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) foundation::stop("usage: Durorazo.vov  input_file  (param_file)");
  for (int i = 1; i < argc; ++i) {
    if (std::strlen(argv[i]) > kFileNameWidth)
      foundation::stop_with("File name longer than 120 characters:", argv[i]);
  }
  return 0;
}
