// A command and what a front end lends it in; the command carried out whole by the core out, for
// the commands whose work needs no dialog of a front end's own (copying the HEX lines, the version
// box). A menu item of this kind is its row in commands.h and its entry here, nothing more.
#pragma once

#include <string>
#include <vector>

#include "front/commands.h"
#include "shell/main_form.h"

namespace ledcalc::front {

// What a front end lends such a command: the form, the clipboard and the toolkit's name.
class CommandHost {
 public:
  virtual ~CommandHost() = default;
  virtual shell::MainForm& form() = 0;
  // Lines for the clipboard (UTF-8), joined the platform's way by the front end.
  virtual void copyLines(const std::vector<std::string>& lines) = 0;
  // The toolkit the front end is built on, for the version box ("Qt 6.4.2"); none in the page.
  virtual std::string toolkitLine() { return {}; }
};

// Whether the core carries the command out; run does it (nothing for another command).
bool carriedInCore(Command command);
void run(Command command, CommandHost& host);

}  // namespace ledcalc::front
