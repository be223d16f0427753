// The small integer types of the kit's interface and the keystrokes: a key as the window loop
// reads it, and the names the controls and programs test.
#pragma once

#include "tlist.h"

#pragma GCC visibility push(default)

typedef unsigned char byte;
typedef unsigned char uchar;
typedef unsigned short word;
typedef unsigned short ushort;
typedef unsigned short keystroke;

// A key code: the character in the high byte, the extended code in the low byte.
inline keystroke getkey(uchar normal, uchar extended) {
    return static_cast<keystroke>(normal * 256 + extended);
}
inline uchar getkey_regular(keystroke stroke) {
    return static_cast<uchar>((stroke & 0xFF00) >> 8);
}

// A letter hotkey that answers the letter in either case: getkey_anycase('y') is taken by y and
// by Shift+Y wherever a control compares its hotkey (hotkey_matches), while getkey('Y', 0) stays
// Shift+Y alone. The extended byte carries the mark, which no key read ever has beside a
// character.
constexpr uchar kAnyCaseMark = 0x01;
inline keystroke getkey_anycase(uchar letter) {
    uchar upper = letter >= 'a' && letter <= 'z' ? static_cast<uchar>(letter - 'a' + 'A') : letter;
    return getkey(upper, kAnyCaseMark);
}
// Whether `stroke` is the key of `hotkey`: the same keystroke, or for getkey_anycase() the
// letter in either case.
inline truth hotkey_matches(keystroke hotkey, keystroke stroke) {
    if (hotkey == stroke) return 1;
    if ((hotkey & 0xFF) != kAnyCaseMark || (stroke & 0xFF) != 0) return 0;
    auto fold = [](uchar c) {
        return c >= 'a' && c <= 'z' ? static_cast<uchar>(c - 'a' + 'A') : c;
    };
    return fold(getkey_regular(hotkey)) == fold(getkey_regular(stroke));
}

// Named keystrokes: the codes the controls and the window loop test.
constexpr keystroke kbHome = 0x0047;
constexpr keystroke kbUp = 0x0048;
constexpr keystroke kbPgUp = 0x0049;
constexpr keystroke kbLeft = 0x004B;
constexpr keystroke kbRight = 0x004D;
constexpr keystroke kbEnd = 0x004F;
constexpr keystroke kbDown = 0x0050;
constexpr keystroke kbPgDn = 0x0051;
constexpr keystroke kbIns = 0x0052;
constexpr keystroke kbDel = 0x0053;
constexpr keystroke kbBack = 0x0800;
constexpr keystroke kbTab = 0x0900;
constexpr keystroke kbLineFeed = 0x0A00;
constexpr keystroke kbEnter = 0x0D00;
constexpr keystroke kbEsc = 0x1B00;
constexpr keystroke kbSpace = 0x2000;
constexpr keystroke kbCtrlC = 0x0300;
constexpr keystroke kbShiftTab = 0x000F;

// Function keys, plain and with Shift, Ctrl or Alt: extended codes, for hotkeys.
constexpr keystroke kbF1 = 0x003B, kbF2 = 0x003C, kbF3 = 0x003D, kbF4 = 0x003E, kbF5 = 0x003F,
                    kbF6 = 0x0040, kbF7 = 0x0041, kbF8 = 0x0042, kbF9 = 0x0043, kbF10 = 0x0044,
                    kbF11 = 0x0085, kbF12 = 0x0086;
constexpr keystroke kbShiftF1 = 0x0054, kbShiftF2 = 0x0055, kbShiftF3 = 0x0056, kbShiftF4 = 0x0057,
                    kbShiftF5 = 0x0058, kbShiftF6 = 0x0059, kbShiftF7 = 0x005A, kbShiftF8 = 0x005B,
                    kbShiftF9 = 0x005C, kbShiftF10 = 0x005D, kbShiftF11 = 0x0087,
                    kbShiftF12 = 0x0088;
constexpr keystroke kbCtrlF1 = 0x005E, kbCtrlF2 = 0x005F, kbCtrlF3 = 0x0060, kbCtrlF4 = 0x0061,
                    kbCtrlF5 = 0x0062, kbCtrlF6 = 0x0063, kbCtrlF7 = 0x0064, kbCtrlF8 = 0x0065,
                    kbCtrlF9 = 0x0066, kbCtrlF10 = 0x0067, kbCtrlF11 = 0x0089, kbCtrlF12 = 0x008A;
constexpr keystroke kbAltF1 = 0x0068, kbAltF2 = 0x0069, kbAltF3 = 0x006A, kbAltF4 = 0x006B,
                    kbAltF5 = 0x006C, kbAltF6 = 0x006D, kbAltF7 = 0x006E, kbAltF8 = 0x006F,
                    kbAltF9 = 0x0070, kbAltF10 = 0x0071, kbAltF11 = 0x008B, kbAltF12 = 0x008C;

// Alt with a letter or a digit: the key's scan code as the extended code, so kbAltS answers
// Alt+S with or without Shift.
constexpr keystroke kbAltQ = 0x0010, kbAltW = 0x0011, kbAltE = 0x0012, kbAltR = 0x0013,
                    kbAltT = 0x0014, kbAltY = 0x0015, kbAltU = 0x0016, kbAltI = 0x0017,
                    kbAltO = 0x0018, kbAltP = 0x0019, kbAltA = 0x001E, kbAltS = 0x001F,
                    kbAltD = 0x0020, kbAltF = 0x0021, kbAltG = 0x0022, kbAltH = 0x0023,
                    kbAltJ = 0x0024, kbAltK = 0x0025, kbAltL = 0x0026, kbAltZ = 0x002C,
                    kbAltX = 0x002D, kbAltC = 0x002E, kbAltV = 0x002F, kbAltB = 0x0030,
                    kbAltN = 0x0031, kbAltM = 0x0032;
constexpr keystroke kbAlt1 = 0x0078, kbAlt2 = 0x0079, kbAlt3 = 0x007A, kbAlt4 = 0x007B,
                    kbAlt5 = 0x007C, kbAlt6 = 0x007D, kbAlt7 = 0x007E, kbAlt8 = 0x007F,
                    kbAlt9 = 0x0080, kbAlt0 = 0x0081;

#pragma GCC visibility pop
