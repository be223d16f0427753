// tbox: the dialog boxes of shell scripts, on the kit. Its command line is whiptail's: a box
// option with its text, size and items, the options that change it; the answer goes to standard
// error (or --output-fd) once the terminal is the shell's again.
//
// Exit status: 0 Ok or Yes, 1 Cancel or No, 255 Escape, Ctrl+C or any fault (one line on
// standard error says which).
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <tarnel/version.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "boxes.h"
#include "command_line.h"
#include "keyboard.h"
#include "newt_colors.h"
#include "standard_streams.h"
#include "terminal_screen.h"
#include "text_mode.h"
#include "twindow.h"
#include "video.h"

namespace {

using namespace tbox;

constexpr std::size_t kFileLimit = 256u << 20;  // a larger text file is refused

int fail(const char* format, const char* what = "", const char* why = "") {
    std::fprintf(stderr, "tbox: ");
    std::fprintf(stderr, format, what, why);
    std::fprintf(stderr, "\n");
    return kEscape;
}

// The whole of a text box's file (also a pipe, such as /dev/stdin), into new char[].
bool read_file(const char* path, FileText& file, char*& owned) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::size_t capacity = 1 << 16;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        capacity = static_cast<std::size_t>(st.st_size) + 1;
    std::size_t length = 0;
    char* bytes = nullptr;
    while (true) {
        if (bytes == nullptr || length == capacity) {
            if (bytes != nullptr) capacity *= 2;
            if (capacity > kFileLimit) {
                errno = EFBIG;
                break;
            }
            char* bigger = new (std::nothrow) char[capacity];
            if (bigger == nullptr) {
                errno = ENOMEM;
                break;
            }
            if (length > 0) std::memcpy(bigger, bytes, length);
            delete[] bytes;
            bytes = bigger;
        }
        ssize_t got = read(fd, bytes + length, capacity - length);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        if (got == 0) {
            close(fd);
            owned = bytes;
            file = {bytes, length};
            return true;
        }
        length += static_cast<std::size_t>(got);
    }
    int saved = errno;
    close(fd);
    delete[] bytes;
    errno = saved;
    return false;
}

// Keys come from the terminal even when standard input is a pipe (the gauge's input): the
// terminal is put on descriptor 0, and what was there is kept on another one.
bool keys_from_terminal(int& kept_input) {
    if (isatty(STDIN_FILENO)) return true;
    int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) return false;
    kept_input = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
    if (dup2(tty, STDIN_FILENO) < 0) {
        close(tty);
        return false;
    }
    close(tty);
    return true;
}

// All of the answer, or false with errno (a closed pipe is EPIPE here, not a signal).
bool write_answer(int fd, const Answer& answer) {
    signal(SIGPIPE, SIG_IGN);
    const char* p = answer.data();
    std::size_t left = answer.size();
    while (left > 0) {
        ssize_t put = write(fd, p, left);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        p += put;
        left -= static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Command command;
    char error[kErrorSize];
    switch (parse(argc, argv, command, error)) {
        case Parsed::kHelp:
            std::fputs(usage_text(), stdout);
            return standard_streams::checked_exit("tbox", kOk, kEscape);
        case Parsed::kVersion:
            std::printf("tbox (tarnel) %s\n", TARNEL_VERSION_STRING);
            return standard_streams::checked_exit("tbox", kOk, kEscape);
        case Parsed::kError:
            std::fprintf(stderr, "tbox: %s\nTry 'tbox --help' for the box options.\n", error);
            return kEscape;
        case Parsed::kRun: break;
    }
    if (fcntl(command.outputFd, F_GETFL) < 0) {
        char fd[16];
        std::snprintf(fd, sizeof fd, "%d", command.outputFd);
        return fail("cannot write the answer to descriptor %s: %s", fd, std::strerror(errno));
    }

    FileText file;
    char* file_bytes = nullptr;
    if (command.box == Box::kTextbox && !read_file(command.text, file, file_bytes))
        return fail("cannot read %s: %s", command.text, std::strerror(errno));
    std::unique_ptr<char[]> file_owner(file_bytes);

    int gauge_input = STDIN_FILENO;
    if (!keys_from_terminal(gauge_input))
        return fail("needs a terminal to draw on and read keys from (%s)", std::strerror(errno));

    // The shell's screen comes back afterwards, except after an info box, which is left on it
    // for the work the script does next.
    if (command.box != Box::kInfobox) use_alternate_screen();
    // Ctrl+C closes a box as Escape does, and Shift+Tab moves back. The gauge waits on its input
    // rather than in a key wait, where the terminal's interrupt would end it as SIGINT ends a
    // program: it reads Ctrl+C as a key itself and ends with 255 as the other boxes do.
    if (command.box != Box::kGauge) use_terminal_keys();
    // The whole terminal, as large as it is; a box waiting for a key is placed again after a
    // resize. Texts in any script, wide characters and combining marks in their cells.
    use_terminal_size();
    use_utf8_text();
    if (const char* problem = terminal_problem())
        return fail("cannot draw on this terminal: %s", problem);
    keyboard::open();

    Colours colours = colours_from_environment();
    setPalette(colours.palette);
    v_color = colours.root;
    cls();

    Answer answer;
    const char* fault = nullptr;
    int status = run_box(command, file, gauge_input, answer, fault);
    file_owner.reset();

    if (command.clear) {
        v_color = 0x07;
        cls();
    }
    // The shell's line starts below what an info box leaves on the screen.
    if (command.box == Box::kInfobox) loc(video::screen_rows() - 1, 0);
    release_terminal();
    if (fault != nullptr) return fail("%s", fault);
    if (answer.failed()) return fail("out of memory");
    if (!write_answer(command.outputFd, answer))
        return fail("cannot write the answer: %s", std::strerror(errno));
    return status;
}
