// The key-code viewer end to end: keys typed into a pseudo-terminal, and piped input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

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
};

const KeyCase kKeys[] = {
    {"A", "A", "   Regular Code...\r\n\r\n" + regular("A", 65, "0x41")},
    {"Enter", "\r", regular("\r", 13, "0xD")},
    {"Ctrl+C", "\x03", regular("\x03", 3, "0x3")},
    {"Escape alone", "\x1b", regular("\x1b", 27, "0x1B")},
    {"Up", "\x1b[A", extended("H", 72, "0x48")},
    {"Up, application mode", "\x1bOA", extended("H", 72, "0x48")},
    {"F1", "\x1bOP", extended(";", 59, "0x3B")},
    {"F12", "\x1b[24~", extended("\x86", 134, "0x86")},
    {"Shift+Tab", "\x1b[Z", extended("\x0f", 15, "0xF")},
    {"Alt+S", "\x1bs", extended("\x1f", 31, "0x1F")},
    {"Ctrl+Right", "\x1b[1;5C", extended("t", 116, "0x74")},
    {"Delete", "\x1b[3~", extended("S", 83, "0x53")},
    // Other terminal families, with their own terminfo entries.
    {"F1, Linux console", "\x1b[[A", extended(";", 59, "0x3B"), "linux"},
    {"F5, Linux console", "\x1b[[E", extended("?", 63, "0x3F"), "linux"},
    {"Home, Linux console", "\x1b[1~", extended("G", 71, "0x47"), "linux"},
    {"F11, Linux console", "\x1b[23~", extended("\x85", 133, "0x85"), "linux"},
    {"F1, rxvt", "\x1b[11~", extended(";", 59, "0x3B"), "rxvt-unicode"},
    {"Ctrl+Up, rxvt", "\x1bOa", extended("\x8d", 141, "0x8D"), "rxvt-unicode"},
    {"End, tmux", "\x1b[4~", extended("O", 79, "0x4F"), "tmux-256color"},
};

TEST(Kread, ReportsWhatTheKeyReaderReturns) {
    for (const KeyCase& k : kKeys) {
        SCOPED_TRACE(k.name);
        PtyTerminal t;
        PtyTerminal::Options options{{kKread}};
        options.term = k.term;
        ASSERT_TRUE(t.start(options));
        ASSERT_TRUE(t.wait_for([&] { return t.output().find(kPrompt) != std::string::npos; }));
        t.send(k.keys);
        ASSERT_TRUE(t.wait_exit());
        EXPECT_TRUE(WIFEXITED(t.status()) && WEXITSTATUS(t.status()) == 0) << "no signal";
        EXPECT_NE(t.output().find(k.report), std::string::npos) << t.output();
        EXPECT_NE(t.output().find(kPrompt + "\r\n\r\n"), std::string::npos) << "no echo";
        EXPECT_TRUE(t.modes_restored());
    }
}

TEST(Kread, PipedInputIsDecodedTheSameWay) {
    PipedRun a = run_piped({kKread}, "A");
    EXPECT_EQ(WEXITSTATUS(a.status), 0);
    EXPECT_NE(a.out.find("   Numeric return value:         65\n"), std::string::npos) << a.out;
    PipedRun up = run_piped({kKread}, "\x1b[A");
    EXPECT_NE(up.out.find("   Numeric extended value:       72\n"), std::string::npos) << up.out;
    PipedRun esc = run_piped({kKread}, "\x1b");
    EXPECT_EQ(WEXITSTATUS(esc.status), 0);
    EXPECT_NE(esc.out.find("   Numeric return value:         27\n"), std::string::npos) << esc.out;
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
