// The gauge's input, as whiptail's scripts write it: a line with a number sets the percentage; a
// block "XXX", a percentage line, text lines, "XXX" sets the text and then the percentage. Any
// other line is passed over. Bytes come in any pieces; nothing is drawn here.
#pragma once

#include <cstddef>

namespace tbox {

class GaugeFeed {
  public:
    // What the input asks of the gauge.
    class Sink {
      public:
        virtual ~Sink() = default;
        virtual void percent(int value) = 0;  // 0 to 100
        virtual void text(const char* text) = 0;
    };

    // A line longer than this is cut there; a block's text longer than kTextLimit too.
    static constexpr std::size_t kLineLimit = 4096;
    static constexpr std::size_t kTextLimit = 65536;

    GaugeFeed() = default;
    ~GaugeFeed();
    GaugeFeed(const GaugeFeed&) = delete;
    GaugeFeed& operator=(const GaugeFeed&) = delete;

    void feed(const char* bytes, std::size_t length, Sink& sink);
    // The end of the input: a last line without its line break counts; an open block is lost.
    void end(Sink& sink);

  private:
    enum class State { kLines, kBlockPercent, kBlockText };
    void line(Sink& sink);
    void append_text(const char* bytes, std::size_t length);

    State state = State::kLines;
    char current[kLineLimit + 1] = {};
    std::size_t length = 0;
    char blockPercent[32] = {};
    char* text = nullptr;  // the block's text so far (new char[kTextLimit + 1])
    std::size_t textLength = 0;
    bool blockHasLine = false;  // a line break goes before every line but the first
};

// A whole percentage line ("42", " 7", "+3"): true and the value kept between 0 and 100.
bool gauge_percent(const char* line, int& value);

}  // namespace tbox
