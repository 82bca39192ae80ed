#include "web/site.h"

#include <nlohmann/json.hpp>

#include "shell/palette.h"
#include "text/texts.h"

namespace ledcalc::web {

namespace {

using Json = nlohmann::ordered_json;
using text::Language;
using text::Text;

// A name in Russian with its English beside it, under the manifest's localized key.
void named(Json& manifest, const char* key, Text id) {
  manifest[key] = text::utf8(id, Language::Russian);
  manifest[std::string(key) + "_localized"] = {
      {"en", {{"value", text::utf8(id, Language::English)}, {"lang", "en"}}}};
}

}  // namespace

std::vector<std::string_view> siteFiles() {
  std::vector<std::string_view> files = {kPageFile, kManifestFile, kWorkerFile};
  for (const SiteIcon& icon : kSiteIcons) files.push_back(icon.file);
  return files;
}

std::string manifest() {
  Json m = Json::object();
  m["lang"] = "ru";
  m["dir"] = "ltr";
  // The same words the desktop's menu shows for the installed program.
  named(m, "name", Text::DesktopName);
  m["short_name"] = kShortName;
  named(m, "description", Text::DesktopComment);
  m["id"] = kPageFile;
  m["start_url"] = kPageFile;
  m["scope"] = "./";
  m["display"] = "standalone";
  // The icon's tile for an installed page's title bar; the button face while the page loads.
  m["theme_color"] = shell::palette::cssColour(shell::palette::kIconTile);
  m["background_color"] = shell::palette::cssColour(shell::palette::kButtonFace);
  Json icons = Json::array();
  for (const SiteIcon& icon : kSiteIcons) {
    const std::string size = std::to_string(icon.size);
    icons.push_back({{"src", icon.file},
                     {"sizes", size + "x" + size},
                     {"type", "image/png"},
                     {"purpose", icon.purpose}});
  }
  m["icons"] = icons;
  // Installed, the page opens configurations the system hands it (launchQueue).
  m["file_handlers"] = Json::array(
      {{{"action", kPageFile}, {"accept", {{"application/json", Json::array({".ledcalc"})}}}}});
  return m.dump(2) + "\n";
}

}  // namespace ledcalc::web
