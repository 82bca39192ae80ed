// A control's name in, what a screen reader is told about it out: its role, its accessible name
// in the language the user reads now (UTF-8) and whether it only shows a result; the keyboard's
// order through the client area, and the names of the dialogs and the panel. The window and the
// page both hand these on, so a screen reader hears the same in either.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ledcalc::front {

enum class Role : std::uint8_t {
  None,      // labels, frames, the picture: read as text or not at all
  Field,     // a one-line text field
  TextArea,  // the source text
  ComboBox,
  Button,
  Graphic,  // the plot
};

struct Accessible {
  Role role = Role::None;
  // Empty for a button, whose caption is its name, and for a control of Role::None.
  std::string name;
  bool readOnly = false;
};

// What a screen reader is told about the control of that name; Role::None for a name the table
// does not hold.
Accessible accessibleOf(std::string_view control);

// The client area's keyboard order: the inputs as the eye reads them, the source text, then the
// two buttons left to right. Every other control is reached by the mouse alone.
std::span<const std::string_view> tabOrder();

// The parts beside the client area that show no title of their own; a dialog is named by its
// title.
enum class Pane : std::uint8_t { MenuBar, TolerancePanel };
std::string paneName(Pane pane);

}  // namespace ledcalc::front
