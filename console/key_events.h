// What the key reader adds to the keys the decoder reads: the characters typed in the UTF-8 text
// mode, extended codes the screen layer posts (a resize), and the gate that lets only Escape and
// Ctrl+C through while the screen cannot be shown (a terminal too small for it).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit_export.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::key_events {

// In the UTF-8 text mode: whether the `length` bytes the decoder took are one character outside
// ASCII, well formed, and which (kept for kread_char()).
bool typed_character(const std::uint8_t* bytes, std::size_t length);

// An extended code for kread() to return (0, then the code) before it waits for a key: the
// next read gives it at once. Only the last one posted is kept. Not from a signal handler.
void post(int code);
// The code posted, taken (-1 when there is none).
int take_posted();
bool posted();

// While closed, kread() takes only Escape and Ctrl+C; every other key is read and dropped.
void close_gate(bool closed);
bool lets_through(int count, std::uint8_t first);

}  // namespace tarnel::key_events

// The kit's own namespace; the short name is for the kit's sources.
namespace key_events = tarnel::key_events;

TARNEL_EXPORTED_END
