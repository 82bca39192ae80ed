// The installable site's manifest: what a browser needs to install the page, its names in both
// languages from the catalogue, and the files it names being the ones the site holds.
#include "web/site.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "text/texts.h"

namespace {

using Json = nlohmann::json;
using ledcalc::text::Language;
using ledcalc::text::Text;
namespace web = ledcalc::web;

Json manifest() {
  return Json::parse(web::manifest());
}

bool held(std::string_view file) {
  const auto files = web::siteFiles();
  return std::find(files.begin(), files.end(), file) != files.end();
}

TEST(WebSite, ManifestHasWhatABrowserInstallsFrom) {
  const Json m = manifest();
  EXPECT_EQ(m["display"], "standalone");
  EXPECT_EQ(m["start_url"], web::kPageFile);
  EXPECT_EQ(m["theme_color"], "#2b2f36");
  EXPECT_EQ(m["background_color"], "#f0f0f0");
  bool any192 = false, any512 = false, maskable = false;
  for (const Json& icon : m["icons"]) {
    SCOPED_TRACE(icon.dump());
    const std::string src = icon["src"];
    EXPECT_TRUE(held(src));
    EXPECT_EQ(icon["type"], "image/png");
    any192 = any192 || (icon["sizes"] == "192x192" && icon["purpose"] == "any");
    any512 = any512 || (icon["sizes"] == "512x512" && icon["purpose"] == "any");
    maskable = maskable || icon["purpose"] == "maskable";
  }
  EXPECT_TRUE(any192 && any512 && maskable);
  const Json& handler = m["file_handlers"].at(0);
  EXPECT_EQ(handler["action"], web::kPageFile);
  EXPECT_EQ(handler["accept"]["application/json"], Json::array({".ledcalc"}));
}

// Russian, as the page starts, and English beside it: the words the desktop shows for the program.
TEST(WebSite, ManifestNamesComeFromTheCatalogueInBothLanguages) {
  struct Case {
    const char* key;
    Text text;
  };
  const Case cases[] = {{"name", Text::DesktopName}, {"description", Text::DesktopComment}};
  const Json m = manifest();
  EXPECT_EQ(m["lang"], "ru");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(m[c.key], ledcalc::text::utf8(c.text, Language::Russian));
    EXPECT_EQ(m[std::string(c.key) + "_localized"]["en"]["value"],
              ledcalc::text::utf8(c.text, Language::English));
  }
  // Short enough for a phone's home screen to show whole.
  EXPECT_LE(std::string(m["short_name"]).size(), 12u);
}

TEST(WebSite, SiteHoldsThePageTheManifestTheWorkerAndEveryIcon) {
  const auto files = web::siteFiles();
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(files.front(), web::kPageFile);
  EXPECT_TRUE(held(web::kManifestFile));
  EXPECT_TRUE(held(web::kWorkerFile));
  for (const web::SiteIcon& icon : web::kSiteIcons) EXPECT_TRUE(held(icon.file)) << icon.file;
}

}  // namespace
