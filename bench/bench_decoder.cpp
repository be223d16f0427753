// What decoding costs in the process: nanoseconds per key for streams of typed text, cursor and
// function keys with modifiers, and terminal replies that are swallowed. Not a test: it prints
// figures next to their targets.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "key_decoder.h"

namespace {

// Walks `bytes` as the reader does with everything already buffered; returns the keys decoded.
std::size_t decode_stream(const keys::KeyDecoder& decoder, const std::string& bytes,
                          unsigned& checksum) {
    auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t at = 0;
    std::size_t steps = 0;
    while (at < bytes.size()) {
        keys::Decoded d = decoder.decode(b + at, bytes.size() - at, true);
        at += d.length;
        checksum += d.codes[0] + d.codes[1] * 3u + d.status;
        ++steps;
    }
    return steps;
}

// A key decoded in 0.3 us is a thousandth of the input line's key-to-paint target.
constexpr double kTargetNs = 300;

void measure(const char* what, const std::string& one_round) {
    keys::KeyDecoder decoder;
    decoder.prefer("\x1b[23~", keys::Key::F11);
    decoder.prefer("\x1bOH", keys::Key::Home);
    std::string bytes;
    while (bytes.size() < 64 * 1024) bytes += one_round;
    unsigned checksum = 0;
    double best = 1e30;
    double per_byte = 0;
    for (int round = 0; round < 15; ++round) {
        auto start = std::chrono::steady_clock::now();
        std::size_t steps = 0;
        for (int i = 0; i < 8; ++i) steps += decode_stream(decoder, bytes, checksum);
        std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        double ns = took.count() / static_cast<double>(steps);
        if (ns < best) {
            best = ns;
            per_byte = took.count() / static_cast<double>(8 * bytes.size());
        }
    }
    std::printf("decoder: %-40s %8.1f ns/step (target <= %g)%s  %5.1f ns/byte  [%u]\n", what, best,
                kTargetNs, best <= kTargetNs ? "" : "  OVER", per_byte, checksum % 10);
}

}  // namespace

int main() {
    measure("typed text", "the quick brown fox, 0123456789\r");
    measure("cursor and editing keys", "\x1b[A\x1b[B\x1bOC\x1b[D\x1b[H\x1b[F\x1b[5~\x1b[3~");
    measure("keys with modifiers", "\x1b[1;5A\x1b[1;3P\x1b[15;2~\x1b[27;5;9~\x1b\x1b[A\x1b[3^");
    measure("function keys", "\x1bOP\x1b[15~\x1b[21~\x1b[24~\x1b[[A\x1b[25~");
    measure("reports and mouse", "\x1b[?1;2c\x1b[<0;10;5M\x1b[M !!\x1b[200~x\x1b[201~");
    // Replies to colour and status queries, each swallowed whole.
    measure("colour and status replies",
            "\x1b]11;rgb:0000/0000/0000\x1b\\\x1bP1$r0m\x1b\\\x1b]10;rgb:ffff/ffff/ffff\x07");
    return 0;
}
