#include "shell/main_form.h"

#include <stdexcept>

#include "elements/cp1251.h"

namespace ledcalc::shell {

namespace {

TClassMainForm_4BDBE90* currentForm = nullptr;

}  // namespace

TClassMainForm_4BDBE90::TClassMainForm_4BDBE90(Platform& platform, std::string webAddress)
    : RuntimeHolder(platform), Scheme(ownRuntime) {
  currentForm = this;

  mainWindow_ = &adopt<WindowModel>(
      "mainWindow", runtime(), cp1251("Калькулятор для универсального индикатора ") + webAddress,
      kOuterSize, kClientSize);
  createControls();

  createElements();
  linkInputs();
  linkSaving();
  linkRecalculation();
  linkPlotAndSource();
  linkEepromChain();
}

TClassMainForm_4BDBE90::~TClassMainForm_4BDBE90() {
  controls_.clear();
  while (!owned_.empty()) {
    if (onTeardown) onTeardown(owned_.back().name);
    owned_.pop_back();
  }
  // The reference outlives the scheme only in name; nothing may reach a destroyed scheme by it.
  if (currentForm == this) currentForm = nullptr;
}

TClassMainForm_4BDBE90* TClassMainForm_4BDBE90::current() {
  return currentForm;
}

void TClassMainForm_4BDBE90::start() {
  runtime().setLive(true);
  runtime().runStartup();
}

void TClassMainForm_4BDBE90::createControls() {
  for (const ControlRow& row : controlTable()) {
    const std::string name(row.name);
    controls_.push_back(buildControl(
        row, runtime(), [&]<class T>(std::type_identity<T>, auto&&... args) -> Control* {
          return &adopt<T>(name, std::forward<decltype(args)>(args)...);
        }));
  }
}

Control* TClassMainForm_4BDBE90::find(std::string_view name) const {
  for (Control* c : controls_)
    if (c->name() == name) return c;
  return nullptr;
}

void TClassMainForm_4BDBE90::missing(std::string_view name) {
  throw std::logic_error("no control named " + std::string(name));
}

}  // namespace ledcalc::shell
