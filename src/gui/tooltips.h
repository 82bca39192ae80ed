// What the mouse pointer tells about a control: the meaning, range and unit of an input field and
// the meaning of a warning frame.
#pragma once

#include <QString>
#include <string_view>

namespace ledcalc::gui {

// The tooltip of a control by its name; empty for a control without one.
QString toolTipFor(std::string_view control);

}  // namespace ledcalc::gui
