// Models of the window's controls: what the scheme links to and what a view shows. A view sets a
// control's viewChanged hook and reports the user's input through the control's user methods; the
// models never see a widget.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "elements/elements.h"
#include "elements/points.h"
#include "elements/value.h"
#include "text/texts.h"

namespace ledcalc::shell {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// F1: Arial 9 pt Cyrillic; F2: Arial 10 pt Cyrillic; F3: MS Sans Serif 8 pt.
enum class FontId { F1, F2, F3 };

enum class ControlKind { Label, Field, Picture, Frame, Combo, Memo, Plot, Button };

class Control {
 public:
  Control(std::string name, ControlKind kind, Rect rect, FontId font)
      : name_(std::move(name)), kind_(kind), rect_(rect), font_(font) {}
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  const std::string& name() const { return name_; }
  ControlKind kind() const { return kind_; }
  Rect rect() const { return rect_; }
  FontId font() const { return font_; }
  bool visible() const { return visible_; }

  // Called by the model after every change a view must show (text, caret, visibility, data).
  std::function<void()> viewChanged;

 protected:
  void notifyView() const {
    if (viewChanged) viewChanged();
  }
  void setVisible(bool v) { visible_ = v; }
  void setRect(Rect r) { rect_ = r; }

 private:
  std::string name_;
  ControlKind kind_;
  Rect rect_;
  FontId font_;
  bool visible_ = true;
};

// A static text; a view sizes it to its text (width and height + 1 pixel) and reports the size.
class LabelControl : public Control {
 public:
  LabelControl(std::string name, Rect rect, FontId font, Text text);
  const Text& text() const { return text_; }
  // Another caption (the language changed); the view sizes the label to it again.
  void setText(Text text);
  void sizeToText(int textWidth, int textHeight);  // from the view's font metrics

 private:
  Text text_;
};

class PictureControl : public Control {
 public:
  PictureControl(std::string name, Rect rect, FontId font, std::string resource);
  const std::string& resource() const { return resource_; }

 private:
  std::string resource_;
};

// A red warning frame: shown on any Value but the integer 0.
class FrameControl : public Control {
 public:
  FrameControl(std::string name, Rect rect, FontId font);
  WorkPoint show;
};

// A single-line text field of one of three kinds, with the check of typed text.
class FieldControl : public Control {
 public:
  enum class Kind { Real, Integer, Text };
  // Why an edit's text is put back; Kept when it stays (complete or still being typed).
  enum class PutBack { Kept, NotANumber, NotAWholeNumber, OutOfRange };
  FieldControl(std::string name, Rect rect, FontId font, Kind kind, bool readOnly, Text initial);

  WorkPoint setText;     // shows the Value (or the text pulled from textSource when linked)
  EventPoint onChange;   // after a change to a valid text, with the Value read from it
  VarPoint value;        // the Value read from the text now; none when not valid
  DataPoint textSource;  // optional source of the text for setText

  Kind fieldKind() const { return kind_; }
  bool readOnly() const { return readOnly_; }
  const Text& text() const { return text_; }
  int caret() const { return caret_; }

  // The user replaced the text (typing, pasting, deleting); caret as the widget has it after the
  // edit. The field takes the text as entered(), then runs the change notification: the check,
  // then the change event when valid. The whole edit is one action of the scheme's runtime.
  void edit(Text newText, int caret);

  // A text as a field of this kind takes it from the user, a file or a link: a real-number field
  // reads every comma as the decimal point and holds the point (rules::withDecimalPoints); the
  // peak time takes whole numbers only, so a comma there stays and is refused.
  static Text entered(Kind kind, std::string_view typed);

  // Syntax rules of the field kinds, on Windows-1251 text.
  static std::optional<std::int32_t> parseInteger(std::string_view text);
  // Whether a field of this kind takes the text as a complete entry.
  static bool validFor(Kind kind, std::string_view text);
  // Whether the text, once entered(), stays in a field of this kind after an edit: a complete
  // entry or one the user is still typing (such as "-" or "5e"); an empty text is completed to
  // "0".
  static bool stays(Kind kind, std::string_view text);
  // Why an edit with this text (before entered()) is put back.
  static PutBack putBack(Kind kind, std::string_view text);
  // The reason as one phrase (UTF-8, in the language the user reads now).
  static const char* describe(PutBack why);

  // The text stays but holds no number yet ("-", "1e", a lone "$" or "0x"): it counts as no
  // value, so what the outputs show is not what the field shows.
  bool incomplete() const { return !validForKind(text_); }

  // Called after each edit has run its change through the scheme, for an edit history.
  std::function<void()> userEdited;

 private:
  void notification();
  // A pull that finds the text changed since the last check: checks it and shows the outcome.
  [[gnu::noinline]] Value checkAndShow();
  // The check: true when valid, with the Value in checkedValue_; otherwise completes or puts back
  // the text and gives false.
  bool check();
  // Whether a text is valid for this field's kind.
  bool validForKind(std::string_view text) const;
  Kind kind_;
  bool readOnly_;
  Text text_;
  int caret_ = 0;
  Text lastValid_;
  int lastValidCaret_ = 0;
  // The outcome of the last check while text and caret stay as they were then; every pull of a
  // threshold re-reads its field, dozens of times per recalculation.
  bool checked_ = false;
  Value checkedValue_;
};

class ComboControl : public Control {
 public:
  ComboControl(std::string name, Rect rect, FontId font, std::vector<Text> items, int selected);
  EventPoint onChange;  // the user selected an item: its index as an integer
  VarPoint index;
  const std::vector<Text>& items() const { return items_; }
  int selected() const { return selected_; }
  void select(int i);  // user selection
  // Called after each selection has run through the scheme, for an edit history.
  std::function<void()> userEdited;

 private:
  std::vector<Text> items_;
  int selected_;
};

// The multi-line source text: CR LF between lines, editable by the user, saved on request.
class MemoControl : public Control {
 public:
  MemoControl(Runtime& rt, std::string name, Rect rect, FontId font, Text initial);
  WorkPoint clear;
  WorkPoint addLine;
  WorkPoint save;  // file name pulled from fileName
  EventPoint onChange;
  DataPoint fileName;

  const Text& text() const { return text_; }
  // Whether the text a view shows is what the bytes hold, or holds characters Windows-1251 cannot
  // hold (the view keeps the real text; a save is then refused with a message).
  enum class Encoding { Exact, Lossy };
  // The user's edit.
  void edit(Text newText, Encoding encoding = Encoding::Exact);
  bool unencodable() const { return unencodable_; }
  // The text split into lines as a save writes them.
  static std::vector<Text> linesOf(const Text& text);

 private:
  Runtime& rt_;
  Text text_;
  bool unencodable_ = false;
};

class ButtonControl : public Control {
 public:
  ButtonControl(std::string name, Rect rect, FontId font, Text caption);
  EventPoint onClick;
  const Text& caption() const { return caption_; }
  void setCaption(Text caption);  // the language changed
  void click();                   // user click

 private:
  Text caption_;
};

struct Size {
  int width = 0;
  int height = 0;
};

// The main window itself: caption, sizes and placement. It registers one start-up entry, which
// fires its creation event and then asks the view to show it.
class WindowModel {
 public:
  WindowModel(Runtime& rt, Text caption, Size outer, Size client);
  WindowModel(const WindowModel&) = delete;
  WindowModel& operator=(const WindowModel&) = delete;

  EventPoint onCreate;
  std::function<void()> showRequested;  // set by the view; called once by the start-up entry
  std::function<void()> viewChanged;

  const Text& caption() const { return caption_; }
  void setCaption(Text caption);  // the language changed
  Size outerSize() const { return outer_; }
  Size clientSize() const { return client_; }
  const std::string& icon() const { return icon_; }
  bool shown() const { return shown_; }
  int left() const { return left_; }
  int top() const { return top_; }

  // Places the outer frame at the centre of a screen anywhere on the desktop, each coordinate
  // rounded toward zero, then moved the least that brings the frame inside the screen's available
  // area (the screen less its panels). A frame larger than that area keeps its top-left corner
  // inside, so its caption can still be grabbed. frame is the frame's real size where it differs
  // from the outer size (a menu bar added above the client area); the centre is still taken with
  // the outer size.
  void placeOn(Rect screen, Rect available) { placeOn(screen, available, outer_); }
  void placeOn(Rect screen, Rect available, Size frame);

 private:
  Text caption_;
  Size outer_;
  Size client_;
  std::string icon_ = "ICON0";
  bool shown_ = false;
  int left_ = 0;
  int top_ = 0;
};

}  // namespace ledcalc::shell
