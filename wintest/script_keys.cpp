/*
 * Plays a script of byte chunks as keyboard input, with item_ and offset_ holding the place
 * between reads; an empty chunk is a silence, and the end of the script gives kEnded.
 */
#include "script_keys.h"

#include <cstring>

namespace wintest {

int ScriptKeys::read(std::uint8_t* buffer, int capacity, int timeout_ms) {
    ++count_;
    if (before_read_) before_read_(timeout_ms);
    while (item_ < script_.size()) {
        const std::string& chunk = script_[item_];
        if (chunk.empty()) {  // a pause: as long as the wait that meets it
            ++item_;
            // A read without a limit cannot time out, so it passes over the pause to the next
            // chunk.
            if (timeout_ms < 0) continue;
            if (on_silence) on_silence(timeout_ms);
            return 0;
        }
        if (capacity < 1) return 0;
        std::size_t n = reads_ == Reads::kByte ? 1 : chunk.size() - offset_;
        if (n > static_cast<std::size_t>(capacity)) n = static_cast<std::size_t>(capacity);
        std::memcpy(buffer, chunk.data() + offset_, n);
        offset_ += n;
        if (offset_ == chunk.size()) {
            offset_ = 0;
            ++item_;
        }
        return static_cast<int>(n);
    }
    return kEnded;
}

}  // namespace wintest
