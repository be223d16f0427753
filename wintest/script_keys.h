// The one stand-in keyboard of the kit's tests: a script of byte chunks played through the key
// reader, a pause (a read that may time out does) for each empty chunk, then the end of input.
// The headless runner plays a wintest::Keys script with it; the tests and the fuzz targets that
// drive dialogs or the reader their own way use it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hooks.h"
#include "keyboard.h"

namespace wintest {

class ScriptKeys final : public keyboard::KeySource {
  public:
    // One byte per read, as a slow terminal sends them, or a chunk (what is left of it) per read.
    enum class Reads { kByte, kChunk };
    // Called before every read with its timeout (negative: the reader waits for a key).
    using BeforeRead = std::function<void(int timeout_ms)>;

    // `script` is kept by reference: it must outlive the source and may grow while it plays.
    explicit ScriptKeys(const std::vector<std::string>& script, Reads reads = Reads::kByte,
                        BeforeRead before_read = nullptr)
        : script_(script), reads_(reads), before_read_(std::move(before_read)) {}

    int read(std::uint8_t* buffer, int capacity, int timeout_ms) override;
    // Calls `on_wait` after the reader's flush, before each wait for a new key, with a limit
    // (a window with a timer) or without.
    void waiting() override {
        if (on_wait) on_wait();
    }

    // Called before each wait for a new key.
    std::function<void()> on_wait;
    // Called when a read that may time out meets a pause, with its timeout: the silence lasted
    // that long (a window's timer sees the time go by).
    std::function<void(int timeout_ms)> on_silence;

    // Every chunk handed out (the pauses included).
    bool used_up() const { return item_ == script_.size(); }
    // The reads asked for so far.
    int reads() const { return count_; }

  private:
    const std::vector<std::string>& script_;
    Reads reads_;
    BeforeRead before_read_;
    std::size_t item_ = 0;
    std::size_t offset_ = 0;
    int count_ = 0;
};

}  // namespace wintest
