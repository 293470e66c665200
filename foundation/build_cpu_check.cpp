// Stops a program or library compiled for instructions the running processor
// lacks (VOD_SIMD above "portable") before any of its own code runs, rather
// than letting a kernel die of an illegal instruction in mid-job.  The build
// compiles this file without the level's flags, for the baseline x86-64
// (CMakeLists.txt), so the check itself runs on any processor.  Its
// constructor has the first priority, so it runs ahead of every other static
// initialiser of the program or library; only the resolvers that pick a
// version of the functions built for several processors run earlier (while
// the binary is loaded), and they too use baseline instructions.  In a host
// that loads the library, the check ends the host's process the same way.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vod_build_cpu.h"

// Referenced at link time (-Wl,--undefined), so that the check is linked into
// every program and library built from the static core.
extern "C" const char vod_build_simd_level[] = VOD_SIMD_LEVEL;

namespace {

#if defined(__x86_64__) || defined(__i386__)
struct Feature {
  const char* name;
  bool present;
};

[[gnu::constructor(101)]] void require_build_instructions() {
  __builtin_cpu_init();
  // The build's instruction sets, then SSE2, which every x86-64 processor has
  // (so that the list is never empty).
#define VOD_FEATURE(name) {name, __builtin_cpu_supports(name) != 0},
  const Feature features[] = {VOD_SIMD_FEATURES(VOD_FEATURE){"sse2", true}};
#undef VOD_FEATURE
  char missing[512] = "";
  for (const Feature& f : features) {
    if (f.present || std::strlen(missing) + std::strlen(f.name) + 2 > sizeof missing) continue;
    std::strcat(missing, " ");
    std::strcat(missing, f.name);
  }
  if (missing[0] == '\0') return;
  std::printf(
      "This build (VOD_SIMD=%s, %s) needs instructions this processor lacks:%s.\n"
      "Build on this machine (cmake's default -DVOD_SIMD=native) or with -DVOD_SIMD=portable.\n",
      VOD_SIMD_LEVEL, VOD_SIMD_MARCH, missing);
  std::fflush(stdout);
  std::_Exit(1);
}
#endif

}  // namespace
