// The gallery's masked input lines: a serial number and a password, shown as masks, read back as
// typed.
#include <cstdio>
#include <new>

#include "gallery.h"

namespace {

constexpr ushort kOk = 100;
constexpr uchar kBullet = 0xF9;  // a small centred dot

// A field that could not be allocated leaves `out` untouched, so its empty default stays. `out`
// must have room for kNameSize bytes: the last one is set to zero whatever getData() wrote, which
// leaves 31 for the text.
void readInto(TInputLine* line, char* out) {
    if (line == nullptr) return;
    line->getData(reinterpret_cast<uchar*>(out), kNameSize);
    out[kNameSize - 1] = '\0';
}

}  // namespace

void typeSecrets(Choices& choices) {
    drawDesk("Masked input: type, the text shows as masks; Tab moves; Enter for Ok");
    TWindow win(TRect(18, 6, 62, 18), "Masked input", clWindowDialog);
    win.insert(new (std::nothrow) TStatic(TPoint(3, 2), "Serial number:"));
    auto* serial = new (std::nothrow) TMaskedInput(TRect(19, 2, 41, 2), "", kNameSize);
    win.insert(serial);
    win.insert(new (std::nothrow) TStatic(TPoint(3, 4), "Password:"));
    // The serial number above takes the class's default mask; this field passes its own.
    auto* password = new (std::nothrow) TMaskedInput(TRect(19, 4, 41, 4), "", kNameSize, kBullet);
    win.insert(password);
    win.insert(new (std::nothrow) TStatic(TPoint(3, 6), "Both are read back as typed."));
    win.insert(new (std::nothrow) TPushButton(TRect(30, 9, 40, 9), "~O~k", getkey('o', 0), 1, kOk));
    // Any ending but Ok returns here, so both strings in `choices` keep their defaults. The fields
    // are read while `win` still stands.
    if (win.execute() != kOk) return;
    readInto(serial, choices.serial);
    readInto(password, choices.password);
}
