// The program's entry logic: the "/ih" information box, or a normal run of the main scheme with
// the window's event loop supplied by the caller.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "elements/platform.h"
#include "shell/main_form.h"

namespace ledcalc::shell {

// The box the "/ih" switch shows (Windows-1251).
inline constexpr const char* kInfoCaption = "Tessarn Info";
std::string infoText();

// args are the command-line arguments after the program name; only the first one counts.
// runWindow shows the started scheme and returns when the window is closed. Returns the exit
// status.
int runEntry(const std::vector<std::string>& args, Platform& platform,
             const std::function<void(MainForm&)>& runWindow, std::string webAddress = "");

}  // namespace ledcalc::shell
