/* Arrays of exactly the size a header states, each ending where a page that
   can be neither read nor written begins: a procedure that runs past one
   faults.  And a table of calls, each run in a child process and expected to
   return or to be refused with status 1 and a message. */
#ifndef VOD_C_HOST_GUARDED_H
#define VOD_C_HOST_GUARDED_H

#define _DEFAULT_SOURCE /* MAP_ANONYMOUS */
#include <sys/mman.h>

#include "host_refusal.h"

/* `count` zeroed elements of `size` bytes that end where a page without
   access begins.  Never unmapped: a test maps a few in each child. */
static void* guarded(size_t count, size_t size) {
  const size_t page = (size_t)sysconf(_SC_PAGESIZE), bytes = count * size;
  const size_t span = (bytes + page - 1) / page * page;
  char* base = mmap(NULL, span + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED || mprotect(base + span, page, PROT_NONE) != 0) {
    printf("FAIL guard page\n");
    exit(3);
  }
  return base + span - bytes;
}
#define GUARDED_REALS(count) ((double*)guarded((size_t)(count), sizeof(double)))
#define GUARDED_INTS(count) ((int32_t*)guarded((size_t)(count), sizeof(int32_t)))
#define GUARDED_TEXT(count) ((char*)guarded((size_t)(count), 1))

/* A copy of `count` integers or reals in a guarded array. */
static inline int32_t* guarded_ints_from(const int32_t* from, size_t count) {
  int32_t* to = GUARDED_INTS(count);
  memcpy(to, from, count * sizeof *to);
  return to;
}
static inline double* guarded_reals_from(const double* from, size_t count) {
  double* to = GUARDED_REALS(count);
  memcpy(to, from, count * sizeof *to);
  return to;
}

/* One call with one integer: the count, index or entry under test. */
struct bound_case {
  const char* label;
  void (*call)(int32_t);
  int32_t value;
  const char* refusal; /* NULL: the call fits its arrays and returns */
};

static void run_bound_case(const void* c) {
  const struct bound_case* b = c;
  b->call(b->value);
}

static inline void run_bound_cases(const struct bound_case* cases, size_t count) {
  for (size_t i = 0; i < count; ++i)
    host_expect_exit(cases[i].label, run_bound_case, &cases[i], cases[i].refusal ? 1 : 0, cases[i].refusal);
}

#endif
