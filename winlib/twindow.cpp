// The modal window: drawing over the saved screen, the focus rules and the key loop.
#include "twindow.h"

#include <algorithm>
#include <cstring>

#include "framed_box.h"
#include "interrupt_key.h"
#include "keyboard.h"
#include "monotonic_clock.h"
#include "mouse.h"
#include "text_copy.h"
#include "ui_text.h"
#include "video.h"
#include "video_inspect.h"

namespace {
constexpr int kEscape = 27;
constexpr int kTab = 9;
constexpr int kCtrlC = 3;
constexpr int kShiftTabCode = 0x0F;  // the extended code after the 0
bool terminal_keys = false;
}  // namespace

void use_terminal_keys(bool on) {
    terminal_keys = on;
    interrupt_key::interrupt_outside_key_waits(on);
}

TWindow::TWindow(const TRect& border, const char* title, word defColor)
    : terminal(0),
      rect(border),
      name(nullptr),
      items(8, 8),
      focus(0),
      scrbuf(nullptr),
      colorAtrb(defColor) {
    name = copy_text(title != nullptr ? title : "");
}

TWindow::~TWindow() {
    delete[] name;
    free_saved_area(scrbuf);
    free_saved_area(wholeScreen);
    while (TView* v = refused) {
        refused = v->nextRefused;
        delete v;
    }
}

void TWindow::insert(TView* view) {
    if (view == nullptr) return;
    view->setParent(this);
    if (items.add(view)) return;
    // Deleting it would leave the caller's pointer dangling: the calling order builds a frame
    // around a group or list right after inserting it.
    view->nextRefused = refused;
    refused = view;
}

truth TWindow::isValid() {
    if (name == nullptr || refused != nullptr) return 0;
    items.start();
    while (TView* v = static_cast<TView*>(items.next()))
        if (!v->valid) return 0;
    return 1;
}

void TWindow::draw() {
    onScreen = false;
    free_saved_area(scrbuf);
    scrbuf = nullptr;
    free_saved_area(wholeScreen);  // kept after an undraw: nothing to put back any more
    wholeScreen = nullptr;
    int left = rect.left, right = rect.right, top = rect.top, bottom = rect.bottom;
    // An inverted rectangle would put its corners outside the area that can be saved: such a
    // window is not drawn, as when the save buffer cannot be had.
    if (inverted()) return;
    scrbuf = save_framed_area(left, top, right, bottom);
    if (scrbuf == nullptr) return;
    onScreen = true;

    v_color = static_cast<std::uint8_t>(getColor());
    // A title block wider than the frame ("─ title ─", centred over it) writes beside the saved
    // area: keep the whole screen so that closing puts those cells back too.
    int title_width = tarnel::ui_text::cells(name) + 4;
    int title_left = left + (right - left) / 2 - title_width / 2;
    if (title_left < left || title_left + title_width > right + 2) keepWholeScreen();
    draw_framed_box(left, top, right, bottom, name, getBackground(colorAtrb));

    TPoint offset(static_cast<uchar>(rect.left), rect.top);
    items.start();
    while (TView* v = static_cast<TView*>(items.next())) v->draw(offset);
}

// What the views wrote outside the saved area goes first; the saved area then brings back the
// cells, cursor and shape from before the draw.
void TWindow::undraw() {
    onScreen = false;
    if (wholeScreen != nullptr) fpo_scrnd(wholeScreen);
    free_saved_area(wholeScreen);
    wholeScreen = nullptr;
    if (scrbuf != nullptr) fpo_scrnd(scrbuf);
}

void TWindow::keepWholeScreen() {
    if (wholeScreen == nullptr) wholeScreen = save_whole_screen();
}

// From `focus` on, the first view that takes the focus; then once more from the first view;
// index 0 stands for none when no view takes it.
void TWindow::searchFocus() {
    for (TView* v; (v = view(focus)) != nullptr; ++focus)
        if (v->focusOn()) return;
    for (focus = 0; TView* v = view(focus); ++focus)
        if (v->focusOn()) return;
    focus = 0;
}

// The same walk the other way: from index `from` back to the first view (none when `from` is
// -1), then once more from the last one; index 0 stands for none when no view takes it.
void TWindow::searchFocusBack(int from) {
    for (int i = from; i >= 0 && view(i) != nullptr; --i) {
        if (view(i)->focusOn()) {
            focus = static_cast<word>(i);
            return;
        }
    }
    for (int i = items.getCount() - 1; i >= 0; --i) {
        if (view(i)->focusOn()) {
            focus = static_cast<word>(i);
            return;
        }
    }
    focus = 0;
}

void TWindow::moveFocus(bool forward) {
    if (TView* v = theFocus()) v->focusOff();
    if (forward) {
        ++focus;
        searchFocus();
    } else {
        searchFocusBack(focus - 1);
    }
}

// The focused view first, then the views after it, then all of them from the first. Returns
// what is left of the keystroke: 0 when a view consumed it.
keystroke TWindow::dispatch(keystroke stroke) {
    if (TView* v = view(focus)) v->key(stroke);
    for (int i = focus + 1; stroke != 0 && view(i) != nullptr; ++i) view(i)->key(stroke);
    for (int i = 0; stroke != 0 && view(i) != nullptr; ++i) view(i)->key(stroke);
    return stroke;
}

namespace {

// What a run of a window changes, put back however the run ends: at its return, and when an
// exception from the program's timer function unwinds through it, so that the screen is as it
// was before the window either way. When no other window runs around it, the terminal is
// brought up to date then, so that what the program prints next lands on the screen it expects
// (a window run from a view's key goes back to its caller's key loop, which shows it).
int g_windows_running = 0;

class RunOfWindow {
  public:
    explicit RunOfWindow(TWindow& window) : window_(window), color_(v_color) {
        fpu_scrnd(0, 0, 0, 0, cursor_);  // the cursor's place and shape
        ++g_windows_running;
    }
    ~RunOfWindow() { end(); }
    RunOfWindow(const RunOfWindow&) = delete;
    RunOfWindow& operator=(const RunOfWindow&) = delete;

    // The screen kept for a window whose views paint although it is not drawn.
    unsigned char* hidden = nullptr;
    bool drawn = false;

    void end() {
        if (ended_) return;
        ended_ = true;
        if (drawn) window_.undraw();
        if (hidden != nullptr) fpo_scrnd(hidden);
        free_saved_area(hidden);
        hidden = nullptr;
        v_color = color_;
        fpo_scrnd(cursor_);
        if (--g_windows_running == 0) video::flush();
    }

  private:
    TWindow& window_;
    std::uint8_t color_;
    unsigned char cursor_[16];
    bool ended_ = false;
};

}  // namespace

word TWindow::execute() {
    if (!isValid()) return 0;
    // Keys typed at a screen that cannot be shown would answer blind.
    if (video::screen_refused()) return 0;
    RunOfWindow run(*this);
    setcursiz(video::kHiddenCursor);
    // Nothing of a window with an inverted rectangle is drawn, but its views still paint their
    // focused look at places of their own (a button that was never drawn writes its caption at
    // row 0). What they paint is taken back before every key read, so it is never shown. Without
    // room to keep the screen, such a window does not run.
    std::uint64_t kept_shown = 0;  // the screen's changes() when it last was as kept
    if (inverted()) {
        run.hidden = save_whole_screen();
        if (run.hidden == nullptr) return 0;
        kept_shown = video::changes();
    }
    draw();
    run.drawn = true;
    searchFocus();
    if (timerTick != nullptr) timerDue = monotonic_clock::now_ms() + timerInterval;
    while (terminal == 0) {
        // Put back only when something may have been painted since.
        if (run.hidden != nullptr && video::changes() != kept_shown) {
            fpo_scrnd(run.hidden);
            kept_shown = video::changes();
        }
        int c = waitForKey();
        if (c == kNoKey) continue;
        if (c == kEscape) break;
        if (c == kTab) {
            moveFocus(true);
            continue;
        }
        if (c != 0) {
            // With the terminal keys on, Ctrl+C is the user's way out: it ends the window as
            // Escape does, unless a view takes it.
            if (dispatch(getkey(static_cast<uchar>(c), 0)) != 0 && c == kCtrlC && terminal_keys)
                break;
            continue;
        }
        int extended = kread();
        if (extended == kShiftTabCode && terminal_keys) {
            moveFocus(false);
            continue;
        }
        if (extended == kMouseCode) {
            mouseReport();
            continue;
        }
        dispatch(getkey(0, static_cast<uchar>(extended)));
    }
    run.end();
    return terminal;
}

void TWindow::setTimer(unsigned interval_ms, TTimerFunction tick, void* data) {
    if (interval_ms == 0) tick = nullptr;
    timerInterval = interval_ms;
    timerTick = tick;
    timerData = data;
    timerDue = monotonic_clock::now_ms() + interval_ms;
}

int TWindow::waitForKey() {
    if (timerTick == nullptr) return kread();
    unsigned long long now = monotonic_clock::now_ms();
    if (now < timerDue) {
        // At least a millisecond: a wait that ends a little early must not spin.
        unsigned long long left = timerDue - now;
        int c = kread_within(left > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(left));
        if (c != kNoKey) return c;
        now = monotonic_clock::now_ms();
        if (now < timerDue) return kNoKey;
    }
    // Due. A run that ends after the next time moves that time on (no runs in a row to catch
    // up, and keys are read between runs); a timer the function set itself stands.
    timerDue += timerInterval;
    timerTick(*this, timerData);
    now = monotonic_clock::now_ms();
    if (timerDue <= now) timerDue = now + timerInterval;
    return kNoKey;
}

void TWindow::setFocus(TView* foc) {
    if (foc == nullptr) return;
    if (TView* v = theFocus()) v->focusOff();
    for (focus = 0; TView* v = view(focus); ++focus) {
        if (v == foc) {
            v->focusOn();
            return;
        }
    }
    focus = 0;
}

// Both corners by the same steps. This class's own resize, also in a class that resizes
// otherwise.
void TWindow::moveDialog(signed char dx, signed char dy) {
    TWindow::resizeDialog(dx, dy, dx, dy);
}

void TWindow::centerOnScreen() {
    const int width = rect.right - rect.left + 1, height = rect.bottom - rect.top + 1;
    if (width < 1 || height < 1) return;  // an inverted window has no middle
    const int left = std::max(0, (video::screen_cols() - width) / 2);
    const int top = std::min(std::max(0, (video::screen_rows() - height) / 2), 256 - height);
    const bool shown = onScreen;
    if (shown) undraw();
    rect.left = static_cast<short>(left);
    rect.right = static_cast<short>(left + width - 1);
    rect.top = static_cast<uchar>(top);
    rect.bottom = static_cast<uchar>(top + height - 1);
    if (shown) draw();
}

void TWindow::resizeDialog(signed char dx1, signed char dy1, signed char dx2, signed char dy2) {
    undraw();
    rect.left = static_cast<short>(rect.left + dx1);
    rect.top = static_cast<uchar>(rect.top + dy1);
    rect.right = static_cast<short>(rect.right + dx2);
    rect.bottom = static_cast<uchar>(rect.bottom + dy2);
    draw();
}
