// Runs a program in a pseudo-terminal of 25x80 and reads what it shows through libvterm, a real
// terminal emulator: glyphs, colours, cursor, and the terminal's modes once it has ended.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

class PtyTerminal {
  public:
    struct Options {
        Options(std::vector<std::string> command, std::string folder = "")
            : argv(std::move(command)), cwd(std::move(folder)) {}
        std::vector<std::string> argv;
        std::string cwd;
        std::string term = "xterm-256color";  // empty: TERM unset
        std::string lang = "C.UTF-8";
        int rows = 25;
        int cols = 80;
        long file_size_limit = -1;     // bytes, as `ulimit -f` sets it; -1: none
        std::vector<std::string> env;  // more NAME=value entries (TERMINFO, PS1)
        bool stdin_closed = false;     // started as with `<&-`
        bool nonblocking = false;      // the terminal left non-blocking by another program
        // False: what the program writes is kept (output()) but not shown by the emulator, for
        // runs that only count bytes or race resizes (libvterm crashes on a wide character
        // written into a terminal one column wide).
        bool emulate = true;
    };

    PtyTerminal();
    ~PtyTerminal();
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    bool start(const Options& options);
    void send(const std::string& bytes);
    void signal(int sig);
    // Changes the terminal's size, as a user dragging the window would (the program gets SIGWINCH).
    void resize(int rows, int cols);

    // The process group the terminal's keys go to (a job started by a shell run in it).
    pid_t foreground_group() const;
    // Bytes as if something else wrote them to the terminal after the program (the shell).
    void feed(const std::string& bytes);

    // Reads output until `done` holds, for at most `timeout_ms`. Returns whether it held.
    bool wait_for(const std::function<bool()>& done, int timeout_ms = 5000);
    bool wait_text(const std::string& utf8, int timeout_ms = 5000);
    // Waits for the program to end and reads the rest of its output. Returns the wait status.
    bool wait_exit(int timeout_ms = 5000);
    int status() const { return status_; }
    pid_t pid() const { return pid_; }
    // When wait_exit saw the program end.
    std::chrono::steady_clock::time_point exit_time() const { return exit_time_; }
    // Reads until nothing more comes for `quiet_ms`.
    void settle(int quiet_ms = 30);
    bool exited() const { return exited_; }

    // What the terminal shows.
    std::string row(int r) const;     // UTF-8, trailing blanks kept, a wide character once
    int width(int r, int c) const;    // the cells the character there takes: 1 or 2
    std::string screen_text() const;  // every row, '\n' after each
    bool shows(const std::string& utf8) const;  // somewhere on the screen, within a row
    char32_t glyph(int r, int c) const;
    int fg(int r, int c) const;  // palette index, -1 for the default colour
    int bg(int r, int c) const;
    bool bold(int r, int c) const;
    bool underline(int r, int c) const;
    bool reverse(int r, int c) const;
    // How a cell looks, colours or not: foreground, background, bold, underline, reverse.
    using Look = std::tuple<int, int, bool, bool, bool>;
    Look look(int r, int c) const {
        return {fg(r, c), bg(r, c), bold(r, c), underline(r, c), reverse(r, c)};
    }
    int cursor_row() const;
    int cursor_col() const;
    bool cursor_visible() const { return cursor_visible_; }
    int cursor_shape() const { return cursor_shape_; }  // 1 block, 2 underline, 3 bar
    bool alternate_screen() const { return alternate_screen_; }
    // The mouse reporting the program asked for: 0 none, 1 clicks, 2 drags, 3 every move.
    int mouse_mode() const { return mouse_mode_; }

    // Every byte the program sent, and a mark to count from.
    const std::string& output() const { return output_; }

    // The terminal's modes before the program started and now.
    const struct termios& modes_before() const { return before_; }
    struct termios modes_now() const;
    bool modes_restored() const;
    // Bytes typed into the terminal that nothing has read yet.
    int unread_input() const;

  private:
    bool pump(int timeout_ms);
    static int on_settermprop(int prop, void* value, void* user);

    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    bool emulate_ = true;
    std::chrono::steady_clock::time_point exit_time_;
    int status_ = 0;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    int rows_ = 25;
    int cols_ = 80;
    bool cursor_visible_ = true;
    int cursor_shape_ = 1;
    bool alternate_screen_ = false;
    int mouse_mode_ = 0;
    std::string output_;
    struct termios before_ = {};
};

// A program run with pipes instead of a terminal: `input` on standard input, standard output
// and error read until it lets go of them; a program still holding them after `seconds` is
// killed.
struct PipedRun {
    int status = -1;
    bool ended = false;  // it let go of its output in the time allowed
    std::string out;
    std::string err;
};
// Standard input or output of a piped run: a pipe, closed, or (output) /dev/full.
enum class PipedStream { kPipe, kClosed, kFull };
struct PipedOptions {
    std::string cwd;  // empty: the test's own
    PipedStream in = PipedStream::kPipe;
    PipedStream out = PipedStream::kPipe;
    int seconds = 20;
};
PipedRun run_piped(const std::vector<std::string>& argv, const std::string& input,
                   const PipedOptions& options);
inline PipedRun run_piped(const std::vector<std::string>& argv, const std::string& input,
                          const std::string& cwd = "") {
    PipedOptions options;
    options.cwd = cwd;
    return run_piped(argv, input, options);
}

// The DOS colour (0-15) that a palette index of the terminal stands for.
int dos_color(int ansi_index);
