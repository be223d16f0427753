// A wintest::Keys script that is the keyboard while it lives, for tests of the reader and of the
// controls that read keys their own way: each chunk arrives in a read of its own (a type() or a
// then() is a chunk), kPause in a then() stands for a silence longer than the escape timeout,
// and the input ends after the last chunk. Played by the kit's one script player, ScriptKeys.
#pragma once

#include <string>

#include "hooks.h"
#include "script_keys.h"
#include "wintest.h"

class ScriptedKeys : public wintest::Keys {
  public:
    static constexpr const char* kPause = "\x01PAUSE";

    // Appends a chunk; each kPause in it becomes a pause().
    ScriptedKeys& then(const std::string& bytes) {
        const std::string pause = kPause;
        std::size_t at = 0;
        for (std::size_t p; (p = bytes.find(pause, at)) != std::string::npos;
             at = p + pause.size()) {
            type(bytes.substr(at, p - at));
            this->pause();
        }
        type(bytes.substr(at));
        return *this;
    }

    // The reads asked for so far.
    int reads() const { return source_.reads(); }

  private:
    wintest::ScriptKeys source_{script(), wintest::ScriptKeys::Reads::kChunk};
    hooks::ScopedKeySource keyboard_{&source_};
};
