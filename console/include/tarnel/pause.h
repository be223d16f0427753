// The pause and the speaker tone: what a program of the kit calls to wait or to beep.
#pragma once

#pragma GCC visibility push(default)

// Pauses `ms` milliseconds, after bringing the display up to date.
void delay(unsigned ms);

// Starts a tone of `hz` hertz, after bringing the display up to date: the Linux console's own
// tone where the program runs on one, the terminal bell (which has no pitch) elsewhere.
// nosound() stops it.
void sound(unsigned hz);
void nosound();

#pragma GCC visibility pop
