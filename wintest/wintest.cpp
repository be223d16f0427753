// Running a window headless for tests: a key source that plays a script, stand-ins for the pause
// and the tone, and copies of the in-memory screen.
#include "wintest.h"

#include <cstdio>
#include <cstring>

#include "cp437.h"
#include "hooks.h"
#include "key_decoder.h"
#include "keyboard.h"
#include "script_keys.h"
#include "stand_ins.h"
#include "text_cells.h"
#include "unicode_text.h"
#include "video.h"
#include "video_inspect.h"

namespace wintest {
namespace {

constexpr char kEscape = 0x1B;

// True when `bytes`, alone, decodes to the extended code `code`.
bool gives_extended(const std::string& bytes, uchar code) {
    static const keys::KeyDecoder decoder;
    keys::Decoded d =
        decoder.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), true);
    return d.status == keys::Decoded::kKey && d.length == bytes.size() && d.count == 2 &&
           d.codes[0] == 0 && d.codes[1] == code;
}

// `plain` with the xterm modifier parameter `param` (2 Shift, 3 Alt, 5 Ctrl, ...): ESC [ 1 ; 5 A
// for ESC [ A or ESC O A, ESC [ 5 ; 5 ~ for ESC [ 5 ~.
std::string with_modifier(const std::string& plain, int param) {
    // Built by appending: a chain of + here trips a false -Wrestrict of GCC 12 at -O3.
    std::string out;
    if (plain.size() >= 3 && plain.back() == '~') {
        out.append(plain, 0, plain.size() - 1);
    } else if (plain.size() == 3) {
        out.append("\x1b[1");
    } else {
        return out;
    }
    out.push_back(';');
    out.append(std::to_string(param));
    out.push_back(plain.back());
    return out;
}

// The bytes a terminal sends for an extended code: a sequence of the kit's table, with a modifier
// parameter if needed, or ESC and a character for Alt+key. Checked against the decoder itself.
std::string sequence_for(uchar code) {
    for (std::size_t i = 0; i < keys::kSequenceCount; ++i)
        if (keys::kSequences[i].character == 0 && gives_extended(keys::kSequences[i].bytes, code))
            return keys::kSequences[i].bytes;
    for (int param = 2; param <= 8; ++param) {
        for (std::size_t i = 0; i < keys::kSequenceCount; ++i) {
            if (keys::kSequences[i].character != 0 || keys::kSequences[i].mods != 0) continue;
            std::string s = with_modifier(keys::kSequences[i].bytes, param);
            if (!s.empty() && gives_extended(s, code)) return s;
        }
    }
    for (int c = 0x21; c < 0x7F; ++c) {
        std::string s = {kEscape, static_cast<char>(c)};
        if (gives_extended(s, code)) return s;
    }
    return {};
}

// A character as a terminal sends it: ASCII as itself, the rest as the UTF-8 of its glyph.
std::string character_bytes(uchar ch) {
    if (ch < 0x80) return std::string(1, static_cast<char>(ch));
    char bytes[3];
    return std::string(bytes, static_cast<std::size_t>(cp437::to_utf8(ch, bytes)));
}

}  // namespace

Keys& Keys::type(const std::string& bytes) {
    if (!bytes.empty()) script_.push_back(bytes);
    return *this;
}

Keys& Keys::press(keystroke stroke) {
    uchar ch = getkey_regular(stroke);
    uchar code = static_cast<uchar>(stroke & 0xFF);
    if (ch != 0) {
        type(character_bytes(ch));
        if (ch == kEscape) pause();
    } else if (code != 0) {
        type(sequence_for(code));
    }
    return *this;
}

Keys& Keys::pause() {
    script_.push_back(std::string());
    return *this;
}

namespace {

// ESC [ < button ; column ; row and M for a press, m for a release; cells counted from 1.
std::string sgr_report(int button, int row, int col, char final) {
    std::string out = "\x1b[<";
    out.append(std::to_string(button));
    out.push_back(';');
    out.append(std::to_string(col + 1));
    out.push_back(';');
    out.append(std::to_string(row + 1));
    out.push_back(final);
    return out;
}

}  // namespace

Keys& Keys::click(int row, int col) {
    type(sgr_report(0, row, col, 'M'));
    return type(sgr_report(0, row, col, 'm'));
}

Keys& Keys::wheel(int row, int col, int steps) {
    for (int i = 0; i < (steps < 0 ? -steps : steps); ++i)
        type(sgr_report(steps < 0 ? 64 : 65, row, col, 'M'));
    return *this;
}

std::string Screen::text(int row, int col, int count) const {
    std::string out;
    if (row < 0 || row >= rows) return out;
    for (int c = col < 0 ? 0 : col; c < col + count && c < cols; ++c)
        out += static_cast<char>(ch[row][c]);
    return out;
}

std::string Screen::attrs(int row, int col, int count) const {
    std::string out;
    if (row < 0 || row >= rows) return out;
    char hex[3];
    for (int c = col < 0 ? 0 : col; c < col + count && c < cols; ++c) {
        std::snprintf(hex, sizeof hex, "%02X", attr[row][c]);
        out += hex;
    }
    return out;
}

std::string Screen::text() const {
    std::string out;
    for (int r = 0; r < rows; ++r) out += text(r, 0, cols) + "\n";
    return out;
}

std::string Screen::utf8(int row, int col, int count) const {
    std::string out;
    if (row < 0 || row >= rows) return out;
    for (int c = col < 0 ? 0 : col; c < col + count && c < cols; ++c) out += cellText(row, c);
    return out;
}

std::string Screen::utf8() const {
    std::string out;
    for (int r = 0; r < rows; ++r) out += utf8(r, 0, cols) + "\n";
    return out;
}

const std::string& Screen::cellText(int row, int col) const {
    static const std::string kNone;
    if (row < 0 || row >= rows || col < 0 || col >= cols) return kNone;
    return cellText_[static_cast<std::size_t>(row * cols + col)];
}

void reset() {
    video::use_headless();
    video::reset();
}

Screen screen() {
    const video::Grid& g = video::grid();
    Screen s;
    s.rows = g.rows();
    s.cols = g.cols();
    auto cells = static_cast<std::size_t>(s.rows * s.cols);
    s.ch.bytes_.resize(cells);
    s.attr.bytes_.resize(cells);
    s.ch.cols_ = s.attr.cols_ = s.cols;
    s.cellText_.resize(cells);
    for (int r = 0; r < s.rows; ++r) {
        for (int c = 0; c < s.cols; ++c) {
            const video::Cell& cell = g.cells[r][c];
            s.ch[r][c] = video::code_page_byte(cell);
            s.attr[r][c] = cell.attr;
            char bytes[tarnel::text::kMaxClusterBytes];
            int length = video::cell_utf8(cell, bytes);
            s.cellText_[static_cast<std::size_t>(r * s.cols + c)].assign(
                bytes, static_cast<std::size_t>(length));
        }
    }
    s.cursorRow = g.cursor_row;
    s.cursorCol = g.cursor_col;
    s.cursorShape = g.cursor_shape;
    return s;
}

Run run(const std::function<word()>& dialog, const Keys& keys) {
    Run result{};
    result.shown = screen();
    {
        PauseToneStandIns stand_ins;
        // Time goes by at the script's pauses and the dialog's own.
        ClockStandIn clock;
        stand_ins.on_pause = [&clock](unsigned ms) { clock.advance(ms); };
        ScriptKeys source(keys.script(), ScriptKeys::Reads::kByte);
        source.on_silence = [&clock](int ms) { clock.advance(static_cast<unsigned>(ms)); };
        // A copy of the screen each time the window waits for a key.
        source.on_wait = [&result] { result.shown = screen(); };
        hooks::ScopedKeySource keyboard(&source);
        result.command = dialog();
        result.tones = std::move(stand_ins.tones);
        result.pauses = std::move(stand_ins.pauses);
    }
    result.after = screen();
    return result;
}

Run run(TWindow& window, const Keys& keys) {
    return run([&window] { return window.execute(); }, keys);
}

}  // namespace wintest
