// The main scheme after its start-up calculation, over a recording platform; every output the
// window shows as strings, to compare two schemes or two moments; typing a text key by key.
#pragma once

#include <string>
#include <vector>

#include "shell/main_form.h"
#include "support/recording_platform.h"

namespace ledcalc::testing {

struct StartedForm {
  RecordingPlatform platform;
  shell::MainForm form{platform, ""};
  StartedForm() {
    form.start();
    platform.fireTimer();
  }
};

// Every output the window shows, one string per field or line.
inline std::vector<std::string> outputs(shell::MainForm& form) {
  std::vector<std::string> all;
  for (int led = 1; led <= 12; ++led) {
    all.push_back(form.uinField(led).text());
    all.push_back(form.uadcField(led).text());
    all.push_back(form.codeField(led).text());
  }
  all.push_back(form.dumpLineField().text());
  all.push_back(form.sourceMemo().text());
  for (const auto& line : form.hexLines().lines()) all.push_back(line);
  for (auto* frame : {&form.vrefFrame(), &form.uadcFrame(), &form.peakTimeFrame()})
    all.push_back(frame->visible() ? "shown" : "hidden");
  return all;
}

// Key by key: the first key replaces the selected text, each further one goes at the end.
inline void typeInto(shell::FieldControl& field, const std::string& text) {
  for (std::size_t n = 1; n <= text.size(); ++n) field.edit(text.substr(0, n), static_cast<int>(n));
}

}  // namespace ledcalc::testing
