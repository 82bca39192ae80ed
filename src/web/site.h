// The page as an installable web app where it is served: the manifest a browser reads to install
// it (names and description from the catalogue in both languages, icons, colours, and the
// configuration files it opens) and the files of the site folder the build writes beside it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ledcalc::web {

// The site folder's files besides the manifest: the page, its worker and the icons the manifest
// names; the worker keeps all of them for use offline.
inline constexpr std::string_view kPageFile = "ledcalc.html";
inline constexpr std::string_view kManifestFile = "ledcalc.webmanifest";
inline constexpr std::string_view kWorkerFile = "ledcalc-worker.js";

struct SiteIcon {
  std::string_view file;
  int size;
  std::string_view purpose;  // "any", or "maskable": drawn to be cut to any shape
};
inline constexpr std::array<SiteIcon, 3> kSiteIcons = {{
    {"icon192.png", 192, "any"},
    {"icon512.png", 512, "any"},
    {"icon512maskable.png", 512, "maskable"},
}};

// The program's own name, the same in every language, short enough to stand whole under an icon
// on a phone's home screen.
inline constexpr std::string_view kShortName = "ledcalc";

// Every file of the site folder, the page first: what the worker keeps for use offline.
std::vector<std::string_view> siteFiles();

// The manifest as JSON text (UTF-8): Russian first, as the page starts, English beside it.
std::string manifest();

}  // namespace ledcalc::web
