/*
 * Keeps single-slot state for the key reader, which takes a posted code before decoding, then
 * tests the decoded bytes for a character, then asks the gate.
 */
#include "key_events.h"

#include "keyboard.h"
#include "text_cells.h"

namespace tarnel::key_events {
namespace {

bool g_unicode = false;
char32_t g_last_char = 0;
// Negative means empty, so code 0 can still be posted.
int g_posted = -1;
bool g_gate_closed = false;

}  // namespace

bool typed_character(const std::uint8_t* bytes, std::size_t length) {
    if (!g_unicode || length < 2 || bytes[0] < 0x80) return false;
    char32_t c;
    bool malformed;
    int used = text::decode_char(reinterpret_cast<const char*>(bytes), length, c, malformed);
    // C1 controls are refused: C2 85 decodes to U+0085, and the previous character stays kept.
    if (malformed || static_cast<std::size_t>(used) != length || (c >= 0x80 && c < 0xA0))
        return false;
    g_last_char = c;
    return true;
}

void post(int code) {
    g_posted = code;
}

int take_posted() {
    int code = g_posted;
    g_posted = -1;
    return code;
}

bool posted() {
    return g_posted >= 0;
}

void close_gate(bool closed) {
    g_gate_closed = closed;
}

bool lets_through(int count, std::uint8_t first) {
    // The reader passes 2 for characters and mouse reports, so a closed gate drops them whatever
    // `first` holds.
    return !g_gate_closed || (count == 1 && (first == 27 || first == 3));
}

}  // namespace tarnel::key_events

void kread_unicode(bool on) {
    tarnel::key_events::g_unicode = on;
}

char32_t kread_char() {
    return tarnel::key_events::g_last_char;
}
