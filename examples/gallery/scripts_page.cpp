// The gallery's page of scripts (started with --unicode, in the UTF-8 text mode): Greek,
// Cyrillic, Chinese, Japanese, Korean and emoji in every kind of control, wide characters taking
// two cells and combining marks none. The window is centred on the screen, whatever its size.
#include <cstring>
#include <new>

#include "gallery.h"
#include "video.h"

namespace {

constexpr ushort kOk = 100;
constexpr short kWidth = 70, kHeight = 19;

const char* const kGreetings[] = {
    "你好 (Chinese)",        "Привет (Russian)",    "Γειά σου (Greek)",
    "こんにちは (Japanese)", "안녕하세요 (Korean)", "👋 🙂 🎉 (emoji)",
    "Café, naïve, e\u0301",  "Ελληνικά 😀 中文",
};

const char kPoem[] =
    "静夜思 李白\n"
    "床前明月光，疑是地上霜。举头望明月，低头思故乡。\n"
    "\n"
    "Τα σύννεφα περνούν, ο ήλιος μένει.\n"
    "Мороз и солнце; день чудесный! 🌞❄️\n";

// Makes a heap copy for the list box, which is handed a char* of its own for each item as in
// pickEntry(). The length is in bytes, so UTF-8 text is copied whole. Returns null when memory
// runs out.
char* owned(const char* s) {
    char* copy = new (std::nothrow) char[std::strlen(s) + 1];
    if (copy != nullptr) std::strcpy(copy, s);
    return copy;
}

}  // namespace

void showScripts(Choices& choices) {
    drawDesk("Scripts: every control in UTF-8; type any script; Tab moves; Enter for Ok");
    // The box reaches from `left` to `left + kWidth`, one column more than kWidth, hence the extra
    // 1. On 80 columns that gives (80 - 70 - 1) / 2 = 4, so the window covers columns 4 to 74.
    short left = static_cast<short>((video::screen_cols() - kWidth - 1) / 2);
    int topRow = (video::screen_rows() - kHeight - 1) / 2;
    // The row is worked out as an int first, because a negative one would wrap round in a uchar.
    // At least 1 keeps the title bar in row 0 visible; 25 rows give (25 - 19 - 1) / 2 = 2.
    auto top = static_cast<uchar>(topRow < 1 ? 1 : topRow);
    // On a screen too narrow for the window, `left` is negative and column 0 is used, for both
    // edges, so the width stays kWidth.
    TWindow win(TRect(left < 0 ? 0 : left, top, static_cast<short>((left < 0 ? 0 : left) + kWidth),
                      static_cast<uchar>(top + kHeight)),
                "Ελληνικά · Русский · 中文 · 日本語 · 😀", clWindowDialog);
    win.insert(new (std::nothrow) TStatic(TPoint(3, 2), "Καλημέρα, добрый день, 你好, 안녕 👋"));

    win.insert(new (std::nothrow) TStatic(TPoint(3, 4), "Ваше имя / 名前:"));
    // The size 0 sets no fixed limit on the text; the cut to the room in `choices` comes when it
    // is read back below.
    auto* name = new (std::nothrow) TInputLine(TRect(21, 4, 45, 4), "Καλημέρα 你好", 0);
    win.insert(name);

    win.insert(new (std::nothrow) TCheckBox(TPoint(3, 6), "~Y~ Жёлтый 黄色", getkey('y', 0)));
    win.insert(new (std::nothrow) TCheckBox(TPoint(3, 7), "~Z~ Зелёный 绿色", getkey('z', 0)));

    auto* letters = new (std::nothrow) TRadioButtons(TRect(5, 10, 20, 12));
    if (letters != nullptr) {
        letters->insert(new (std::nothrow) TRadioItem("~A~ Άλφα α", getkey('a', 0), letters));
        letters->insert(new (std::nothrow) TRadioItem("~B~ Βήτα β", getkey('b', 0), letters));
        letters->insert(new (std::nothrow) TRadioItem("~C~ Γάμμα γ", getkey('c', 0), letters));
        win.insert(new (std::nothrow) TFrame(letters, "~G~ Ελληνικά", getkey('g', 0)));
    }
    win.insert(letters);

    auto* list = new (std::nothrow) TListBox(TRect(26, 7, 46, 12));
    if (list != nullptr)
        for (const char* greeting : kGreetings) list->insert(owned(greeting));
    win.insert(list);
    if (list != nullptr) win.insert(new (std::nothrow) TFrame(list, "~L~ 列表", getkey('l', 0)));

    // The last argument turns wrapping on: the long Chinese line is broken to the viewer's 15
    // columns.
    auto* poem = new (std::nothrow) TTextViewer(TRect(51, 3, 66, 12), kPoem, 1);
    win.insert(poem);
    if (poem != nullptr) win.insert(new (std::nothrow) TFrame(poem, "~P~ 诗", getkey('p', 0)));

    win.insert(new (std::nothrow)
                   TPushButton(TRect(29, 16, 41, 16), "~O~k 好", getkey('o', 0), 1, kOk));
    // Only the input line is read back. After Escape, or without the field, choices.scripts stays
    // empty.
    if (win.execute() != kOk || name == nullptr) return;
    // The size counts bytes, not characters: a Chinese character takes three in UTF-8, so 63 bytes
    // hold 21 of them.
    name->getData(reinterpret_cast<uchar*>(choices.scripts), sizeof choices.scripts);
    choices.scripts[sizeof choices.scripts - 1] = '\0';
}
