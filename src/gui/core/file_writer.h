// Writing a saved file so that a failure never leaves half a file: the bytes go to a temporary
// file beside the target, which then replaces it in one step.
#pragma once

#include <QString>
#include <string>

#include "elements/platform.h"

namespace ledcalc::gui {

// path and the returned reason are Windows-1251. On failure the old file, if any, is untouched.
WriteResult writeFileAtomically(const std::string& path, const std::string& bytes);
// The same for a name that need not fit Windows-1251 (configuration and firmware files). An
// existing file keeps its permissions. Where the folder forbids new files, the file itself is
// written in place unless directWriteFallback is false (then such a write fails and the old file
// stays whole).
WriteResult writeFileAtomicallyAt(const QString& path, const std::string& bytes,
                                  bool directWriteFallback = true);

}  // namespace ledcalc::gui
