#include "shell/controls.h"

#include <algorithm>
#include <array>
#include <limits>

#include "elements/cp1251.h"
#include "hexrecord/record.h"

namespace ledcalc::shell {

namespace {

char asciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
using hexrecord::hexDigit;

// Digits in base 10 or 16 over the whole of s, at least one; nullopt when any character is not a
// digit or the number leaves the 32-bit range (with the sign already applied).
std::optional<std::int32_t> digitsValue(std::string_view s, int base, bool negative) {
  if (s.empty()) return std::nullopt;
  const std::int64_t limit =
      negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
               : std::numeric_limits<std::int32_t>::max();
  std::int64_t n = 0;
  for (char c : s) {
    const int d = base == 16 ? hexDigit(c) : (isDigit(c) ? c - '0' : -1);
    if (d < 0) return std::nullopt;
    n = n * base + d;
    if (n > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -n : n);
}

// Whether the text ends in an empty last line (no lines at all counts too); line breaks as
// linesOf reads them, so an LF alone is part of a line.
bool lastLineEmpty(const Text& text) {
  return text.empty() || text.ends_with('\r') || text.ends_with("\r\n");
}

}  // namespace

// ---- Label, picture, frame ----------------------------------------------------------------------

LabelControl::LabelControl(std::string name, Rect rect, FontId font, Text text)
    : Control(std::move(name), ControlKind::Label, rect, font), text_(std::move(text)) {}

void LabelControl::setText(Text text) {
  if (text == text_) return;
  text_ = std::move(text);
  notifyView();
}

void LabelControl::sizeToText(int textWidth, int textHeight) {
  Rect r = rect();
  r.width = textWidth + 1;
  r.height = textHeight + 1;
  setRect(r);
  notifyView();
}

PictureControl::PictureControl(std::string name, Rect rect, FontId font, std::string resource)
    : Control(std::move(name), ControlKind::Picture, rect, font), resource_(std::move(resource)) {}

FrameControl::FrameControl(std::string name, Rect rect, FontId font)
    : Control(std::move(name), ControlKind::Frame, rect, font) {
  setVisible(false);
  show.fn = [this](Value& v) {
    setVisible(!(v.isInt() && v.toInt() == 0));
    notifyView();
  };
}

// ---- Field --------------------------------------------------------------------------------------

FieldControl::FieldControl(std::string name, Rect rect, FontId font, Kind kind, bool readOnly,
                           Text initial)
    : Control(std::move(name), ControlKind::Field, rect, font),
      kind_(kind),
      readOnly_(readOnly),
      text_(initial),
      lastValid_(std::move(initial)) {
  setText.fn = [this](Value& v) {
    if (textSource.linked()) {
      // A long source text (the dump line) is copied into the field's own buffer, not pulled as
      // a copy first.
      Value pulled;
      Text spare;
      text_ = textSource.pullInPlace(pulled).textIn(spare);
    } else {
      text_ = std::move(v).toText();
    }
    checked_ = false;
    value.kept = nullptr;
    caret_ = std::min(caret_, static_cast<int>(text_.size()));
    notification();
  };
  value.fn = [this]() -> Value {
    // A check that only repeats the last one changes nothing a view shows; it is what nearly
    // every pull of a threshold meets, so it answers from the kept Value directly.
    if (checked_) return checkedValue_;
    return checkAndShow();
  };
}

std::optional<std::int32_t> FieldControl::parseInteger(std::string_view v) {
  // Prefixes compared lower-cased; hexDigit takes either case of the digits.
  if (v.starts_with('$')) return digitsValue(v.substr(1), 16, false);
  if (v.size() >= 2 && v[0] == '0' && asciiLower(v[1]) == 'x')
    return digitsValue(v.substr(2), 16, false);
  if (v.starts_with('+')) return digitsValue(v.substr(1), 10, false);
  if (v.starts_with('-')) return digitsValue(v.substr(1), 10, true);
  return digitsValue(v, 10, false);
}

bool FieldControl::validForKind(std::string_view text) const {
  return validFor(kind_, text);
}

Text FieldControl::entered(Kind kind, std::string_view typed) {
  return kind == Kind::Real ? rules::withDecimalPoints(typed) : Text(typed);
}

bool FieldControl::stays(Kind kind, std::string_view text) {
  const Text taken = entered(kind, text);
  return validFor(kind, taken) || validFor(kind, taken + "0");
}

FieldControl::PutBack FieldControl::putBack(Kind kind, std::string_view text) {
  if (stays(kind, text)) return PutBack::Kept;
  if (kind == Kind::Real) return PutBack::NotANumber;
  // Digits alone that still do not parse lie outside the 32-bit range.
  std::string_view digits = text;
  int base = 10;
  if (digits.starts_with('$')) {
    digits.remove_prefix(1);
    base = 16;
  } else if (digits.size() >= 2 && digits[0] == '0' && asciiLower(digits[1]) == 'x') {
    digits.remove_prefix(2);
    base = 16;
  } else if (digits.starts_with('+') || digits.starts_with('-')) {
    digits.remove_prefix(1);
  }
  const bool allDigits = std::all_of(digits.begin(), digits.end(), [base](char c) {
    return base == 16 ? hexDigit(c) >= 0 : isDigit(c);
  });
  return allDigits && !digits.empty() ? PutBack::OutOfRange : PutBack::NotAWholeNumber;
}

const char* FieldControl::describe(PutBack why) {
  // In the order of PutBack.
  static constexpr std::array<text::Text, 4> kWords = {
      text::Text::CliFieldKeeps, text::Text::SettingNoNumber, text::Text::CliNotWholeNumber,
      text::Text::CliOutsideWholeRange};
  return text::utf8(kWords[static_cast<std::size_t>(why)]).data();  // literals of the catalogue
}

bool FieldControl::validFor(Kind kind, std::string_view text) {
  switch (kind) {
    case Kind::Real:
      return rules::isRealText(text);
    case Kind::Integer:
      return parseInteger(text).has_value();
    case Kind::Text:
      return true;
  }
  return false;
}

bool FieldControl::check() {
  // A text that passed and has not changed since passes again with the same Value, and the
  // last valid text and caret it would remember are the ones remembered already.
  if (checked_) return true;
  if (validForKind(text_)) {
    lastValid_ = text_;
    lastValidCaret_ = caret_;
    switch (kind_) {
      case Kind::Real:
        checkedValue_ = Value::real(rules::textToReal(text_));
        break;
      case Kind::Integer:
        checkedValue_ = Value::integer(*parseInteger(text_));
        break;
      case Kind::Text:
        checkedValue_ = Value::text(text_);
        break;
    }
    checked_ = true;
    value.kept = &checkedValue_;
    return true;
  }
  if (stays(kind_, text_)) {
    // An entry the user is still typing stays; an emptied field shows "0" so it is never empty.
    if (text_.empty()) {
      text_.assign(1, '0');
      lastValid_ = text_;
      lastValidCaret_ = caret_;
    }
    return false;
  }
  text_ = lastValid_;
  caret_ = lastValidCaret_;
  return false;
}

Value FieldControl::checkAndShow() {
  const bool valid = check();
  notifyView();
  return valid ? checkedValue_ : Value();
}

void FieldControl::notification() {
  const bool valid = check();
  notifyView();
  if (valid) onChange.fire(checkedValue_);
}

void FieldControl::edit(Text newText, int caret) {
  if (readOnly_) return;
  const Runtime::Action action(onChange.runtime());
  text_ = entered(kind_, newText);
  checked_ = false;
  value.kept = nullptr;
  caret_ = std::clamp(caret, 0, static_cast<int>(text_.size()));
  notification();
  if (userEdited) userEdited();
}

// ---- Combo --------------------------------------------------------------------------------------

ComboControl::ComboControl(std::string name, Rect rect, FontId font, std::vector<Text> items,
                           int selected)
    : Control(std::move(name), ControlKind::Combo, rect, font),
      items_(std::move(items)),
      selected_(selected) {
  index.fn = [this] { return Value::integer(selected_); };
}

void ComboControl::select(int i) {
  if (i < 0 || i >= static_cast<int>(items_.size())) return;
  const Runtime::Action action(onChange.runtime());
  selected_ = i;
  notifyView();
  onChange.fire(Value::integer(i));
  if (userEdited) userEdited();
}

// ---- Memo ---------------------------------------------------------------------------------------

MemoControl::MemoControl(Runtime& rt, std::string name, Rect rect, FontId font, Text initial)
    : Control(std::move(name), ControlKind::Memo, rect, font), rt_(rt), text_(std::move(initial)) {
  clear.fn = [this](Value&) {
    text_.clear();
    unencodable_ = false;
    notifyView();
    onChange.fire(Value());
  };
  addLine.fn = [this](Value& v) {
    if (!lastLineEmpty(text_)) text_ += "\r\n";
    const Text line = std::move(v).toText();  // the arriving copy is this handler's own
    // Appended in place: a conditional between a literal and the line would copy the line first.
    if (line.empty())
      text_ += "\r\n";
    else
      text_ += line;
    // The view shows the model's text from now on, so nothing unencodable is left in it.
    unencodable_ = false;
    notifyView();
    onChange.fire(Value());
  };
  save.fn = [this](Value&) {
    const Text path = fileName.pull().toText();
    if (path.empty()) return;
    Platform& platform = rt_.platform();
    if (unencodable_) {
      platform.messageBox(saveCaption(), text::cp1251Of(text::Text::SaveTextNotCp1251));
      return;
    }
    const auto result = platform.writeFile(path, StringListElement::fileBytes(linesOf(text_)));
    if (!result.ok) reportWriteFailure(platform, path, result.error);
  };
}

void MemoControl::edit(Text newText, Encoding encoding) {
  text_ = std::move(newText);
  unencodable_ = encoding == Encoding::Lossy;
  onChange.fire(Value());
}

std::vector<Text> MemoControl::linesOf(const Text& text) {
  std::vector<Text> lines;
  Text line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      line += text[i];
      continue;
    }
    lines.push_back(std::move(line));
    line.clear();
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

// ---- Button -------------------------------------------------------------------------------------

ButtonControl::ButtonControl(std::string name, Rect rect, FontId font, Text caption)
    : Control(std::move(name), ControlKind::Button, rect, font), caption_(std::move(caption)) {}

void ButtonControl::setCaption(Text caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  notifyView();
}

void ButtonControl::click() {
  const Runtime::Action action(onClick.runtime());
  onClick.fire(Value());
}

// ---- Window -------------------------------------------------------------------------------------

WindowModel::WindowModel(Runtime& rt, Text caption, Size outer, Size client)
    : caption_(std::move(caption)), outer_(outer), client_(client) {
  rt.addStartup([this] {
    onCreate.fire(Value());
    shown_ = true;
    if (viewChanged) viewChanged();
    if (showRequested) showRequested();
  });
}

void WindowModel::setCaption(Text caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  if (viewChanged) viewChanged();
}

namespace {

// One coordinate of the frame moved into [start, start + room); the start wins when it does not
// fit.
int keepInside(int at, int size, int start, int room) {
  return std::max(start, std::min(at, start + room - size));
}

}  // namespace

void WindowModel::placeOn(Rect screen, Rect available, Size frame) {
  left_ = keepInside(screen.left + (screen.width - outer_.width) / 2, frame.width, available.left,
                     available.width);
  top_ = keepInside(screen.top + (screen.height - outer_.height) / 2, frame.height, available.top,
                    available.height);
  if (viewChanged) viewChanged();
}

}  // namespace ledcalc::shell
