// The shell layer's generated class names, each an alias of the readable class it names, so a
// search for a generated name still lands on its class.
#pragma once

namespace ledcalc::shell {

class MainForm;

using TClassMainForm_4BDBE90 = MainForm;

}  // namespace ledcalc::shell
