// Thousands of random user actions on the headless main scheme, each followed by the properties
// that must hold after any action: fields hold valid or incomplete texts, the codes agree with the
// Uadc column and the accepted Vref, and the dump line, HEX records and source lines carry
// exactly the codes and the two setting bytes. The seed is printed; LEDCALC_RANDOM_SEED replays a
// run, LEDCALC_RANDOM_ACTIONS changes its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "elements/value.h"
#include "shell/main_form.h"
#include "support/recording_platform.h"

namespace ledcalc::shell {
namespace {

using testing::RecordingPlatform;

constexpr int kLeds = 12;
constexpr int kDefaultActions = 4000;

// Two hexadecimal digits of a code, dump or record, as the byte they spell.
int byteOf(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  return value;
}

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return (v != nullptr && *v != '\0') ? std::strtoull(v, nullptr, 10) : fallback;
}

// Fixed pieces the generator combines; incomplete and invalid texts mix with generated numbers.
constexpr const char* kIncomplete[] = {"", "-", "+", "5e", "1.5E", "2e-", "-3e+", "$", "0x", "0X"};
constexpr const char* kInvalid[] = {"4,2,5", "abc", "1.2.3", "1e5x", ".",  "--1", "5 V",
                                    "1e",    "$G",  "0x1g",  "++2",  "e5", " 1"};

class RandomUse : public ::testing::Test {
 protected:
  RandomUse() {
    link(form.runtime(), form.recalcHub().out[4], counter);
    form.start();
    platform.fireTimer();
    for (int led = 1; led <= kLeds; ++led) inputs.push_back(&form.uinField(led));
    inputs.push_back(&form.rUpperField());
    inputs.push_back(&form.rLowerField());
    inputs.push_back(&form.vrefField());
    inputs.push_back(&form.peakTimeField());
  }

  // A number text in one of the forms the field syntax allows, mostly of everyday size.
  std::string numberText(FieldControl& f) {
    if (f.fieldKind() == FieldControl::Kind::Integer) {
      const int n = std::uniform_int_distribution<int>(-100, 4000)(rng);
      switch (pick(4)) {
        case 0:
          return "$" + rules::intToHex(n < 0 ? -n : n, 1);
        case 1:
          return "0x" + rules::intToHex(n < 0 ? -n : n, 1);
        case 2:
          return (n < 0 ? "" : "+") + std::to_string(n);
        default:
          return std::to_string(n);
      }
    }
    const double limit = &f == &form.vrefField() ? 6.0 : (pick(20) == 0 ? 1e6 : 60.0);
    double v = std::uniform_real_distribution<double>(pick(8) == 0 ? -limit : 0.0, limit)(rng);
    if (pick(30) == 0) v = std::pow(10.0, std::uniform_int_distribution<int>(-30, 300)(rng));
    std::string t = rules::realToText(v);
    if (t.size() > 12) t.resize(12);
    switch (pick(8)) {
      case 0:
        return t + "e" + std::to_string(pick(5) - 2);
      case 1:
        return t + " E +1";
      case 2:
        return t.find('.') == std::string::npos ? t + "." : t;
      case 3:
        return t.starts_with("0.") ? t.substr(1) : t;
      case 4:
        // With a decimal comma, as a Russian keyboard's keypad types it.
        std::replace(t.begin(), t.end(), '.', ',');
        return t;
      default:
        return t;
    }
  }
  std::string junk() {
    std::string s(pick(12), '\0');
    for (char& c : s) c = static_cast<char>(pick(256));
    return s;
  }
  std::string anyText(FieldControl& f) {
    switch (pick(10)) {
      case 0:
        return kIncomplete[pick(std::size(kIncomplete))];
      case 1:
        return kInvalid[pick(std::size(kInvalid))];
      case 2:
        return junk();
      default:
        return numberText(f);
    }
  }
  std::size_t pick(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  }

  // One random action; returns what it was, for the failure message.
  std::string act() {
    const std::size_t kind = pick(20);
    if (kind == 0) {
      const int i = static_cast<int>(pick(8)) - 1;  // -1 and 6 are refused by the combo
      form.filterCombo().select(i);
      if (i >= 0 && i < 6) filterIndex = i;
      return "select " + std::to_string(i);
    }
    if (kind == 1) {
      memoEdited = true;
      const std::string t = pick(2) == 0 ? junk() : std::string("$00,$00\r\nhand-written");
      form.sourceMemo().edit(t);
      return "memo edit";
    }
    if (kind == 2) {
      // Read-only fields ignore typing.
      form.codeField(static_cast<int>(pick(kLeds)) + 1).edit("ZZZZ", 4);
      return "typing into a code field";
    }
    FieldControl& f = *inputs[pick(inputs.size())];
    const std::string text = anyText(f);
    f.edit(text, static_cast<int>(text.size()));
    if (const std::string taken = FieldControl::entered(f.fieldKind(), text); f.text() == taken)
      noteAccepted(f, taken);
    return f.name() + " <- \"" + text + "\"";
  }

  // What a text that stayed in a field changes in the model of accepted settings.
  void noteAccepted(FieldControl& f, const std::string& text) {
    if (&f == &form.vrefField() && rules::isRealText(text)) {
      const double v = rules::textToReal(text);
      if (!(v > 5.0) && !(v < 0.1)) acceptedVref = v;
    }
    if (&f == &form.peakTimeField()) {
      if (const auto p = FieldControl::parseInteger(text)) {
        const std::int32_t n = rules::realToInt(rules::div(*p, 12.0));
        if (n >= 0 && n <= 255) peakByte = rules::intToHex(n, 2);
      }
    }
  }

  void checkFields() {
    for (FieldControl* f : inputs) {
      const std::string& t = f->text();
      const bool ok = FieldControl::validFor(f->fieldKind(), t) ||
                      FieldControl::validFor(f->fieldKind(), t + "0");
      EXPECT_TRUE(ok) << f->name() << " holds \"" << t << "\"";
    }
  }

  // The code of one LED from its Uadc text and the accepted Vref, as the code stage computes it.
  std::string expectedCode(int led) {
    const double u = rules::textToReal(form.uadcField(led).text());
    const double q = rules::div(rules::mul(u, 1023.0), acceptedVref);
    const std::int64_t n = rules::realToInt64(q).value_or(0);
    return rules::intToHex(static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, 0xFFFF)), 4);
  }

  void checkOutputs() {
    std::vector<std::string> codes;
    for (int led = 1; led <= kLeds; ++led) {
      codes.push_back(form.codeField(led).text());
      EXPECT_EQ(codes.back(), expectedCode(led)) << "LED " << led;
    }
    const std::string filterByte = rules::intToHex(1 << filterIndex, 2);

    std::string dump;
    for (const auto& c : codes) dump += c + "  ";
    dump += "00  00  00  00  " + filterByte + "  " + peakByte;
    EXPECT_EQ(form.dumpLineField().text(), dump);

    // The 32 EEPROM bytes, each stored in the HEX records as a byte followed by 00.
    std::vector<int> image;
    for (const auto& c : codes) {
      image.push_back(byteOf(c.substr(0, 2)));
      image.push_back(byteOf(c.substr(2, 2)));
    }
    for (int b : {0, 0, 0, 0, byteOf(filterByte), byteOf(peakByte), 255, 255}) image.push_back(b);
    const auto& lines = form.hexLines().lines();
    ASSERT_EQ(lines.size(), 6u);
    for (int r = 0; r < 4; ++r) {
      std::string record = ":10" + rules::intToHex(0x4200 + 16 * r, 4) + "00";
      for (int k = 0; k < 8; ++k) record += rules::intToHex(image[8 * r + k], 2) + "00";
      const std::string& line = lines[1 + r];
      EXPECT_EQ(line.substr(0, record.size()), record) << "record " << r;
      int sum = 0;
      for (std::size_t i = 1; i + 1 < line.size(); i += 2) sum += byteOf(line.substr(i, 2));
      EXPECT_EQ(line.size(), record.size() + 2) << line;
      EXPECT_EQ(sum % 256, 0) << line;
    }
    EXPECT_EQ(lines[5], ":00000001FF");

    const auto source = MemoControl::linesOf(form.sourceMemo().text());
    if (!memoEdited && source.size() == 13) {
      for (int led = 0; led < kLeds; ++led) {
        const std::string& c = codes[static_cast<std::size_t>(led)];
        EXPECT_TRUE(source[static_cast<std::size_t>(led)].starts_with("$" + c.substr(0, 2) + ",$" +
                                                                      c.substr(2, 2) + ",_"))
            << source[static_cast<std::size_t>(led)];
      }
      EXPECT_EQ(source[12], "$00,$00,$00,$00,$" + filterByte + ",$" + peakByte);
    }
  }

  RecordingPlatform platform;
  MainForm form{platform};
  int recalcs = 0;
  WorkPoint counter{[this](Value&) { ++recalcs; }};
  std::vector<FieldControl*> inputs;
  std::mt19937_64 rng;
  double acceptedVref = 5.0;
  int filterIndex = 0;
  std::string peakByte = "2A";
  bool memoEdited = false;
};

TEST_F(RandomUse, PropertiesHoldAfterEveryAction) {
  const std::uint64_t seed = envNumber("LEDCALC_RANDOM_SEED", std::random_device{}());
  const std::uint64_t actions = envNumber("LEDCALC_RANDOM_ACTIONS", kDefaultActions);
  std::cout << "random use: seed " << seed << " (replay with LEDCALC_RANDOM_SEED=" << seed << "), "
            << actions << " actions\n";
  rng.seed(seed);
  // The last recalculation ended without a formula error box, so the outputs are current.
  bool lastRunGood = true;
  for (std::uint64_t n = 0; n < actions; ++n) {
    const std::size_t boxes = platform.boxes.size();
    const int before = recalcs;
    const std::string what = act();
    SCOPED_TRACE("action " + std::to_string(n) + ": " + what + " (seed " + std::to_string(seed) +
                 ")");
    if (platform.boxes.size() > boxes) {
      lastRunGood = false;
      for (std::size_t b = boxes; b < platform.boxes.size(); ++b)
        EXPECT_EQ(platform.boxes[b].caption, "String-Debug");
    } else if (recalcs > before) {
      lastRunGood = true;
      memoEdited = false;
    }
    checkFields();
    if (lastRunGood) checkOutputs();
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace ledcalc::shell
