// The escape sequences terminals send for the keys that have PC extended codes, in canonical
// form: the xterm modifier parameter ("1;5" in ESC [ 1 ; 5 A) is taken out by the decoder first
// and rxvt's $ ^ @ suffixes become "~" with Shift, Ctrl, Ctrl+Shift. The fifth column names the
// key's terminfo string, whose value on the running terminal wins over the table.
#include "key_decoder.h"

namespace tarnel::keys {

const Sequence kSequences[] = {
    // xterm, VTE, tmux and the Linux console: cursor keys in normal mode.
    {"\x1b[A", Key::Up, 0, 0, "kcuu1"},
    {"\x1b[B", Key::Down, 0, 0, "kcud1"},
    {"\x1b[C", Key::Right, 0, 0, "kcuf1"},
    {"\x1b[D", Key::Left, 0, 0, "kcub1"},
    {"\x1b[H", Key::Home, 0, 0, "khome"},
    {"\x1b[F", Key::End, 0, 0, "kend"},
    {"\x1b[E", Key::Keypad5, 0, 0, "kb2"},
    {"\x1b[Z", Key::BackTab, 0, 0, "kcbt"},
    // The same in application-cursor mode, and SS3 with a modifier ("ESC O 5 A").
    {"\x1bOA", Key::Up, 0, 0},
    {"\x1bOB", Key::Down, 0, 0},
    {"\x1bOC", Key::Right, 0, 0},
    {"\x1bOD", Key::Left, 0, 0},
    {"\x1bOH", Key::Home, 0, 0},
    {"\x1bOF", Key::End, 0, 0},
    {"\x1bOE", Key::Keypad5, 0, 0},
    // xterm F1-F4 (SS3, and CSI when modified: ESC [ 1 ; 2 P).
    {"\x1bOP", Key::F1, 0, 0, "kf1"},
    {"\x1bOQ", Key::F2, 0, 0, "kf2"},
    {"\x1bOR", Key::F3, 0, 0, "kf3"},
    {"\x1bOS", Key::F4, 0, 0, "kf4"},
    {"\x1b[P", Key::F1, 0, 0},
    {"\x1b[Q", Key::F2, 0, 0},
    {"\x1b[R", Key::F3, 0, 0},
    {"\x1b[S", Key::F4, 0, 0},
    // The editing keypad, "~" form, shared by every family (tmux and screen send 1~ and 4~ for
    // Home and End, rxvt 7~ and 8~).
    {"\x1b[1~", Key::Home, 0, 0},
    {"\x1b[2~", Key::Insert, 0, 0, "kich1"},
    {"\x1b[3~", Key::Delete, 0, 0, "kdch1"},
    {"\x1b[4~", Key::End, 0, 0},
    {"\x1b[5~", Key::PageUp, 0, 0, "kpp"},
    {"\x1b[6~", Key::PageDown, 0, 0, "knp"},
    {"\x1b[7~", Key::Home, 0, 0},
    {"\x1b[8~", Key::End, 0, 0},
    // Function keys, "~" form: rxvt F1-F4, then F5-F12 for everyone.
    {"\x1b[11~", Key::F1, 0, 0},
    {"\x1b[12~", Key::F2, 0, 0},
    {"\x1b[13~", Key::F3, 0, 0},
    {"\x1b[14~", Key::F4, 0, 0},
    {"\x1b[15~", Key::F5, 0, 0, "kf5"},
    {"\x1b[17~", Key::F6, 0, 0, "kf6"},
    {"\x1b[18~", Key::F7, 0, 0, "kf7"},
    {"\x1b[19~", Key::F8, 0, 0, "kf8"},
    {"\x1b[20~", Key::F9, 0, 0, "kf9"},
    {"\x1b[21~", Key::F10, 0, 0, "kf10"},
    {"\x1b[23~", Key::F11, 0, 0, "kf11"},
    {"\x1b[24~", Key::F12, 0, 0, "kf12"},
    // Linux console and rxvt: Shift+F3 to Shift+F10 (Shift+F1 and F2 send what F11 and F12 send).
    {"\x1b[25~", Key::F3, kShift, 0},
    {"\x1b[26~", Key::F4, kShift, 0},
    {"\x1b[28~", Key::F5, kShift, 0},
    {"\x1b[29~", Key::F6, kShift, 0},
    {"\x1b[31~", Key::F7, kShift, 0},
    {"\x1b[32~", Key::F8, kShift, 0},
    {"\x1b[33~", Key::F9, kShift, 0},
    {"\x1b[34~", Key::F10, kShift, 0},
    // Linux console F1-F5 and its keypad 5.
    {"\x1b[[A", Key::F1, 0, 0},
    {"\x1b[[B", Key::F2, 0, 0},
    {"\x1b[[C", Key::F3, 0, 0},
    {"\x1b[[D", Key::F4, 0, 0},
    {"\x1b[[E", Key::F5, 0, 0},
    {"\x1b[G", Key::Keypad5, 0, 0},
    // rxvt: Shift+arrows in CSI with lower-case finals, Ctrl+arrows in SS3.
    {"\x1b[a", Key::Up, kShift, 0},
    {"\x1b[b", Key::Down, kShift, 0},
    {"\x1b[c", Key::Right, kShift, 0},
    {"\x1b[d", Key::Left, kShift, 0},
    {"\x1bOa", Key::Up, kCtrl, 0},
    {"\x1bOb", Key::Down, kCtrl, 0},
    {"\x1bOc", Key::Right, kCtrl, 0},
    {"\x1bOd", Key::Left, kCtrl, 0},
    // The numeric keypad in application mode types its characters.
    {"\x1bOM", Key::None, 0, '\r'},
    {"\x1bOX", Key::None, 0, '='},
    {"\x1bOj", Key::None, 0, '*'},
    {"\x1bOk", Key::None, 0, '+'},
    {"\x1bOl", Key::None, 0, ','},
    {"\x1bOm", Key::None, 0, '-'},
    {"\x1bOn", Key::None, 0, '.'},
    {"\x1bOo", Key::None, 0, '/'},
    {"\x1bOp", Key::None, 0, '0'},
    {"\x1bOq", Key::None, 0, '1'},
    {"\x1bOr", Key::None, 0, '2'},
    {"\x1bOs", Key::None, 0, '3'},
    {"\x1bOt", Key::None, 0, '4'},
    {"\x1bOu", Key::None, 0, '5'},
    {"\x1bOv", Key::None, 0, '6'},
    {"\x1bOw", Key::None, 0, '7'},
    {"\x1bOx", Key::None, 0, '8'},
    {"\x1bOy", Key::None, 0, '9'},
};

const std::size_t kSequenceCount = sizeof(kSequences) / sizeof(kSequences[0]);

}  // namespace tarnel::keys
