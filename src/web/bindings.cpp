// The page's side of the calculator: JavaScript builds a Page with three callbacks (a control
// changed, a message box, the start-up calculation done) and passes the user's input to it.
// Message boxes and timers go through the browser; files are not written in the browser yet.
#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <memory>
#include <string>

#include "elements/cp1251.h"
#include "web/calculator.h"

namespace ledcalc::web {
namespace {

using emscripten::val;

class BrowserPlatform : public Platform {
 public:
  BrowserPlatform(val onBox, std::function<void()> afterTick)
      : onBox_(std::move(onBox)), afterTick_(std::move(afterTick)) {}

  void messageBox(const std::string& caption, const std::string& text) override {
    onBox_(utf8FromCp1251(caption), utf8FromCp1251(text));
  }

  // Delivered by the browser's event loop, as the window's timer is by Qt's.
  void startTimer(int intervalMs, std::function<void()> onTick) override {
    tick_ = std::move(onTick);
    emscripten_async_call(&BrowserPlatform::fire, this, intervalMs);
  }

 private:
  static void fire(void* self) {
    auto* p = static_cast<BrowserPlatform*>(self);
    auto tick = std::move(p->tick_);
    p->tick_ = nullptr;
    if (tick) tick();
    if (p->afterTick_) p->afterTick_();
  }

  val onBox_;
  std::function<void()> afterTick_;
  std::function<void()> tick_;
};

class Page {
 public:
  Page(val onChange, val onBox, val onReady)
      : platform_(std::move(onBox), [onReady] { onReady(); }),
        calculator_(platform_, [onChange](const std::string& name) { onChange(name); }) {}

  void start() { calculator_.start(); }
  val controls() const {
    val list = val::array();
    for (const ControlInfo& c : calculator_.controls()) {
      val row = val::object();
      row.set("name", c.name);
      row.set("kind", c.kind);
      row.set("left", c.left);
      row.set("top", c.top);
      row.set("width", c.width);
      row.set("height", c.height);
      row.set("font", c.font);
      row.set("readOnly", c.readOnly);
      val items = val::array();
      for (const std::string& item : c.items) items.call<void>("push", item);
      row.set("items", items);
      list.call<void>("push", row);
    }
    return list;
  }
  std::string caption() { return calculator_.caption(); }
  int clientWidth() const { return calculator_.clientWidth(); }
  int clientHeight() const { return calculator_.clientHeight(); }
  std::string text(const std::string& name) const { return calculator_.text(name); }
  int caret(const std::string& name) const { return calculator_.caret(name); }
  int selected(const std::string& name) const { return calculator_.selected(name); }
  bool visible(const std::string& name) const { return calculator_.visible(name); }
  // Each input gives back "" when done, else why not.
  std::string edit(const std::string& name, const std::string& text, int caret) {
    return std::string(messageOf(calculator_.edit(name, text, caret)));
  }
  std::string select(const std::string& name, int index) {
    return std::string(messageOf(calculator_.select(name, index)));
  }
  std::string click(const std::string& name) {
    return std::string(messageOf(calculator_.click(name)));
  }

 private:
  BrowserPlatform platform_;
  Calculator calculator_;
};

}  // namespace
}  // namespace ledcalc::web

EMSCRIPTEN_BINDINGS(ledcalc) {
  using ledcalc::web::Page;
  emscripten::class_<Page>("Page")
      .constructor<emscripten::val, emscripten::val, emscripten::val>()
      .function("start", &Page::start)
      .function("controls", &Page::controls)
      .function("caption", &Page::caption)
      .function("clientWidth", &Page::clientWidth)
      .function("clientHeight", &Page::clientHeight)
      .function("text", &Page::text)
      .function("caret", &Page::caret)
      .function("selected", &Page::selected)
      .function("visible", &Page::visible)
      .function("edit", &Page::edit)
      .function("select", &Page::select)
      .function("click", &Page::click);
}
