#include "support/expect_stop.h"

#include <sys/wait.h>
#include <unistd.h>

#include <omp.h>

#include <cstdio>
#include <cstdlib>

#include "support/scratch_path.hpp"

namespace testing_support {

Outcome run_captured(const std::function<void()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], STDOUT_FILENO);
    close(fds[1]);
    // The child has only the forking thread: an OpenMP pool that the parent
    // started is not usable here, so parallel regions run on one thread.
    omp_set_num_threads(1);
    body();
    std::fflush(stdout);
    std::_Exit(0);
  }
  close(fds[1]);
  Outcome out;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.output.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  remove_scratch(pid);  // the child's files carry its own process id
  if (WIFEXITED(status)) out.exit_status = WEXITSTATUS(status);
  return out;
}

}  // namespace testing_support
