// Radio groups: the looks by frame focus and selection, the keys, the first draw and the repaint
// of a changed selection.
#include <string>
#include <vector>

#include "alloc_failure.h"
#include "screen_fixture.h"
#include "scripted_keys.h"
#include "twindow.h"
#include "window_snapshot.h"

namespace {

// Strings, not char arrays, so that a script such as "\t" + kDown can be joined with +. They must
// stay above kLooks, which is built from them at start-up in file order.
const std::string kUp = "\x1b[A", kDown = "\x1b[B", kRight = "\x1b[C", kLeft = "\x1b[D";

// The window's corner is (10, 2) and the group's (4, 3): entry i is on screen row 5 + i from
// column 14, its hotkey letter at column 18.
constexpr int kRow = 5, kCol = 14;

// Only `win` is deleted by the fixture; `group`, `frame` and `snap` point at views inserted into
// it and are not valid after it is gone.
class Radios : public ScreenTest {
  protected:
    void TearDown() override { alloc_failure::off(); }

    // A window holding a push button (which has the focus first), the group of Alpha, Beta and
    // Gamma, optionally its frame, and a snapshot.
    void build(bool framed) {
        // An earlier window is not freed here: a test that builds more than once deletes `win`
        // first, as the table loop does.
        win = new TWindow(TRect(10, 2, 60, 20), "Radios", 0x1F);
        win->insert(new TPushButton(TRect(30, 10, 40, 11), "~O~k", getkey('o', 0), 1, 1));
        group = new TRadioButtons(TRect(4, 3, 20, 5));
        group->insert(new TRadioItem("~A~lpha", getkey('a', 0), group));
        group->insert(new TRadioItem("~B~eta", getkey('b', 0), group));
        group->insert(new TRadioItem("~G~amma", getkey('g', 0), group));
        win->insert(group);
        frame = framed ? new TFrame(group, "~C~hoice", getkey('c', 0)) : nullptr;
        win->insert(frame);
        snap = new Snapshot;
        win->insert(snap);
    }
    ~Radios() override { delete win; }

    TWindow* win = nullptr;
    TRadioButtons* group = nullptr;
    TFrame* frame = nullptr;
    Snapshot* snap = nullptr;
};

// The attributes of an entry's "(" and of its hotkey letter.
const char* const kDim = "1817";
const char* const kFocused = "171F";
// For the selected entry while the frame has the focus. Otherwise the selection shows by its
// bullet alone, since all entries then have the kDim look.
const char* const kChosen = "1C1E";

struct LookCase {
    const char* name;
    bool framed;
    std::string keys;
    ushort selected;
    bool frameFocused;
    std::vector<std::string> looks;
};

// Each script starts with entry 0 selected and the button focused. Tab, Down, Right, Down, Down,
// for example, goes 0, 1, 2 and then stays at 2, the last entry.
const LookCase kLooks[] = {
    {"first draw marks entry 0; dim while the button has the focus",
     true,
     "",
     0,
     false,
     {kDim, kDim, kDim}},
    {"Tab to the frame: bright, the selected entry red",
     true,
     "\t",
     0,
     true,
     {kChosen, kFocused, kFocused}},
    {"Up and Left on the first entry are consumed and change nothing",
     true,
     "\t" + kUp + kLeft,
     0,
     true,
     {kChosen, kFocused, kFocused}},
    {"Down and Right stop at the last entry",
     true,
     "\t" + kDown + kRight + kDown + kDown,
     2,
     true,
     {kFocused, kFocused, kChosen}},
    {"Down, Down, Up", true, "\t" + kDown + kDown + kUp, 1, true, {kFocused, kChosen, kFocused}},
    {"cursor keys while the button has the focus move nothing",
     true,
     kDown + kRight,
     0,
     false,
     {kDim, kDim, kDim}},
    {"Tab away again: dim, the selection stays",
     true,
     "\t" + kDown + "\t",
     1,
     false,
     {kDim, kDim, kDim}},
    {"entry hotkey from the button: selects and focuses the frame",
     true,
     "g",
     2,
     true,
     {kFocused, kFocused, kChosen}},
    {"frame hotkey", true, "c", 0, true, {kChosen, kFocused, kFocused}},
    {"no frame: the hotkey selects, always dim", false, "b", 1, false, {kDim, kDim, kDim}},
    {"no frame: cursor keys never move it",
     false,
     "b" + kDown + kUp + "\t" + kDown,
     1,
     false,
     {kDim, kDim, kDim}},
    {"hotkeys compare the whole keystroke", true, "G", 0, false, {kDim, kDim, kDim}},
};

TEST_F(Radios, LooksAndKeys) {
    for (const LookCase& c : kLooks) {
        video::reset();
        delete win;
        build(c.framed);
        ScriptedKeys keys;
        // The snapshot's key comes last, so the picture is taken after the case's own keys, while
        // the window is still open.
        keys.then(c.keys + Snapshot::kKey);
        ASSERT_EQ(win->execute(), 99) << c.name;
        EXPECT_EQ(group->getSelected(), c.selected) << c.name;
        // Without a frame `frame` is null, and the second test keeps a null focus from counting as
        // the frame's.
        EXPECT_EQ(win->theFocus() == frame && frame != nullptr, c.frameFocused) << c.name;
        const char* captions[] = {"Alpha", "Beta ", "Gamma"};
        for (int i = 0; i < 3; ++i) {
            std::string mark = i == c.selected ? "\x07" : " ";
            EXPECT_EQ(snap->text(kRow + i, kCol, 9), "(" + mark + ") " + captions[i])
                << c.name << ", entry " << i;
            EXPECT_EQ(snap->attrs(kRow + i, kCol, 1) + snap->attrs(kRow + i, kCol + 4, 1),
                      c.looks[static_cast<std::size_t>(i)])
                << c.name << ", entry " << i;
        }
    }
}

TEST_F(Radios, ChangedSelectionRepaintsTheOldAndTheNewEntryOnly) {
    build(true);
    const std::string blank = text_dump();
    group->setSelected(static_cast<ushort>(1));
    EXPECT_EQ(text_dump(), blank) << "nothing drawn before the group is visible";
    win->draw();
    EXPECT_EQ(text(kRow + 1, kCol, 4), "(\x07) ") << "the first draw marks `selected`";
    EXPECT_EQ(text(kRow, kCol, 4), "( ) ");
    // The bullet is character 7, a control code. Leaving the mode changed would alter how text
    // written afterwards treats its control characters.
    EXPECT_EQ(v_cntrlm, 1) << "control mode is back after the bullet";

    // Covers entry 2 with marks, so that any drawing of it would show: going from 1 to 0 may write
    // rows 0 and 1 only. Entry 1 is marked the same way below, for the change from 0 to 2.
    d_nchat(kRow + 2, kCol, '#', 0x44, 9, 1);
    // The cast picks the index overload; a plain 0 could equally be a null TRadioItem pointer.
    group->setSelected(static_cast<ushort>(0));
    EXPECT_EQ(text(kRow, kCol, 9), "(\x07) Alpha");
    EXPECT_EQ(text(kRow + 1, kCol, 9), "( ) Beta ");
    EXPECT_EQ(text(kRow + 2, kCol, 9), "#########") << "an entry not concerned is not drawn";

    TRadioItem* gamma = static_cast<TRadioItem*>(group->items.at(2));
    d_nchat(kRow + 1, kCol, '#', 0x44, 9, 1);
    group->setSelected(gamma);
    EXPECT_EQ(group->getSelected(), 2);
    EXPECT_EQ(text(kRow, kCol, 4), "( ) ");
    EXPECT_EQ(text(kRow + 2, kCol, 4), "(\x07) ");
    EXPECT_EQ(text(kRow + 1, kCol, 4), "####");

    const std::string before = text_dump();
    group->setSelected(static_cast<ushort>(3));
    // Built with the group as its argument but never inserted: what counts is being in the group's
    // `items`.
    TRadioItem stranger("~X~", getkey('x', 0), group);
    group->setSelected(&stranger);
    EXPECT_EQ(group->getSelected(), 2);
    EXPECT_EQ(text_dump(), before) << "past the end, or not in the group: no change";
}

TEST_F(Radios, EmptyGroupDrawsNothingUntilFilled) {
    TWindow w(TRect(10, 2, 60, 20), "Radios", 0x1F);
    TRadioButtons* empty = new TRadioButtons(TRect(4, 3, 20, 5));
    w.insert(empty);
    // Written straight to the field, because setSelected() ignores an index past the end. Once two
    // entries are in, 4 is out of range and the draw sets it to 0.
    empty->selected = 4;
    w.draw();
    EXPECT_EQ(text(kRow, kCol, 9), std::string(9, ' '));
    EXPECT_FALSE(empty->isVisible);
    empty->insert(new TRadioItem("One", 0, empty));
    empty->insert(new TRadioItem("Two", 0, empty));
    w.draw();
    EXPECT_TRUE(empty->isVisible);
    EXPECT_EQ(empty->getSelected(), 0) << "a selection past the end falls back to entry 0";
    EXPECT_EQ(text(kRow, kCol, 7), "(\x07) One");
    EXPECT_EQ(attrs(kRow, kCol, 1), "18") << "no frame: dim";
}

TEST_F(Radios, EntryWithoutItsStringKeepsItsRow) {
    TWindow w(TRect(10, 2, 60, 20), "Radios", 0x1F);
    TRadioButtons* g = new TRadioButtons(TRect(4, 3, 20, 5));
    g->insert(new TRadioItem("One", getkey('1', 0), g));
    // The failure hits the entry's string, not the entry itself, which still takes index 1. So
    // "Six" gets index 2 and the third row.
    alloc_failure::fail_at(1);
    g->insert(new TRadioItem("Two", getkey('2', 0), g));
    alloc_failure::off();
    g->insert(new TRadioItem("Six", getkey('6', 0), g));
    w.insert(g);
    EXPECT_TRUE(w.isValid()) << "a group is always valid";
    w.draw();
    EXPECT_EQ(text(kRow + 1, kCol, 7), std::string(7, ' '));
    EXPECT_EQ(text(kRow + 2, kCol, 7), "( ) Six");
    // key() takes the stroke by reference and sets it to 0 when it uses it; an unchanged value
    // means the stroke is left for other views.
    keystroke two = getkey('2', 0);
    g->key(two);
    EXPECT_EQ(two, getkey('2', 0)) << "its hotkey matches nothing";
    keystroke six = getkey('6', 0);
    g->key(six);
    EXPECT_EQ(six, 0);
    EXPECT_EQ(g->getSelected(), 2);
}

}  // namespace
