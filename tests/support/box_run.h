// A dialog-box command (tbox, or whiptail beside it) run in a 25x80 pseudo-terminal read by
// libvterm, as a script runs it: standard output the terminal, standard error and descriptor 3
// into files, standard input the terminal or a file. Keys are sent once `ready` shows.
#pragma once

#include <sys/wait.h>

#include <string>
#include <vector>

#include "pty_terminal.h"
#include "scratch_folder.h"

struct BoxRunRequest {
    std::string program;
    std::vector<std::string> args;
    std::string ready;              // shown before the keys go (empty: do not wait)
    std::vector<std::string> keys;  // each sent once the screen settled after the one before
    const char* input = nullptr;    // standard input's content; null: the terminal
    std::vector<std::string> env;   // more NAME=value entries
    std::string term = "xterm-256color";
};

struct BoxRunResult {
    bool started = false;
    bool was_ready = false;  // `ready` showed
    bool ended = false;
    int status = -1;     // the exit status; -1 when it did not exit normally
    std::string err;     // standard error
    std::string fd3;     // descriptor 3
    std::string screen;  // the screen when `ready` showed, settled
};

class BoxRun {
  public:
    BoxRunResult run(const BoxRunRequest& request) {
        BoxRunResult r;
        std::string script = "exec \"$0\" \"$@\" 2>\"$BOX_ERR\" 3>\"$BOX_FD3\"";
        if (request.input != nullptr) {
            folder.put("in", request.input);
            script += " <\"$BOX_IN\"";
        }
        std::vector<std::string> argv = {"/bin/sh", "-c", script, request.program};
        argv.insert(argv.end(), request.args.begin(), request.args.end());
        PtyTerminal::Options options(argv);
        options.term = request.term;
        options.env = {"BOX_ERR=" + folder.path("err"), "BOX_FD3=" + folder.path("fd3"),
                       "BOX_IN=" + folder.path("in")};
        options.env.insert(options.env.end(), request.env.begin(), request.env.end());
        r.started = t.start(options);
        if (!r.started) return r;
        r.was_ready = request.ready.empty() || t.wait_text(request.ready);
        t.settle(40);
        r.screen = t.screen_text();
        for (const std::string& key : request.keys) {
            t.send(key);
            t.settle(40);
        }
        r.ended = t.wait_exit(8000);
        if (r.ended && WIFEXITED(t.status())) r.status = WEXITSTATUS(t.status());
        r.err = folder.read("err");
        r.fd3 = folder.read("fd3");
        return r;
    }

    PtyTerminal t;
    ScratchFolder folder;
};
