// The gauge box: the dialog follows its input while the terminal's keys are watched for Ctrl+C.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "boxes.h"
#include "gauge_feed.h"
#include "keyboard.h"

namespace tbox {

namespace {

constexpr int kCtrlC = 3;

class DialogSink : public GaugeFeed::Sink {
  public:
    DialogSink(TGaugeDialog& gauge, ScreenTexts& texts) : gauge(gauge), texts(texts) {}
    void percent(int value) override { gauge.setPercent(value); }
    void text(const char* utf8) override {
        // The feed has turned "\n" into line breaks already.
        if (const char* shown = texts.take(utf8, false)) gauge.setText(shown);
    }

  private:
    TGaugeDialog& gauge;
    ScreenTexts& texts;
};

// Reads the keys that have come (a resize's repaint happens here too). False when Ctrl+C was
// among them or the terminal has gone.
bool keys_allow_going_on() {
    for (int key = kread_within(0); key != kNoKey; key = kread_within(0)) {
        if (kread_ended() || key == kCtrlC) return false;
    }
    return true;
}

}  // namespace

int run_gauge(const TDialogOptions& options, const char* text, int percent, int input,
              ScreenTexts& texts, const char*& fault) {
    TGaugeDialog gauge(options);
    if (gauge.show(text, percent) != daOk) {
        fault = "out of memory";
        return kEscape;
    }
    GaugeFeed feed;
    DialogSink sink(gauge, texts);
    char bytes[4096];
    while (true) {
        struct pollfd watched[2] = {{input, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        int ready = poll(watched, 2, -1);
        if (ready < 0) {
            if (errno != EINTR) break;
            // A signal (a resize, a continue after a stop): the key reader repaints.
            if (!keys_allow_going_on()) return kEscape;
            continue;
        }
        if (watched[1].revents != 0 && !keys_allow_going_on()) return kEscape;
        if (watched[0].revents == 0) continue;
        ssize_t got = read(input, bytes, sizeof bytes);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        feed.feed(bytes, static_cast<std::size_t>(got), sink);
    }
    feed.end(sink);
    return kOk;
}

}  // namespace tbox
