// The configuration reader under any bytes: it either accepts a configuration, which then writes
// and reads back as the same, or refuses with one line of UTF-8; it never crashes or hangs.
//
// Input: the bytes of a configuration file, as the window or the companion would read them.
#include <cstdint>
#include <string>
#include <variant>

#include "elements/cp1251.h"
#include "elements/platform.h"
#include "fuzz_check.h"
#include "shell/config_format.h"
#include "shell/main_form.h"

using namespace ledcalc;

namespace {

class SilentPlatform : public Platform {
 public:
  void messageBox(const std::string&, const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SilentPlatform platform;
  // One form for the whole run, as the scheme cannot be moved; the reader never changes it.
  static shell::MainForm& form = *[] {
    auto* f = new shell::MainForm(platform);
    f->start();
    return f;
  }();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto parsed = shell::parseConfiguration(bytes, form);
  if (const auto* fault = std::get_if<shell::ConfigFault>(&parsed)) {
    const std::string says = shell::describe(*fault);
    FUZZ_CHECK(!says.empty() && isUtf8(says), "a refusal without readable words");
    FUZZ_CHECK(says.find_first_of("\r\n") == std::string::npos, "more than one line: %s",
               says.c_str());
    return 0;
  }
  const auto& config = std::get<shell::Configuration>(parsed);
  const auto again = shell::parseConfiguration(shell::formatConfiguration(config), form);
  const auto* back = std::get_if<shell::Configuration>(&again);
  FUZZ_CHECK(back != nullptr && *back == config, "an accepted configuration does not read back");
  return 0;
}
