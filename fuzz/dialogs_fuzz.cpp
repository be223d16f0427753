// The ready-made dialogs with arbitrary texts, items, options and keys on the in-memory screen.
//
// The first bytes choose the dialog and its options (flags, sizes, how many items), the next
// ones are its text (the items are cut from it), the rest is the keyboard, one byte per read
// through the kit's decoder. The text is first wrapped and the dialog laid out directly: every
// row within its width and every character of the text in a row, the window and its shadow on
// the screen. Then the dialog runs; afterwards the screen, the cursor and v_color must be as they
// were (the info dialog, which stays, aside), and what it gave back must be in range.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dialog_layout.h"
#include "dialogs.h"
#include "kit_handlers.h"
#include "script_keys.h"
#include "stand_ins.h"
#include "video.h"
#include "video_inspect.h"

namespace {

#define check(ok) \
    ((ok) ? (void)0 : (std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #ok), std::abort()))

using namespace tarnel::dialog;

// Every non-blank character of `text` lies in one of its rows, in order, and no row is wider
// than `width`.
void check_wrapping(const std::string& text, int width) {
    int n = wrap_text(text.c_str(), width, nullptr);
    std::vector<Line> lines(static_cast<std::size_t>(n > 0 ? n : 1));
    check(wrap_text(text.c_str(), width, lines.data()) == n);
    std::string kept, shown;
    for (char c : text)
        if (c != ' ' && c != '\n') kept += c;
    int last = 0;
    for (int i = 0; i < n; ++i) {
        const Line& l = lines[static_cast<std::size_t>(i)];
        check(l.start >= last && l.length >= 0);
        check(l.start + l.length <= static_cast<int>(text.size()));
        check(text_cells(text.c_str() + l.start, l.length) <= width);
        for (int k = 0; k < l.length; ++k) {
            char c = text[static_cast<std::size_t>(l.start + k)];
            check(c != '\n');
            if (c != ' ') shown += c;
        }
        last = l.start + l.length;
    }
    check(shown == kept);
}

void check_layout(const std::string& text, const Content& content, const TDialogOptions& o) {
    Layout l = arrange(text.c_str(), content, o);
    ScreenSize screen = screen_size();
    check(l.left >= 0 && l.top >= 0);
    check(l.left + l.width + 1 <= screen.cols && l.top + l.height + 1 <= screen.rows);
    check(l.top >= (o.backtitle != nullptr ? 1 : 0));
    check(l.textRows >= 0 && (l.textRows <= l.textLines || content.textGrows));
    check(l.middleRows >= 0 && l.buttonTop + content.buttonRows == l.height - 1);
    if (l.height > kMargin + content.middleMinRows + content.buttonRows)
        check(l.middleTop + l.middleRows <= l.buttonTop + (content.buttonRows == 0 ? 1 : 0));
}

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t next() { return at < size ? data[at++] : 0; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    start_headless_keeping_handlers();
    static wintest::PauseToneStandIns stand_ins(wintest::PauseToneStandIns::kNothing);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    const int kind = in.next() % 10;
    const std::uint8_t flags = in.next();
    TDialogOptions o;
    o.defaultNo = flags & 1;
    o.noCancel = flags & 2;
    o.noItem = flags & 4;
    o.noTags = flags & 8;
    o.topLeft = flags & 16;
    o.fullButtons = flags & 32;
    o.scrollText = flags & 64;
    if (flags & 128) o.backtitle = "Back";
    std::uint8_t sizes = in.next();
    o.width = sizes & 1 ? in.next() : 0;
    o.height = sizes & 2 ? in.next() % 40 : 0;
    o.listHeight = sizes & 4 ? in.next() % 30 : 0;
    if (sizes & 8) o.title = "A title";
    if (sizes & 16) o.yesLabel = "~G~o";
    if (sizes & 32) o.okLabel = "";
    const int itemCount = in.next() % 24;
    const std::size_t textLength = in.next();
    std::string text;
    while (text.size() < textLength && in.at < in.size) {
        char c = static_cast<char>(in.next());
        text += c == '\0' ? ' ' : c;
    }
    check_wrapping(text, 1 + static_cast<int>(textLength % 70));
    Content content;
    content.buttonsWidth = static_cast<int>(textLength % 30);
    content.buttonRows = flags & 32 ? 4 : 2;
    content.middleWidth = static_cast<int>(sizes) % 90;
    content.middleRows = itemCount;
    content.middleMinRows = itemCount > 0 ? 2 : 0;
    content.middleGrows = flags & 4;
    content.textGrows = flags & 8;
    check_layout(text, content, o);

    // Items: the text cut into pieces of three bytes (and shorter ones at its end).
    std::vector<std::string> pieces;
    for (int i = 0; i < itemCount; ++i)
        pieces.push_back(text.substr(std::min(text.size(), static_cast<std::size_t>(i) * 3), 3));
    std::vector<TDialogItem> items;
    for (int i = 0; i < itemCount; ++i)
        items.push_back({pieces[static_cast<std::size_t>(i)].c_str(),
                         pieces[static_cast<std::size_t>((i + 1) % itemCount)].c_str(),
                         ((flags >> (i % 8)) & 1) != 0});
    if (itemCount > 0 && (flags & 2))
        o.defaultItem = items[static_cast<std::size_t>(itemCount / 2)].tag;

    const std::vector<std::string> script = {
        std::string(reinterpret_cast<const char*>(data) + in.at, size - in.at)};
    wintest::ScriptKeys keys(script, wintest::ScriptKeys::Reads::kByte);
    wintest::ClockStandIn clock;
    keys.on_silence = [&clock](int ms) { clock.advance(static_cast<unsigned>(ms)); };
    hooks::ScopedKeySource keyboard(&keys);

    video::reset();
    for (int r = 0; r < video::kRows; ++r) d_nchat(r, 0, 'a' + r, 0x07, video::kCols, 1);
    const video::Grid before = video::grid();
    const std::uint8_t color = v_color;
    TDialogAnswer a = daOk;
    int chosen = -7;
    std::vector<char> checked(static_cast<std::size_t>(itemCount) + 1, 0);
    bool stays = false;
    TDialogText answer;
    switch (kind) {
        case 0: a = message_dialog(text.c_str(), o); break;
        case 1: a = yesno_dialog(text.c_str(), o); break;
        case 2:
            a = info_dialog(text.c_str(), o);
            stays = true;
            break;
        case 3:
            a = input_dialog(text.c_str(), pieces.empty() ? nullptr : pieces[0].c_str(), answer, o);
            break;
        case 4: a = password_dialog(text.c_str(), nullptr, answer, o); break;
        case 5: a = menu_dialog(text.c_str(), items.data(), itemCount, chosen, o); break;
        case 6: {
            bool states[24] = {};
            a = checklist_dialog(text.c_str(), items.data(), itemCount, states, o);
            break;
        }
        case 7: a = radiolist_dialog(text.c_str(), items.data(), itemCount, chosen, o); break;
        case 8: a = text_dialog(text.c_str(), o); break;
        default: {
            TGaugeDialog gauge(o);
            a = gauge.show(text.c_str(), static_cast<int>(textLength) - 100);
            for (std::size_t i = in.at; i < size; ++i) {
                if (data[i] & 1)
                    gauge.setPercent(data[i] - 50);
                else
                    gauge.setText(pieces.empty() ? "" : pieces[i % pieces.size()].c_str());
                check(gauge.percent() >= 0 && gauge.percent() <= 100);
            }
            break;
        }
    }
    check(a == daOk || a == daCancel || a == daEscape || a == daBadInput);
    if (kind == 5 && a == daOk) check(chosen >= 0 && chosen < itemCount);
    if (kind == 7 && a == daOk) check(chosen >= -1 && chosen < itemCount);
    if (a == daBadInput) check(itemCount == 0 && kind >= 5 && kind <= 7);
    if (!stays) check(video::grid() == before);
    check(v_color == color);
    check(answer.text() != nullptr);
    return 0;
}
