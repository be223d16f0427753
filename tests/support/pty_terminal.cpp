/*
 * Runs a program on a pseudo-terminal and feeds what it writes to libvterm, so that tests can ask
 * what the screen shows. start() opens the terminal and forks; after that output moves only when
 * pump() is called, directly or through send(), settle() and the wait functions, so the screen
 * queries show the state of the last pump. The emulator's own replies go back to the program as
 * input. run_piped() is the counterpart without a terminal: it collects standard output and
 * standard error through pipes.
 */
#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock keeps the timeouts right when the system's time is set during a test.
int elapsed_ms(Clock::time_point since) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// U+2550, for example, takes the three-byte branch: 0xE0 | 2, 0x80 | 0x15 and 0x80 | 0x10 give E2
// 95 90.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Goes on after a short write and gives up silently on the first error, so a reader that has gone
// away just ends it.
void write_all(int fd, const char* data, size_t length) {
    while (length > 0) {
        ssize_t n = write(fd, data, length);
        if (n <= 0) return;
        data += n;
        length -= static_cast<size_t>(n);
    }
}

// libvterm calls this with answers to the program's queries, such as a cursor position report;
// written to the master side, they reach the program as if typed.
void on_output(const char* bytes, size_t length, void* user) {
    write_all(*static_cast<int*>(user), bytes, length);
}

// libvterm keeps the pointer and not a copy, so the table has to outlive every terminal. All
// terminals share it; `user` tells them apart.
VTermScreenCallbacks g_callbacks;

}  // namespace

// ANSI has red in bit 0 and blue in bit 2, DOS the other way round, so the two bits change places
// while green and bright stay. ANSI 1 becomes 4, and 11 becomes 4 | 2 | 8 = 14. Anything outside 0
// to 15, such as the negative results of fg() and bg(), gives -1.
int dos_color(int ansi) {
    if (ansi < 0 || ansi > 15) return -1;
    return ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2) | (ansi & 8);
}

PtyTerminal::PtyTerminal() = default;

PtyTerminal::~PtyTerminal() {
    // Once wait_exit() has reaped the program its number may belong to another process, so it must
    // not be signalled again. Otherwise the waitpid() keeps a killed program from staying a
    // zombie.
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    if (vt_) vterm_free(vt_);
}

int PtyTerminal::on_settermprop(int prop, void* value, void* user) {
    auto* self = static_cast<PtyTerminal*>(user);
    auto* v = static_cast<VTermValue*>(value);
    switch (prop) {
        case VTERM_PROP_CURSORVISIBLE: self->cursor_visible_ = v->boolean; break;
        case VTERM_PROP_CURSORSHAPE: self->cursor_shape_ = v->number; break;
        case VTERM_PROP_ALTSCREEN: self->alternate_screen_ = v->boolean; break;
        case VTERM_PROP_MOUSE: self->mouse_mode_ = v->number; break;
        default: break;
    }
    return 1;
}

bool PtyTerminal::start(const Options& options) {
    emulate_ = options.emulate;
    rows_ = options.rows;
    cols_ = options.cols;
    struct winsize size = {};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(cols_);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return false;
    // Taken before the program exists: this is what modes_restored() compares with.
    tcgetattr(slave_, &before_);

    vt_ = vterm_new(rows_, cols_);
    vterm_set_utf8(vt_, 1);
    // libvterm is given the address of master_, and further down `this`, so the object must stay
    // where it is once started.
    vterm_output_set_callback(vt_, on_output, &master_);
    screen_ = vterm_obtain_screen(vt_);
    std::memset(&g_callbacks, 0, sizeof g_callbacks);
    g_callbacks.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
        return on_settermprop(prop, value, user);
    };
    vterm_screen_set_callbacks(screen_, &g_callbacks, this);
    // Without this libvterm's screen ignores a switch to the alternate screen.
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);

    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        // Only the leader of a session without a terminal can take one, so setsid() has to come
        // before TIOCSCTTY. With a controlling terminal the program gets Ctrl+C, Ctrl+Z and
        // SIGWINCH.
        setsid();
        ioctl(slave_, TIOCSCTTY, 0);
        dup2(slave_, 0);
        dup2(slave_, 1);
        dup2(slave_, 2);
        close(master_);
        close(slave_);
        if (options.stdin_closed) close(0);
        // The flag belongs to the open terminal, not to the descriptor, so it holds for 0 and 2 as
        // well, which were duplicated from the same one.
        if (options.nonblocking) fcntl(1, F_SETFL, fcntl(1, F_GETFL) | O_NONBLOCK);
        if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
        // A program killed by a signal leaves no core file in the folder under test.
        struct rlimit none = {0, 0};
        setrlimit(RLIMIT_CORE, &none);
        if (options.file_size_limit >= 0) {
            auto limit = static_cast<rlim_t>(options.file_size_limit);
            struct rlimit size = {limit, limit};
            setrlimit(RLIMIT_FSIZE, &size);
        }
        std::string term = "TERM=" + options.term;
        std::string lang = "LANG=" + options.lang;
        const char* path = getenv("PATH");
        // The list holds bare pointers into these strings, which therefore have to live until
        // execve(). Nothing else of the test's own environment is passed on.
        std::string path_var = std::string("PATH=") + (path ? path : "/usr/bin:/bin");
        // An empty type leaves TERM out altogether.
        std::vector<char*> env = {lang.data(), path_var.data()};
        if (!options.term.empty()) env.push_back(term.data());
        for (const std::string& e : options.env) env.push_back(const_cast<char*>(e.c_str()));
        env.push_back(nullptr);
        std::vector<char*> args;
        for (const std::string& a : options.argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // No search along PATH takes place: argv[0] must be a path to the program. If it cannot be
        // run the child exits with 127, and with 126 when the folder could not be entered.
        execve(args[0], args.data(), env.data());
        _exit(127);
    }
    // pump() reads until nothing is left, which would block without this. The parent keeps its
    // slave side open, so the terminal's modes can still be read after the program has ended.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
}

void PtyTerminal::send(const std::string& bytes) {
    // More than the terminal's input buffer holds goes in as the program reads it; what the
    // program writes meanwhile is read, so that it never waits on a full output buffer.
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    auto start = Clock::now();
    // Ten seconds for the whole of `bytes`; what a program has not made room for by then is
    // dropped.
    while (left > 0 && elapsed_ms(start) < 10000) {
        ssize_t n = write(master_, data, left);
        if (n > 0) {
            data += n;
            left -= static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return;
        pump(0);
        struct pollfd pfd = {master_, POLLOUT, 0};
        poll(&pfd, 1, 20);
    }
}

void PtyTerminal::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    // The emulator changes first, so that what the program redraws on SIGWINCH, which the ioctl
    // below brings about, lands on a screen of the new size.
    vterm_set_size(vt_, rows, cols);
    struct winsize size = {};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &size);
}

pid_t PtyTerminal::foreground_group() const {
    return tcgetpgrp(master_);
}

// Goes straight to the emulator, even when start() was told not to emulate, and is not added to
// the recorded output.
void PtyTerminal::feed(const std::string& bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
}

void PtyTerminal::signal(int sig) {
    // Reaches the program alone, not its process group.
    if (pid_ > 0 && !exited_) kill(pid_, sig);
}

// Feeds what the program wrote within `timeout_ms` to the emulator; true if anything came.
bool PtyTerminal::pump(int timeout_ms) {
    struct pollfd pfd = {master_, POLLIN, 0};
    if (poll(&pfd, 1, timeout_ms) <= 0) return false;
    bool any = false;
    char buffer[65536];
    while (true) {
        ssize_t n = read(master_, buffer, sizeof buffer);
        // Normally the read that finds the terminal drained, as the master does not block.
        if (n <= 0) break;
        output_.append(buffer, static_cast<size_t>(n));
        // Without emulation the raw output is still recorded, but the screen stays as it was.
        if (emulate_) vterm_input_write(vt_, buffer, static_cast<size_t>(n));
        any = true;
    }
    return any;
}

bool PtyTerminal::wait_for(const std::function<bool()>& done, int timeout_ms) {
    auto start = Clock::now();
    while (true) {
        // Tested before the time is looked at, so a condition that already holds succeeds even
        // with a timeout of 0, and one that came true in the last pump still counts.
        if (done()) return true;
        int left = timeout_ms - elapsed_ms(start);
        if (left <= 0) return false;
        pump(left < 20 ? left : 20);
    }
}

// Returns after `quiet_ms` without output. Each piece of output starts the wait afresh and there
// is no limit on the total, so it suits only programs that fall quiet.
void PtyTerminal::settle(int quiet_ms) {
    while (pump(quiet_ms)) {
    }
}

bool PtyTerminal::shows(const std::string& utf8) const {
    return screen_text().find(utf8) != std::string::npos;
}

bool PtyTerminal::wait_text(const std::string& utf8, int timeout_ms) {
    return wait_for([&] { return shows(utf8); }, timeout_ms);
}

bool PtyTerminal::wait_exit(int timeout_ms) {
    auto start = Clock::now();
    while (!exited_) {
        // Reading on while waiting matters: a program blocked on a full output buffer would never
        // get to its end.
        pump(1);
        // A stopped program does not count as ended, since waitpid() is not asked about stops.
        // After a timeout the program is left running, and the call can be repeated.
        if (waitpid(pid_, &status_, WNOHANG) == pid_) {
            exited_ = true;
            exit_time_ = Clock::now();
        }
        if (!exited_ && elapsed_ms(start) > timeout_ms) return false;
    }
    // The program has ended: everything it wrote is already in the terminal's buffer.
    while (pump(20)) {
    }
    return true;
}

static VTermScreenCell cell_at(VTermScreen* screen, int r, int c) {
    VTermScreenCell cell;
    std::memset(&cell, 0, sizeof cell);
    VTermPos pos = {r, c};
    vterm_screen_get_cell(screen, pos, &cell);
    return cell;
}

char32_t PtyTerminal::glyph(int r, int c) const {
    VTermScreenCell cell = cell_at(screen_, r, c);
    // A cell never written to holds 0 and reads as a space. Combining marks, which follow in
    // chars[1] onwards, are left out.
    return cell.chars[0] ? cell.chars[0] : U' ';
}

static int color_index(const VTermColor& color, bool foreground) {
    // The default colour is a flag on top of an indexed or RGB value, so it is tested first.
    // Results are -1 for the default, the palette index, or -2 for an RGB colour.
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&color) : VTERM_COLOR_IS_DEFAULT_BG(&color))
        return -1;
    if (VTERM_COLOR_IS_INDEXED(&color)) return color.indexed.idx;
    return -2;
}

int PtyTerminal::fg(int r, int c) const {
    return color_index(cell_at(screen_, r, c).fg, true);
}
int PtyTerminal::bg(int r, int c) const {
    return color_index(cell_at(screen_, r, c).bg, false);
}
bool PtyTerminal::bold(int r, int c) const {
    return cell_at(screen_, r, c).attrs.bold;
}
bool PtyTerminal::underline(int r, int c) const {
    return cell_at(screen_, r, c).attrs.underline;
}
bool PtyTerminal::reverse(int r, int c) const {
    return cell_at(screen_, r, c).attrs.reverse;
}

// The result is UTF-8, so a byte offset in it is not a column.
std::string PtyTerminal::row(int r) const {
    std::string out;
    for (int c = 0; c < cols_; ++c) {
        append_utf8(out, glyph(r, c));
        if (width(r, c) == 2) ++c;  // the right half of a wide character
    }
    return out;
}

int PtyTerminal::width(int r, int c) const {
    return cell_at(screen_, r, c).width;
}

// Each row ends in a line break, so shows() and wait_text() do not find text that wraps from one
// row to the next.
std::string PtyTerminal::screen_text() const {
    std::string out;
    for (int r = 0; r < rows_; ++r) out += row(r) + "\n";
    return out;
}

int PtyTerminal::cursor_row() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row;
}

int PtyTerminal::cursor_col() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col;
}

struct termios PtyTerminal::modes_now() const {
    struct termios now = {};
    // Asked of the slave side that the parent holds open, so it works while the program runs and
    // after it has ended.
    tcgetattr(slave_, &now);
    return now;
}

bool PtyTerminal::modes_restored() const {
    struct termios now = modes_now();
    // Of the control characters only VMIN and VTIME are compared, the two that decide how a raw
    // read returns.
    return now.c_iflag == before_.c_iflag && now.c_oflag == before_.c_oflag &&
           now.c_lflag == before_.c_lflag && now.c_cflag == before_.c_cflag &&
           now.c_cc[VMIN] == before_.c_cc[VMIN] && now.c_cc[VTIME] == before_.c_cc[VTIME];
}

int PtyTerminal::unread_input() const {
    int queued = 0;
    return ioctl(slave_, FIONREAD, &queued) == 0 ? queued : -1;
}

PipedRun run_piped(const std::vector<std::string>& argv, const std::string& input,
                   const PipedOptions& options) {
    PipedRun result;
    int in[2], out[2], err[2];
    // A run that could not be set up returns the default result.
    if (pipe(in) || pipe(out) || pipe(err)) return result;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(err[1], 2);
        if (options.in == PipedStream::kPipe) dup2(in[0], 0);
        if (options.out == PipedStream::kPipe) dup2(out[1], 1);
        // Writes to /dev/full fail with "no space left", which lets a test see how the program
        // takes a failing output.
        if (options.out == PipedStream::kFull) {
            int full = open("/dev/full", O_WRONLY);
            dup2(full, 1);
            close(full);
        }
        // The child must not keep in[1] in particular: while it held a writing end itself, it
        // would never see the end of its input.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        if (options.in == PipedStream::kClosed) close(0);
        if (options.out == PipedStream::kClosed) close(1);
        if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    // The parent lets go of the child's ends, or the output pipes would never report that the
    // program has closed them.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // A program that ends without reading its input would otherwise kill the test; now the write
    // fails and write_all() stops. The setting holds for the whole process from here on.
    signal(SIGPIPE, SIG_IGN);
    write_all(in[1], input.data(), input.size());
    close(in[1]);
    // Both outputs until the program lets go of them, or the time is up.
    struct pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.seconds);
    int open_count = 2;
    while (open_count > 0 && std::chrono::steady_clock::now() < deadline) {
        // Wakes at least every 100 ms to look at the deadline.
        if (poll(fds, 2, 100) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            // A hang-up can come without data; the read then returns 0 and closes that side.
            // poll() skips an entry whose descriptor is -1.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            } else {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            }
        }
    }
    for (auto& fd : fds)
        if (fd.fd >= 0) close(fd.fd);
    // Means that both outputs were closed in time. If not, the program is killed first, so that
    // the waitpid() below cannot hang on it; `status` is the raw wait status.
    result.ended = open_count == 0;
    if (!result.ended) kill(pid, SIGKILL);
    waitpid(pid, &result.status, 0);
    return result;
}
