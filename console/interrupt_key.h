// The interrupt key (Ctrl+C) in raw mode. The reader takes it as a key; a program that asked for
// the terminal keys (use_terminal_keys() of the window library) has it interrupt as in any other
// program of the shell while no key is awaited: it is a key only during a key wait, and the
// terminal's interrupt (SIGINT, ending the program with the terminal given back, or running the
// program's own handler) the rest of the time.
#pragma once

#include "kit_export.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::interrupt_key {

// On: the interrupt key interrupts outside key waits. Off (the start): it is always a key.
void interrupt_outside_key_waits(bool on);

}  // namespace tarnel::interrupt_key

namespace interrupt_key = tarnel::interrupt_key;

TARNEL_EXPORTED_END
