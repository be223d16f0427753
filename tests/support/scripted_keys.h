// A key source for tests: chunks of bytes that arrive one read at a time, with a pause (a read
// that times out) where the script says, and the end of input after the last chunk.
#pragma once

#include <cstring>
#include <deque>
#include <string>

#include "keyboard.h"

class ScriptedKeys final : public keyboard::KeySource {
  public:
    static constexpr const char* kPause = "\x01PAUSE";

    ScriptedKeys() { keyboard::set_source(this); }
    ~ScriptedKeys() override { keyboard::set_source(nullptr); }

    // Appends a chunk; kPause stands for a silence longer than the escape timeout.
    ScriptedKeys& then(const std::string& bytes) {
        const std::string pause = kPause;
        std::size_t at = 0;
        for (std::size_t p; (p = bytes.find(pause, at)) != std::string::npos;
             at = p + pause.size()) {
            if (p > at) chunks_.push_back(bytes.substr(at, p - at));
            chunks_.push_back(pause);
        }
        if (at < bytes.size()) chunks_.push_back(bytes.substr(at));
        return *this;
    }

    int read(std::uint8_t* buffer, int capacity, int timeout_ms) override {
        ++reads;
        if (chunks_.empty()) return kEnded;
        if (chunks_.front() == kPause) {
            chunks_.pop_front();
            if (timeout_ms >= 0) return 0;
            return read(buffer, capacity, timeout_ms);
        }
        std::string& chunk = chunks_.front();
        int n =
            static_cast<int>(chunk.size()) < capacity ? static_cast<int>(chunk.size()) : capacity;
        std::memcpy(buffer, chunk.data(), static_cast<std::size_t>(n));
        chunk.erase(0, static_cast<std::size_t>(n));
        if (chunk.empty()) chunks_.pop_front();
        return n;
    }

    int reads = 0;

  private:
    std::deque<std::string> chunks_;
};
