// Runs ledcalc-cli as a separate process, as a script would, and captures what it writes.
#pragma once

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "text/language.h"

#ifndef LEDCALC_CLI
#error "LEDCALC_CLI must name the ledcalc-cli binary"
#endif

namespace ledcalc::testing {

struct CliRun {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

// This process's environment with the locale variables replaced by locale ("NAME=VALUE" each;
// none leaves them all unset). The companion's tests are written against its English lines, so a
// run is English unless it asks otherwise, whatever the developer's locale.
inline std::vector<std::string> environmentWith(const std::vector<std::string>& locale = {
                                                    "LANG=en_US.UTF-8"}) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    const std::string_view name = entry.substr(0, entry.find('='));
    bool isLocale = false;
    for (const std::string_view variable : ledcalc::text::kLocaleVariables)
      isLocale = isLocale || name == variable;
    if (!isLocale) env.emplace_back(entry);
  }
  env.insert(env.end(), locale.begin(), locale.end());
  return env;
}

// Runs program with args (argv[0] is program itself) in the environment env.
inline CliRun runProgram(const char* program, const std::vector<std::string>& args,
                         std::vector<std::string> env = environmentWith()) {
  CliRun run;
  int outPipe[2];
  int errPipe[2];
  if (pipe(outPipe) != 0) return run;
  if (pipe(errPipe) != 0) {
    close(outPipe[0]);
    close(outPipe[1]);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
    posix_spawn_file_actions_addclose(&actions, fd);

  std::vector<std::string> argv0{program};
  argv0.insert(argv0.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argv0) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(outPipe[1]);
  close(errPipe[1]);

  // Both pipes are drained together, so a child that fills one of them never blocks.
  std::array<pollfd, 2> fds{pollfd{outPipe[0], POLLIN, 0}, pollfd{errPipe[0], POLLIN, 0}};
  std::array<std::string*, 2> sinks{&run.out, &run.err};
  int open = 2;
  while (spawned == 0 && open > 0) {
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buf[4096];
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<std::size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        fds[i].fd = -1;
        --open;
      }
    }
  }
  close(outPipe[0]);
  close(errPipe[0]);
  if (spawned != 0) return run;
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
  return run;
}

// The companion under test: the program LEDCALC_CLI names in the environment (the node build,
// ledcalc-cli.js) or else the one built beside these tests.
inline const char* cliProgram() {
  const char* chosen = std::getenv("LEDCALC_CLI");
  return chosen != nullptr && *chosen != '\0' ? chosen : LEDCALC_CLI;
}

// The node build runs inside node's process, which Linux sees instead of the program.
inline bool cliUnderNode() {
  return std::string_view(cliProgram()).ends_with(".js");
}

// Under qemu-user the companion starts through the script that runs the emulator
// (ledcalc-cli-emulated, see tests/cli/CMakeLists.txt).
inline bool cliUnderEmulator() {
  return std::string_view(cliProgram()).ends_with("-emulated");
}

inline CliRun runCli(const std::vector<std::string>& args) {
  return runProgram(cliProgram(), args);
}

// The same with the companion's address space limited to limitKb kilobytes.
inline CliRun runCliWithin(long limitKb, const std::vector<std::string>& args) {
  std::vector<std::string> shellArgs{
      "-c", "ulimit -v " + std::to_string(limitKb) + R"( && exec "$0" "$@")", cliProgram()};
  shellArgs.insert(shellArgs.end(), args.begin(), args.end());
  return runProgram("/bin/sh", shellArgs);
}

}  // namespace ledcalc::testing
