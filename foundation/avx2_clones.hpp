// Functions marked VOD_AVX2_CLONES are built twice, for AVX2 and for the
// generic target, and one is chosen at load time.  A build whose level
// already has AVX2 builds them once: the clones would be the same code, and
// GCC 12 emits a template's clones under one symbol when the generic target
// has AVX2 (the assembler rejects the object).
#pragma once

#if defined(__AVX2__)
#define VOD_AVX2_CLONES
#else
#define VOD_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#endif
