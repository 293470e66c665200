# The vector instruction level every source is compiled for (VOD_SIMD):
#   native    the processor of the machine that configures the build (default:
#             the program runs where it is built);
#   portable  any x86-64 processor (SSE2 only);
#   avx2      x86-64-v3 (AVX2 and FMA; the compiler still contracts nothing);
#   avx512    x86-64-v4 (AVX-512 F, CD, BW, DQ, VL).
# The level does not enter the results: floating-point operations are neither
# contracted nor reassociated at any level (-ffp-contract=off above, never
# -ffast-math).  The instruction sets the compiler may use at the chosen
# level are recorded in the generated header vod_build_cpu.h, which
# foundation/build_cpu_check.cpp checks against the running processor before
# any other code of the program or library runs.
set(VOD_SIMD native CACHE STRING "Vector instruction level: native, portable, avx2 or avx512")
set_property(CACHE VOD_SIMD PROPERTY STRINGS native portable avx2 avx512)
set(VOD_SIMD_FLAGS_native -march=native)
set(VOD_SIMD_FLAGS_portable "")
set(VOD_SIMD_FLAGS_avx2 -march=x86-64-v3)
set(VOD_SIMD_FLAGS_avx512 -march=x86-64-v4)
if(NOT DEFINED VOD_SIMD_FLAGS_${VOD_SIMD})
  message(FATAL_ERROR "VOD_SIMD=${VOD_SIMD}: choose native, portable, avx2 or avx512")
endif()
set(VOD_SIMD_FLAGS ${VOD_SIMD_FLAGS_${VOD_SIMD}})

# GCC's -march=native spelt out as the processor, instruction sets and cache
# sizes it stands for on this machine: compiler caches key on the command
# line, so a cached object of another machine's "native" is never reused,
# and the flags recorded are the ones used.
if(VOD_SIMD STREQUAL "native" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} -march=native -E -v -x c++ /dev/null
    ERROR_VARIABLE vod_driver OUTPUT_QUIET)
  string(REGEX MATCH "[^\n]*cc1plus [^\n]*" vod_driver "${vod_driver}")
  separate_arguments(vod_driver UNIX_COMMAND "${vod_driver}")
  set(VOD_SIMD_FLAGS "")
  set(vod_take_next OFF)
  foreach(arg ${vod_driver})
    if(vod_take_next)
      list(APPEND VOD_SIMD_FLAGS --param=${arg})
      set(vod_take_next OFF)
    elseif(arg MATCHES "^-m")
      list(APPEND VOD_SIMD_FLAGS ${arg})
    elseif(arg STREQUAL "--param")
      set(vod_take_next ON)
    endif()
  endforeach()
  if(NOT VOD_SIMD_FLAGS MATCHES "-march=")
    message(FATAL_ERROR "VOD_SIMD=native: cannot read what -march=native means to ${CMAKE_CXX_COMPILER}")
  endif()
endif()

# The compiler's feature macros at this level, as the names the processor
# check knows them by (macro:name).
set(VOD_CPU_FEATURE_NAMES
  SSE3:sse3 SSSE3:ssse3 SSE4_1:sse4.1 SSE4_2:sse4.2 SSE4A:sse4a POPCNT:popcnt LZCNT:lzcnt MOVBE:movbe
  AES:aes PCLMUL:pclmul SHA:sha F16C:f16c BMI:bmi BMI2:bmi2 ADX:adx RDRND:rdrnd FMA:fma FMA4:fma4 XOP:xop
  AVX:avx AVX2:avx2 AVXVNNI:avxvnni VAES:vaes VPCLMULQDQ:vpclmulqdq GFNI:gfni
  AVX512F:avx512f AVX512CD:avx512cd AVX512BW:avx512bw AVX512DQ:avx512dq AVX512VL:avx512vl
  AVX512IFMA:avx512ifma AVX512VBMI:avx512vbmi AVX512VBMI2:avx512vbmi2 AVX512VNNI:avx512vnni
  AVX512BITALG:avx512bitalg AVX512VPOPCNTDQ:avx512vpopcntdq AVX512BF16:avx512bf16
  AVX512VP2INTERSECT:avx512vp2intersect)
execute_process(
  COMMAND ${CMAKE_CXX_COMPILER} ${VOD_SIMD_FLAGS} -dM -E -x c++ /dev/null
  OUTPUT_VARIABLE vod_macros RESULT_VARIABLE vod_macros_failed)
if(vod_macros_failed)
  message(FATAL_ERROR "VOD_SIMD=${VOD_SIMD}: the compiler does not take ${VOD_SIMD_FLAGS}")
endif()
set(VOD_SIMD_FEATURES "")
set(vod_feature_list "")
foreach(pair ${VOD_CPU_FEATURE_NAMES})
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 macro)
  list(GET pair 1 name)
  if(vod_macros MATCHES "#define __${macro}__ 1")
    string(APPEND VOD_SIMD_FEATURES " X(\"${name}\")")
    list(APPEND vod_feature_list ${name})
  endif()
endforeach()
list(JOIN vod_feature_list " " vod_feature_list)
list(JOIN VOD_SIMD_FLAGS " " vod_flags_text)
string(REGEX MATCH "-march=[^ ]*" vod_march "${vod_flags_text}")
if(vod_feature_list STREQUAL "")
  set(vod_feature_list "the baseline instructions only")
endif()
message(STATUS "VOD_SIMD=${VOD_SIMD} ${vod_march}: needs ${vod_feature_list}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/vod_build_cpu.h.in ${CMAKE_BINARY_DIR}/generated/vod_build_cpu.h @ONLY)
add_compile_options(${VOD_SIMD_FLAGS})
