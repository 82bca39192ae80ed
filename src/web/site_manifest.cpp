// ledcalc_manifest: prints the installed page's manifest for the build's site folder, or with
// --files the names of the files the site holds, one a line, for the build to copy and the
// worker to keep.
#include <cstdio>
#include <string>
#include <string_view>

#include "web/site.h"

int main(int argc, char** argv) {
  std::string text;
  if (argc == 2 && std::string_view(argv[1]) == "--files") {
    for (std::string_view file : ledcalc::web::siteFiles()) (text += file) += '\n';
  } else if (argc == 1) {
    text = ledcalc::web::manifest();
  } else {
    std::fputs("usage: ledcalc_manifest [--files]\n", stderr);
    return 2;
  }
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
