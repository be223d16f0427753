#include "terminal_caps.h"

#include <langinfo.h>
#include <term.h>
#include <termcap.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace tarnel::video {
namespace {

const char* capability(const char* name) {
    char* value = tigetstr(name);
    return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

bool gives(const char* cap, int colour, const char* expected) {
    const char* text = tiparm(cap, colour);
    return text != nullptr && std::strcmp(text, expected) == 0;
}

// The strings the painter works from, each with its terminfo name: read in one loop.
struct StringCapability {
    const char* name;
    const char* TerminalCaps::*field;
};
constexpr StringCapability kStrings[] = {
    {"cup", &TerminalCaps::cup},      {"cuf", &TerminalCaps::cuf},
    {"cub", &TerminalCaps::cub},      {"cub1", &TerminalCaps::cub1},
    {"sgr0", &TerminalCaps::sgr0},    {"setaf", &TerminalCaps::setaf},
    {"setab", &TerminalCaps::setab},  {"bold", &TerminalCaps::bold},
    {"rev", &TerminalCaps::rev},      {"smul", &TerminalCaps::smul},
    {"clear", &TerminalCaps::clear},  {"ech", &TerminalCaps::ech},
    {"rep", &TerminalCaps::rep},      {"civis", &TerminalCaps::civis},
    {"cnorm", &TerminalCaps::cnorm},  {"cvvis", &TerminalCaps::cvvis},
    {"Ss", &TerminalCaps::set_shape}, {"Se", &TerminalCaps::reset_shape},
    {"ed", &TerminalCaps::ed},        {"smacs", &TerminalCaps::smacs},
    {"rmacs", &TerminalCaps::rmacs},  {"enacs", &TerminalCaps::enacs},
    {"smcup", &TerminalCaps::smcup},  {"rmcup", &TerminalCaps::rmcup},
};

// The flags, the same way.
struct FlagCapability {
    const char* name;
    bool TerminalCaps::*field;
};
constexpr FlagCapability kFlags[] = {
    {"bce", &TerminalCaps::bce},
    {"xenl", &TerminalCaps::xenl},
};

}  // namespace

void read_acs_pairs(TerminalCaps& caps, const char* acsc) {
    if (acsc == nullptr) return;
    for (; acsc[0] && acsc[1]; acsc += 2)
        if (static_cast<unsigned char>(acsc[0]) < 128)
            caps.acs_map[static_cast<int>(acsc[0])] = acsc[1];
}

bool load_terminal_caps(TerminalCaps& caps, CapsProblem* problem, int fd) {
    CapsProblem ignored;
    if (problem == nullptr) problem = &ignored;
    *problem = CapsProblem::kNone;
    std::setlocale(LC_CTYPE, "");
    caps.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        *problem = CapsProblem::kNoTerm;
        return false;
    }
    int error = 0;
    // The key reader may have read the terminal's entry already.
    if (cur_term == nullptr && setupterm(nullptr, fd, &error) != 0) {
        *problem = error < 0 ? CapsProblem::kNoDatabase : CapsProblem::kNoEntry;
        return false;
    }
    for (const StringCapability& string : kStrings) caps.*string.field = capability(string.name);
    for (const FlagCapability& flag : kFlags) caps.*flag.field = tigetflag(flag.name) > 0;
    if (caps.cup == nullptr) {
        *problem = CapsProblem::kNoCursorAddressing;
        return false;
    }
    // With xon/xoff flow control the terminal holds the host back itself, and its padding is
    // only a cost estimate (terminfo(5)). Without a curses screen tputs pads at the line speed
    // regardless; a line speed of 0 makes it send no pad bytes.
    if (tigetflag("xon") > 0) ospeed = 0;
    read_acs_pairs(caps, capability("acsc"));
    caps.colors = caps.setaf && caps.setab ? tigetnum("colors") : 0;
    caps.ansi_sgr = caps.colors >= 16 && gives(caps.setaf, 1, "\x1b[31m") &&
                    gives(caps.setaf, 9, "\x1b[91m") && gives(caps.setab, 1, "\x1b[41m") &&
                    gives(caps.setab, 9, "\x1b[101m");
    return true;
}

}  // namespace tarnel::video
