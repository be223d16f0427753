// Chunks of bytes for tests of the reader and of the controls: each chunk arrives in a read of
// its own, kPause stands for a silence longer than the escape timeout, and the input ends after
// the last chunk. The keyboard while it lives; played by the kit's one script player.
#pragma once

#include <string>
#include <vector>

#include "hooks.h"
#include "script_keys.h"

class ScriptedKeys {
  public:
    static constexpr const char* kPause = "\x01PAUSE";

    // Appends a chunk; each kPause in it becomes a silence.
    ScriptedKeys& then(const std::string& bytes) {
        const std::string pause = kPause;
        std::size_t at = 0;
        for (std::size_t p; (p = bytes.find(pause, at)) != std::string::npos;
             at = p + pause.size()) {
            if (p > at) script_.push_back(bytes.substr(at, p - at));
            script_.push_back("");
        }
        if (at < bytes.size()) script_.push_back(bytes.substr(at));
        return *this;
    }

    // The reads asked for so far.
    int reads() const { return source_.reads(); }

  private:
    std::vector<std::string> script_;
    wintest::ScriptKeys source_{script_, wintest::ScriptKeys::Reads::kChunk};
    hooks::ScopedKeySource keyboard_{&source_};
};
