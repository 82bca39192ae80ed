/*
 * Brings the scheme up in two stages: the constructor connects parts that already exist, and start
 * sets them going.
 */
#include "shell/main_form.h"

#include <stdexcept>

#include "elements/cp1251.h"

namespace ledcalc::shell {

MainForm::MainForm(Platform& platform, std::string webAddress)
    : RuntimeHolder(platform),
      Scheme(ownRuntime),
      mainWindow_(runtime(), cp1251("Калькулятор для универсального индикатора ") + webAddress,
                  kOuterSize, kClientSize) {
  // The links refer to members, so they are made here, after the last member is built.
  linkInputs();
  linkSaving();
  linkRecalculation();
  linkPlotAndSource();
  linkEepromChain();
}

void MainForm::start() {
  // The runtime must be live before its start-up list runs.
  runtime().setLive(true);
  runtime().runStartup();
}

// Gives the first control of that name in creation order, or null.
Control* MainForm::find(std::string_view name) const {
  for (Control* c : controls())
    if (c->name() == name) return c;
  return nullptr;
}

void MainForm::missing(std::string_view name) {
  throw std::logic_error("no control named " + std::string(name));
}

}  // namespace ledcalc::shell
