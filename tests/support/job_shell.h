// An interactive job-control shell in a test terminal, for the tests of Ctrl+Z, fg and what a
// program leaves the user's shell. dash leaves the terminal's modes alone, so what the tests see
// is the program's doing.
#pragma once

#include <unistd.h>

#include <string>

#include "pty_terminal.h"

const std::string kDash = "/bin/dash";

inline bool have_dash() {
    return access(kDash.c_str(), X_OK) == 0;
}

// Starts the shell in `options`' terminal (its command is replaced) and waits for its prompt.
inline bool start_shell(PtyTerminal& t, PtyTerminal::Options options = {{}}) {
    options.argv = {kDash, "-i"};
    options.env.push_back("PS1=sh> ");
    return t.start(options) && t.wait_text("sh> ");
}
