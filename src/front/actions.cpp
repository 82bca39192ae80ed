// The commands the core carries out whole, one function each in one table; boxes go through the
// form's platform, as every box of the core does.
#include "front/actions.h"

#include <algorithm>
#include <array>

#include "elements/cp1251.h"
#include "front/about.h"

namespace ledcalc::front {
namespace {

void copyHex(CommandHost& host) {
  std::vector<std::string> lines;
  for (const auto& line : host.form().hexLines().lines()) lines.push_back(utf8FromCp1251(line));
  host.copyLines(lines);
}

void about(CommandHost& host) {
  host.form().platform().messageBox(aboutCaption(), aboutText(host.toolkitLine()));
}

struct ActionRow {
  Command command;
  void (*action)(CommandHost&);
};

constexpr std::array<ActionRow, 2> kActions = {{
    {Command::CopyHex, copyHex},
    {Command::About, about},
}};

const ActionRow* actionOf(Command command) {
  const auto* row = std::find_if(kActions.begin(), kActions.end(),
                                 [command](const ActionRow& r) { return r.command == command; });
  return row == kActions.end() ? nullptr : row;
}

}  // namespace

bool carriedInCore(Command command) {
  return actionOf(command) != nullptr;
}

void run(Command command, CommandHost& host) {
  if (const ActionRow* row = actionOf(command)) row->action(host);
}

}  // namespace ledcalc::front
