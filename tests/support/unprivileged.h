// Runs a check where folder and file permissions hold: in a child process that, when the tests run
// as root, gives up root for the unprivileged "nobody" (uid and gid 65534). In: a function
// returning text; out: that text, read back through a pipe, or nothing when the child failed.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace ledcalc::testing {

inline constexpr uid_t kNobody = 65534;

inline std::optional<std::string> unprivileged(const std::function<std::string()>& run) {
  int ends[2];
  if (::pipe(ends) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::close(ends[0]);
    if (::geteuid() == 0 && (::setresgid(kNobody, kNobody, kNobody) != 0 ||
                             ::setresuid(kNobody, kNobody, kNobody) != 0))
      ::_exit(2);
    const std::string out = run();
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t n = ::write(ends[1], out.data() + done, out.size() - done);
      if (n <= 0) ::_exit(3);
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(ends[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<std::size_t>(n));
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

}  // namespace ledcalc::testing
