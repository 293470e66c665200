/* One call of a C host run in a child process, so that a refused argument
   (the library prints its message and ends the process with status 1) or a
   fault ends the child and not the test.  The child's standard output is
   collected and matched. */
#ifndef VOD_C_HOST_REFUSAL_H
#define VOD_C_HOST_REFUSAL_H

#include <sys/wait.h>
#include <unistd.h>

#include "host_support.h"

/* Runs call(arg) in a child and expects it to exit with `code` and print
   `message` (NULL: anything); a call that returns exits with status 0. */
static void host_expect_exit(const char* label, void (*call)(const void*), const void* arg, int code,
                             const char* message) {
  int out[2];
  if (pipe(out) != 0) {
    printf("FAIL pipe\n");
    ++failures;
    return;
  }
  fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    call(arg);
    fflush(stdout);
    _exit(0); /* the call returned: the argument was taken */
  }
  close(out[1]);
  char text[4096];
  size_t got = 0;
  ssize_t k;
  while (got < sizeof text - 1 && (k = read(out[0], text + got, sizeof text - 1 - got)) > 0) got += (size_t)k;
  text[got] = '\0';
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != code || (message && strstr(text, message) == NULL)) {
    if (WIFSIGNALED(status))
      printf("FAIL %s: killed by signal %d, expected exit %d", label, WTERMSIG(status), code);
    else
      printf("FAIL %s: status %d, expected exit %d", label, WIFEXITED(status) ? WEXITSTATUS(status) : -1, code);
    printf(" with \"%s\"; output: %s\n", message ? message : "", text);
    ++failures;
  }
}

#endif
