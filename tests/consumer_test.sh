#!/usr/bin/env bash
# Installs the kit into a scratch prefix, builds the README's programs against it as an outside
# project would (once with find_package, once with pkg-config) and runs them without a terminal.
# Arguments: the build folder, the source folder, the C++ compiler, extra compiler flags, and
# optionally a folder of built .deb files: then those are unpacked into a scratch root (as
# dpkg would install them, under /usr) and the programs are built against that instead.
set -euo pipefail
build=$(realpath "$1") source=$(realpath "$2") cxx=$3 flags=${4:-} debs=${5:-}
work=$build/consumer-test
rm -rf "$work"
mkdir -p "$work/programs"

if [[ -n $debs ]]; then
    shopt -s nullglob
    packages=("$debs"/*.deb)
    ((${#packages[@]} > 0)) || { echo "no .deb files in $debs" >&2; exit 1; }
    for deb in "${packages[@]}"; do dpkg -x "$deb" "$work/root"; done
    ln -s root/usr "$work/prefix"
    # tarnel.pc names /usr: the root stands in for it.
    export PKG_CONFIG_SYSROOT_DIR=$work/root
else
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
fi

# Every code block marked "<!-- consumer: name.cpp -->" in the README, as that file.
awk -v dir="$work/programs" '
    /^<!-- consumer: .* -->$/ { file = dir "/" $3; next }
    file != "" && /^```cpp$/ { inside = 1; next }
    inside && /^```$/ { inside = 0; close(file); file = ""; next }
    inside { print > file }
' "$source/README.md"
for p in counter dialog_test greeting own_size print_around ready_made; do
    [[ -s $work/programs/$p.cpp ]] || { echo "README has no program $p.cpp" >&2; exit 1; }
done

# Only the headers a user includes are installed, under include/tarnel/; the inner ones stay in
# the tree. The kit's own names also by their bare spelling, through compat/.
headers=$(cd "$work/prefix/include/tarnel" && echo *)
# (The public headers are those of the libraries' include/tarnel/ folders, and version.h.)
expected=$(cd "$source" && printf '%s\n' compat version.h {console,screen,winlib,wintest}/include/tarnel/*.h |
    sed 's|.*/||' | LC_ALL=C sort | tr '\n' ' ')
expected=${expected% }
[[ $headers == "$expected" ]] || { echo "installed headers: $headers" >&2; exit 1; }
# Each declares its contents with default visibility: the shared libraries export nothing else.
for h in "$work"/prefix/include/tarnel/*.h; do
    [[ $h == */version.h ]] || grep -q '^#pragma GCC visibility push(default)$' "$h" ||
        { echo "$h: not exported from the shared libraries (#pragma GCC visibility)" >&2; exit 1; }
done
# The outermost name of each symbol read on standard input (mangled, as nm prints them without
# -C), then a tab and the symbol: "std" for the standard library's, "operator" for an operator
# outside a namespace. (Read from the mangled form: a demangled one starts with a template
# function's return type, "char const& std::forward<char const&>(...)", or a decltype.)
outermost_names() {
    perl -ne 'chomp; my $symbol = $_;
        if (s/^_Z//) {
            s/^(T[VIST]|GV|Thn?\d+_|Tvn?\d+_n?\d+_|TC)//;  # vtable, typeinfo, guard, thunk ...
            s/^Z//;  # a local entity: the function it is in
            s/^N?[rVKRO]*//;  # a nested name and its qualifiers
            if (/^S[tabsiod]/) { $_ = "std" }
            elsif (/^(\d+)/) { $_ = substr($_, length($1), $1) }
            elsif (/^[a-z][a-z]/) { $_ = "operator" }
        }
        print "$_\t$symbol\n";'
}
# Every global symbol of the static libraries is in the kit's namespace or a name the public
# headers declare, so none can clash with a user's own.
while IFS=$'\t' read -r name symbol; do
    # (__*: what the compiler and the sanitizers add, reserved names no program may define.)
    case $name in tarnel | std | operator | DW.ref.* | __*) continue ;; esac
    grep -rqw -- "$name" "$work/prefix/include/tarnel" || {
        echo "the static libraries define $(c++filt "$symbol"), which is neither public nor tarnel::" >&2
        exit 1
    }
done < <(find "$work/prefix/" -name 'libtarnel_*.a' -exec nm -g --defined-only {} + |
    sed -nE 's/^[0-9a-f]* [A-Z] //p' | sort -u | outermost_names)
# The shared libraries export only that, and nothing of the standard library's that the
# compiler instantiated in them.
while IFS=$'\t' read -r name symbol; do
    case $name in tarnel | operator | __* | _init | _fini) continue ;; esac
    [[ $name != std ]] && grep -rqw -- "$name" "$work/prefix/include/tarnel" || {
        echo "the shared libraries export $(c++filt "$symbol"), which is neither public nor tarnel::" >&2
        exit 1
    }
done < <(find "$work/prefix/" -name 'libtarnel_*.so.*.*' -exec nm -D --defined-only {} + |
    sed -nE 's/^[0-9a-f]* [A-Z] //p' | sort -u | outermost_names)

# The installed targets ask their users for the standard the headers need, no newer: each
# header compiles on its own at that standard, in either order a user may include it.
standard=$(grep -rhoE 'cxx_std_[0-9]+' "$work/prefix/" --include='tarnel-targets.cmake' | sort -u)
[[ $standard == cxx_std_11 ]] || { echo "the installed targets ask for $standard" >&2; exit 1; }
for h in "$work"/prefix/include/tarnel/*.h "$work"/prefix/include/tarnel/compat/*.h; do
    printf '#include "%s"\n' "$h" |
        "$cxx" -std=c++11 -Wall -Wextra -Wpedantic -Werror -fsyntax-only -x c++ \
            -I"$work/prefix/include" - ||
        { echo "${h#"$work/prefix/include/"} does not compile on its own as C++11" >&2; exit 1; }
done

compat=$(cd "$work/prefix/include/tarnel/compat" && echo *)
[[ $compat == "twindow.h wintest.h" ]] || { echo "compat headers: $compat" >&2; exit 1; }

# A program written for the bare spellings still builds with both kinds of flags.
cat >"$work/programs/bare_names.cpp" <<'PROGRAM'
#include "twindow.h"
#include "wintest.h"

int main() {
    wintest::reset();
    TWindow win(TRect(20, 8, 60, 16), "Bare", clWindowDialog);
    return wintest::run(win, wintest::Keys()).command;
}
PROGRAM

# A user's own functions and classes named like the kit's internals (these very signatures were
# once global symbols of its libraries) link beside it, and the kit still works.
cat >"$work/programs/own_names.cpp" <<'PROGRAM'
#include <tarnel/twindow.h>
#include <tarnel/wintest.h>

#include <cstddef>
#include <cstdio>

void write_all(int fd, const char* text, std::size_t length) { (void)fd, (void)text, (void)length; }
char* copy_text(const char* text, const char* before, const char* after) {
    (void)before, (void)after;
    return const_cast<char*>(text);
}
void draw_framed_box(int left, int top, int right, int bottom, const char* title, int shadow) {
    std::printf("%d %d %d %d %s %d\n", left, top, right, bottom, title, shadow);
}
unsigned char* save_whole_screen() { return nullptr; }
class Surface {
  public:
    Surface() {}
    void run(int, int, int, int, int) const {}
};
namespace keys {
int kSequenceCount = 1;
}
namespace cp437 {
char32_t to_unicode(unsigned char byte) { return byte; }
}
namespace video {
int grid() { return 0; }
}

int main() {
    Surface().run(0, 0, 0, 0, 0);
    wintest::reset();
    TWindow win(TRect(20, 8, 60, 16), "Own names", clWindowDialog);
    win.insert(new TPushButton(TRect(4, 3, 18, 4), "~Y~es", getkey('Y', 0), 1, 7));
    wintest::Run run = wintest::run(win, wintest::Keys().type("Y"));
    bool drawn = run.shown.text(8, 34, 3) != std::string(3, ' ');
    return run.command == 7 && drawn && keys::kSequenceCount == 1 && cp437::to_unicode(65) == 65 &&
                   video::grid() == 0
               ? 0
               : 1;
}
PROGRAM

# The version header agrees with the package's version.
cat >"$work/programs/version_check.cpp" <<'PROGRAM'
#include <tarnel/version.h>

#include <cstdio>
#include <cstring>

static_assert(TARNEL_VERSION >= 10000, "version 1.0 or later");

int main() {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d", TARNEL_VERSION_MAJOR, TARNEL_VERSION_MINOR,
                  TARNEL_VERSION_PATCH);
    return std::strcmp(text, TARNEL_VERSION_STRING) == 0 ? 0 : 1;
}
PROGRAM

# With the shared libraries, a program's own delay, sound and nosound (its definitions win the
# dynamic linker's lookup) are not what the kit calls: an input line's beep still reaches the
# kit's tone, here the headless runner's record of it. (Linked statically, the same program
# stops at the link with the definitions twice.)
programs="counter dialog_test greeting own_size print_around ready_made bare_names version_check"
programs+=" own_names"
if [[ -n $(find "$work/prefix/" -name 'libtarnel_console.so.*') ]]; then
    programs+=" own_tone"
    cat >"$work/programs/own_tone.cpp" <<'PROGRAM'
#include <tarnel/twindow.h>
#include <tarnel/wintest.h>

static int own_calls = 0;
void delay(unsigned) { ++own_calls; }
void sound(unsigned) { ++own_calls; }
void nosound() { ++own_calls; }

int main() {
    wintest::reset();
    TWindow win(TRect(20, 8, 60, 16), "Own tone", clWindowDialog);
    win.insert(new TInputLine(TRect(4, 3, 18, 4), "", 3));
    // The third character is one too many: a beep.
    wintest::Run run = wintest::run(win, wintest::Keys().type("abc"));
    return own_calls == 0 && !run.tones.empty() ? 0 : 1;
}
PROGRAM
fi

cmake -S "$source/tests/consumer" -B "$work/with-cmake" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_PREFIX_PATH="$work/prefix" -DPROGRAMS_DIR="$work/programs" \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$work/with-cmake" >/dev/null
# libtinfo's compile definitions are the kit's own: none reach the user's code.
if grep -rq -e '-D_XOPEN_SOURCE' -e '-D_DEFAULT_SOURCE' "$work/with-cmake" --include=flags.make; then
    echo "find_package(tarnel) hands libtinfo's compile definitions to its users" >&2
    exit 1
fi

mkdir -p "$work/with-pkg-config"
export PKG_CONFIG_PATH=$(dirname "$(find "$work/prefix/" -name tarnel.pc)")
# libtinfo's compile definitions are the kit's own: none reach the user's code.
cflags=$(pkg-config --cflags tarnel)
for flag in $cflags; do
    [[ $flag != -D* ]] || { echo "pkg-config --cflags tarnel: $cflags" >&2; exit 1; }
done
# A shared build's libraries are found at run time in the scratch prefix.
export LD_LIBRARY_PATH=$(dirname "$(find "$work/prefix/" -name 'libtarnel_console.*' | head -1)")
for p in $programs; do
    # shellcheck disable=SC2046,SC2086
    "$cxx" -std=c++11 -Wall -Wextra -Werror $flags "$work/programs/$p.cpp" \
        $(pkg-config --cflags --libs tarnel) -o "$work/with-pkg-config/$p"
done

# Headless: keys from a pipe, the screen nowhere. Up three times, Down once, then Ok: 10 + 2.
for kind in with-cmake with-pkg-config; do
    status=0
    printf '\033[A\033[A\033[A\033[BO' | "$work/$kind/counter" >/dev/null || status=$?
    [[ $status -eq 12 ]] || { echo "$kind/counter: exit status $status, not 12" >&2; exit 1; }
    "$work/$kind/dialog_test" || { echo "$kind/dialog_test failed" >&2; exit 1; }
    # A name typed as UTF-8 comes back as UTF-8.
    said=$(printf 'Zo\303\253\r' | "$work/$kind/greeting")
    [[ $said == "Hello, Zoë!" ]] || { echo "$kind/greeting said: $said" >&2; exit 1; }
    said=$(printf 'y' | "$work/$kind/print_around" | tr '\n' ' ')
    [[ $said == "Looking for updates... Installing. " ]] ||
        { echo "$kind/print_around said: $said" >&2; exit 1; }
    # d goes to the item "de", Enter chooses it; y answers the question.
    said=$(printf 'd\ry' | "$work/$kind/ready_made")
    [[ $said == "de yes" ]] || { echo "$kind/ready_made said: $said" >&2; exit 1; }
    "$work/$kind/bare_names" || { echo "$kind/bare_names failed" >&2; exit 1; }
    "$work/$kind/version_check" || { echo "$kind/version_check failed" >&2; exit 1; }
    "$work/$kind/own_names" >/dev/null || { echo "$kind/own_names failed" >&2; exit 1; }
    # No terminal: the screen stays 80x25 and is shown nowhere; q ends it.
    printf 'q' | "$work/$kind/own_size" >/dev/null || { echo "$kind/own_size failed" >&2; exit 1; }
    [[ $programs != *own_tone* ]] || "$work/$kind/own_tone" ||
        { echo "$kind/own_tone: the kit called the program's own sound, delay or nosound" >&2; exit 1; }
done
echo "consumer builds pass"
