// The key-code viewer end to end: keys typed into a pseudo-terminal, and piped input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "given_back.h"
#include "pty_terminal.h"

namespace {

const std::string kKread = KIT_BUILD_DIR "/kread/kread";
const std::string kPrompt =
    "\r\nTo find out the kread() return (and/or extended value), press the key now.";
const std::string kNote = "NOTE: Kread() will not return intercepted keys (F-keys, Alt-S, etc).";

std::string regular(const std::string& ch, int value, const char* hex) {
    return "   Char return value:            " + ch +
           "\r\n   Numeric return value:         " + std::to_string(value) +
           "\r\n   Hexadecimal return value:     " + hex + "\r\n";
}

std::string extended(const std::string& ch, int value, const char* hex) {
    return " * EXTENDED Code...\r\n\r\n   Char extended value:          " + ch +
           "\r\n   Numeric extended value:       " + std::to_string(value) +
           "\r\n   Hexadecimal extended value:   " + hex + "\r\n\r\n   " + kNote;
}

struct KeyCase {
    const char* name;
    std::string keys;
    std::string report;
    const char* term = "xterm-256color";
    const char* lang = "C.UTF-8";
};

// On a terminal a byte that the terminal would act on is shown as its glyph, or as '?' where the
// locale cannot write it; the report's own line breaks, tabs and the bell go out as they are.
const KeyCase kKeys[] = {
    {"A", "A", "   Regular Code...\r\n\r\n" + regular("A", 65, "0x41")},
    {"Enter", "\r", regular("\r", 13, "0xD")},
    {"Ctrl+C", "\x03", regular("♥", 3, "0x3")},
    {"Escape alone", "\x1b", regular("←", 27, "0x1B")},
    {"Ctrl+N", "\x0e", regular("♫", 14, "0xE")},
    {"Backspace", "\x7f", regular("\b", 8, "0x8")},
    {"a key above 0x7F", "é", regular("é", 130, "0x82")},
    {"Up", "\x1b[A", extended("H", 72, "0x48")},
    {"Up, application mode", "\x1bOA", extended("H", 72, "0x48")},
    {"F1", "\x1bOP", extended(";", 59, "0x3B")},
    {"F12", "\x1b[24~", extended("å", 134, "0x86")},
    {"Shift+Tab", "\x1b[Z", extended("☼", 15, "0xF")},
    {"Alt+S", "\x1bs", extended("▼", 31, "0x1F")},
    {"Alt+Right, an 8-bit OSC", "\x1b[1;3C", extended("¥", 157, "0x9D")},
    {"Ctrl+Right", "\x1b[1;5C", extended("t", 116, "0x74")},
    {"Delete", "\x1b[3~", extended("S", 83, "0x53")},
    // A terminal that is not UTF-8.
    {"Escape, not UTF-8", "\x1b", regular("?", 27, "0x1B"), "xterm-256color", "C"},
    {"Ctrl+N, not UTF-8", "\x0e", regular("?", 14, "0xE"), "xterm-256color", "C"},
    {"above 0x7F, not UTF-8", "é", regular("?", 130, "0x82"), "xterm-256color", "C"},
    {"Alt+Right, not UTF-8", "\x1b[1;3C", extended("?", 157, "0x9D"), "xterm-256color", "C"},
    // Other terminal families, with their own terminfo entries.
    {"F1, Linux console", "\x1b[[A", extended(";", 59, "0x3B"), "linux"},
    {"F5, Linux console", "\x1b[[E", extended("?", 63, "0x3F"), "linux"},
    {"Home, Linux console", "\x1b[1~", extended("G", 71, "0x47"), "linux"},
    {"F11, Linux console", "\x1b[23~", extended("à", 133, "0x85"), "linux"},
    {"F1, rxvt", "\x1b[11~", extended(";", 59, "0x3B"), "rxvt-unicode"},
    {"Ctrl+Up, rxvt", "\x1bOa", extended("ì", 141, "0x8D"), "rxvt-unicode"},
    {"End, tmux", "\x1b[4~", extended("O", 79, "0x4F"), "tmux-256color"},
};

TEST(Kread, ReportsWhatTheKeyReaderReturns) {
    for (const KeyCase& k : kKeys) {
        SCOPED_TRACE(k.name);
        PtyTerminal t;
        PtyTerminal::Options options{{kKread}};
        options.term = k.term;
        options.lang = k.lang;
        ASSERT_TRUE(t.start(options));
        ASSERT_TRUE(t.wait_for([&] { return t.output().find(kPrompt) != std::string::npos; }));
        t.send(k.keys);
        ASSERT_TRUE(t.wait_exit());
        EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0) << "no signal";
        EXPECT_NE(t.output().find(k.report), std::string::npos) << t.output();
        EXPECT_NE(t.output().find(kPrompt + "\r\n\r\n"), std::string::npos) << "no echo";
        EXPECT_TRUE(given_back(t));
        // Nothing the terminal would act on: no escape, shift or 8-bit control.
        bool utf8 = std::string(k.lang) == "C.UTF-8";
        for (unsigned char c : t.output()) {
            EXPECT_TRUE(c >= 0x20 || std::strchr("\r\n\b\t\a", c)) << int(c);
            EXPECT_TRUE(c != 0x7F && (utf8 || c < 0x80)) << int(c);
        }
    }
}

// Terminal replies that come before the key: long ones (a clipboard's contents), ones split by a
// pause longer than the escape timeout, 8-bit ones, and Escape pressed just before one. None of
// their bytes is typed; the key after them is what kread() returns.
TEST(Kread, RepliesBeforeTheKeyAreNeverTyped) {
    const std::string a_report = regular("A", 65, "0x41");
    const struct {
        const char* name;
        std::string first;
        std::string after_pause;  // sent after a pause longer than the escape timeout
        std::string report;
    } cases[] = {
        {"OSC 52 just past the bound", "\x1b]52;c;" + std::string(4089, 'Q') + "\aA", "", a_report},
        {"OSC 52 of 100 KB", "\x1b]52;c;" + std::string(100000, 'Q') + "\aA", "", a_report},
        {"CSI of 100 KB", "\x1b[" + std::string(100000, '1') + "~A", "", a_report},
        {"DCS of 100 KB", "\x1bP1+r" + std::string(100000, '4') + "\x1b\\A", "", a_report},
        {"unterminated APC of 100 KB", "\x1b_G" + std::string(100000, 'Q'), "\x1b[A",
         extended("H", 72, "0x48")},
        {"device report split by a pause", "\x1b[?64;1", ";2cA", a_report},
        {"OSC split by a pause", "\x1b]11;rgb:00", "00/0000/0000\x1b\\A", a_report},
        {"DCS split by a pause", "\x1bP1$r", "0m\x1b\\A", a_report},
        {"8-bit CSI report", "\x9b?64;1;2cA", "", a_report},
        {"8-bit OSC to 8-bit ST",
         "\x9d"
         "0;title\x9c"
         "A",
         "", a_report},
        {"8-bit DCS",
         "\x90"
         "1$r0m\x9c"
         "A",
         "", a_report},
        {"Escape before an OSC reply", "\x1b\x1b]0;x\a", "", regular("←", 27, "0x1B")},
        {"a parameter after an intermediate", "\x1b[<0;-5;-5MA", "", a_report},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PtyTerminal t;
        ASSERT_TRUE(t.start(PtyTerminal::Options{{kKread}}));
        ASSERT_TRUE(t.wait_for([&] { return t.output().find(kPrompt) != std::string::npos; }));
        t.send(c.first);
        if (!c.after_pause.empty()) {
            // The gap itself is what is tested: longer than the escape timeout, shorter than
            // the wait for the rest of a begun sequence.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            t.send(c.after_pause);
        }
        ASSERT_TRUE(t.wait_exit());
        EXPECT_NE(t.output().find(c.report), std::string::npos) << t.output().substr(0, 400);
        EXPECT_TRUE(given_back(t));
    }
}

// Terminals whose function keys are no control sequence, or look like the start of a mouse
// report: their terminfo entries' key strings say what they are.
TEST(Kread, FunctionKeysFromTheTerminalsOwnEntry) {
    const struct {
        const char* name;
        const char* term;
        std::string keys;
        std::string report;
    } cases[] = {
        {"F1, cons25", "cons25", "\x1b[M", extended(";", 59, "0x3B")},
        {"F1, scoansi", "scoansi", "\x1b[M", extended(";", 59, "0x3B")},
        {"F2, cons25", "cons25", "\x1b[N", extended("<", 60, "0x3C")},
        {"F1, interix", "interix",
         "\x1b"
         "F1",
         extended(";", 59, "0x3B")},
        {"F10, interix", "interix",
         "\x1b"
         "FA",
         extended("D", 68, "0x44")},
        {"F12, interix", "interix",
         "\x1b"
         "FC",
         extended("å", 134, "0x86")},
        {"Alt+F, interix", "interix",
         "\x1b"
         "f",
         extended("!", 33, "0x21")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PtyTerminal t;
        PtyTerminal::Options options{{kKread}};
        options.term = c.term;
        ASSERT_TRUE(t.start(options));
        ASSERT_TRUE(t.wait_for([&] { return t.output().find(kPrompt) != std::string::npos; }));
        t.send(c.keys);
        ASSERT_TRUE(t.wait_exit(3000));
        EXPECT_NE(t.output().find(c.report), std::string::npos) << t.output();
        EXPECT_TRUE(given_back(t));
    }
}

TEST(Kread, PipedInputIsDecodedTheSameWay) {
    PipedRun a = run_piped({kKread}, "A");
    EXPECT_EQ(WEXITSTATUS(a.status), 0);
    EXPECT_NE(a.out.find("   Numeric return value:         65\n"), std::string::npos) << a.out;
    PipedRun up = run_piped({kKread}, "\x1b[A");
    EXPECT_NE(up.out.find("   Numeric extended value:       72\n"), std::string::npos) << up.out;
}

// Piped output is the report byte for byte, the character line holding the byte itself.
TEST(Kread, PipedOutputHoldsTheByteItself) {
    const struct {
        const char* keys;
        const char* line;
    } cases[] = {
        {"\x1b", "   Char return value:            \x1b\n   Numeric return value:         27\n"},
        {"\x0e", "   Char return value:            \x0e\n   Numeric return value:         14\n"},
        {"é", "   Char return value:            \x82\n   Numeric return value:         130\n"},
        {"\x1b[1;3C",
         "   Char extended value:          \x9d\n   Numeric extended value:       157\n"},
    };
    for (const auto& c : cases) {
        PipedRun run = run_piped({kKread}, c.keys);
        EXPECT_EQ(WEXITSTATUS(run.status), 0);
        EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
    }
}

TEST(Kread, EndOfInputWithoutAKeyIsAnError) {
    for (const char* input : {"", "\x1b[99~"}) {
        PipedRun run = run_piped({kKread}, input);
        EXPECT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 1);
        EXPECT_NE(run.err.find("kread: the input ended before a key was pressed"),
                  std::string::npos);
        EXPECT_EQ(run.out.find("Numeric"), std::string::npos);
    }
}

}  // namespace
