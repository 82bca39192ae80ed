// Writing a saved file so that a failure never leaves half a file: the bytes go to a temporary
// file beside the target, which then replaces it in one step.
#pragma once

#include <QString>
#include <string>

#include "elements/platform.h"

namespace ledcalc::gui {

// path and the returned reason are Windows-1251. On failure the old file, if any, is untouched.
WriteResult writeFileAtomically(const std::string& path, const std::string& bytes);
// The same for a name that need not fit Windows-1251 (configuration files).
WriteResult writeFileAtomicallyAt(const QString& path, const std::string& bytes);

}  // namespace ledcalc::gui
