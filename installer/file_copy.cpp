#include "file_copy.h"

#include "framed_box.h"
#include "pause_tone.h"
#include "video.h"

unsigned char* winbuf = nullptr;

namespace {

constexpr int kGaugeRow = 11;
constexpr int kGaugeStart = 29;  // the first mark goes one column after it
constexpr int kMarks = 20;
constexpr unsigned kMarkPauseMs = 50;

// One mark per twentieth of the source, each drawn at the end of the block that reaches it and
// followed by a pause. A source shorter than 20 bytes has all its marks due at once.
class Gauge : public CopyProgress {
  public:
    void started(long length) override {
        twentieth_ = length / kMarks;
        nexttwent_ = twentieth_;
    }
    void copied(long done) override {
        while (done >= nexttwent_ && marks_ <= kMarks) {
            nexttwent_ += twentieth_;
            v_color = 0x1F;
            d_chat(kGaugeRow, kGaugeStart + marks_, 0xFE);
            ++marks_;
            delay(kMarkPauseMs);
        }
    }

  private:
    long twentieth_ = 0;
    long nexttwent_ = 0;
    int marks_ = 1;
};

}  // namespace

truth copy(const char* ffrom, const char* fto, truth show) {
    if (!show) return copy_file(ffrom, fto, nullptr) ? 1 : 0;
    drawWindow("Working", 29, 10, 50, 12);
    Gauge gauge;
    return copy_file(ffrom, fto, &gauge) ? 1 : 0;
}

void drawWindow(const char* name, word left, word top, word right, word bottom) {
    delete[] winbuf;
    winbuf = save_framed_area(left, top, right, bottom);
    if (winbuf == nullptr) return;
    v_color = 0x1F;
    draw_framed_box(left, top, right, bottom, name, 0x01);
}
