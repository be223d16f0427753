// The kit's seams, in one style: each is a small table of functions (the key source, an object
// with one virtual call) that a test or a program installs in place of the kit's own part.
//
//   const hooks::Pause* before = hooks::set_pause(&stand_in);  // installed; the old one returned
//   hooks::set_pause(nullptr);                                 // the kit's own again
//   hooks::ScopedPause pause(&stand_in);                       // both, around a scope
//
// A stand-in replaces only what the platform does (sleep, beep, read the terminal, register
// with the process); what the kit does around it stays. delay() and sound() both bring the
// display up to date first, stand-in or not. Installing is not meant for signal handlers.
#pragma once

#include "keyboard.h"
#include "kit_export.h"
#include "terminal_exit.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::hooks {

// The pause of delay(), after its flush.
struct Pause {
    void (*delay)(unsigned ms);
};

// The tone of sound() (after its flush) and nosound().
struct Tone {
    void (*sound)(unsigned hz);
    void (*nosound)();
};

// Brings the display up to date at a flush point (before a key wait, a pause or a tone). The
// screen layer installs its own at its first write; nothing is flushed before that.
struct Flush {
    void (*flush)();
};

// Where kread() reads its bytes; the kit's own reads standard input.
using KeySource = keyboard::KeySource;

// Where the parts that change the terminal register what gives it back (see lifecycle.h for
// when they do). The kit's own keeps them for the exit, signal, stop and resize handlers, which
// it installs at the first registration; a stand-in can record the calls instead.
struct ExitRegistry {
    void (*on_restore)(terminal_exit::RestoreFn fn);
    void (*on_suspend)(terminal_exit::SuspendFn fn);
    void (*on_resize)(terminal_exit::ResizeFn fn);
    void (*remember_modes)();
    void (*restore_now)();
};

// Each installs its stand-in (null: the kit's own) and returns the one it replaces (null when
// that was the kit's own). The key source also makes the reader forget the bytes it buffered, a
// pending extended code and the end of input.
const Pause* set_pause(const Pause* stand_in);
const Tone* set_tone(const Tone* stand_in);
const Flush* set_flush(const Flush* stand_in);
KeySource* set_key_source(KeySource* stand_in);
const ExitRegistry* set_exit_registry(const ExitRegistry* stand_in);

// Installs a stand-in for the life of the object and puts back the one it replaced.
template <class Seam, auto Set>
class Scoped {
  public:
    explicit Scoped(Seam* stand_in) : before_(Set(stand_in)) {}
    ~Scoped() { Set(before_); }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

  private:
    Seam* before_;
};
using ScopedPause = Scoped<const Pause, set_pause>;
using ScopedTone = Scoped<const Tone, set_tone>;
using ScopedFlush = Scoped<const Flush, set_flush>;
using ScopedKeySource = Scoped<KeySource, set_key_source>;
using ScopedExitRegistry = Scoped<const ExitRegistry, set_exit_registry>;

}  // namespace tarnel::hooks

// The kit's own namespace; the short name is for the kit's sources.
namespace hooks = tarnel::hooks;

TARNEL_EXPORTED_END
