// A wintest::Keys script played as the keyboard: one byte per read, a timeout for each pause,
// then the end of input. The headless runner and the tests that drive dialogs their own way
// share it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "keyboard.h"
#include "wintest.h"

namespace wintest {

class ScriptKeys final : public keyboard::KeySource {
  public:
    // `on_wait` (if given) is called each time the window waits for a key, before the key.
    ScriptKeys(const Keys& keys, std::function<void()> on_wait)
        : script_(keys.script()), on_wait_(std::move(on_wait)) {}

    int read(std::uint8_t* buffer, int capacity, int timeout_ms) override;
    void waiting() override;

  private:
    const std::vector<std::string>& script_;
    std::function<void()> on_wait_;
    std::size_t item_ = 0;
    std::size_t offset_ = 0;
};

}  // namespace wintest
