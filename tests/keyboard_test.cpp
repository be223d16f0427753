// The key reader over a scripted source: split reads, the escape timeout, unknown sequences and
// the end of input.
#include "keyboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "flush_hook.h"
#include "hooks.h"
#include "scripted_keys.h"
#include "wakeup.h"

namespace {

std::vector<int> read_codes(int n) {
    std::vector<int> codes;
    for (int i = 0; i < n; ++i) codes.push_back(kread());
    return codes;
}

TEST(Keyboard, JoinsASequenceSplitOverReads) {
    ScriptedKeys keys;
    keys.then("\x1b[").then("1;").then("5A").then("x");
    EXPECT_EQ(read_codes(3), (std::vector<int>{0, 0x8D, 'x'}));
}

TEST(Keyboard, EscapeFollowedBySilenceIsTheEscapeKey) {
    ScriptedKeys keys;
    keys.then("\x1b").then(ScriptedKeys::kPause).then("[A");
    EXPECT_EQ(read_codes(3), (std::vector<int>{27, '[', 'A'}));
}

TEST(Keyboard, ExtendedCodeComesOnTheNextRead) {
    ScriptedKeys keys;
    keys.then("\x1bOP\x1b[24~");
    EXPECT_EQ(read_codes(4), (std::vector<int>{0, 0x3B, 0, 0x86}));
}

TEST(Keyboard, UnknownSequenceNeverLeaks) {
    ScriptedKeys keys;
    keys.then("a\x1b[9").then("9;3~").then("\x1b[?62c").then("b");
    EXPECT_EQ(read_codes(2), (std::vector<int>{'a', 'b'}));
}

TEST(Keyboard, MouseReportSplitOverReadsNeverLeaks) {
    ScriptedKeys keys;
    keys.then("\x1b[M").then(" !").then("!").then("x");
    EXPECT_EQ(read_codes(1), (std::vector<int>{'x'}));
}

// Terminal replies of any length, in the reader's reads of a few dozen bytes: none of their bytes
// is typed, and the key after them is read.
TEST(Keyboard, LongRepliesNeverLeak) {
    ScriptedKeys keys;
    keys.then("\x1b]52;c;" + std::string(100000, 'Q') + "\x07")
        .then("\x1b[" + std::string(100000, '1') + "~")
        .then("\x1bP1+r" + std::string(100000, '4') + "\x1b\\")
        .then("\x1b_G" + std::string(100000, 'Q'))
        .then("\x1b[A")
        .then("x");
    EXPECT_EQ(read_codes(3), (std::vector<int>{0, 0x48, 'x'}));
}

// How long the reader waits for the rest: the escape timeout after a lone ESC (and after an
// introducer alone, which is Alt+key), far longer once a sequence has begun.
TEST(Keyboard, WaitsLongerForTheRestOfABegunSequence) {
    std::vector<int> waits;
    const std::vector<std::string> script = {"\x1b", "", "\x1b[", "", "\x1b[?64;1", "", "x"};
    wintest::ScriptKeys source(script, wintest::ScriptKeys::Reads::kChunk,
                               [&](int timeout_ms) { waits.push_back(timeout_ms); });
    hooks::ScopedKeySource keyboard(&source);
    EXPECT_EQ(read_codes(4), (std::vector<int>{27, 0, 0x1A, 'x'}));
    EXPECT_EQ(waits, (std::vector<int>{-1, kEscapeTimeoutMs, -1, kEscapeTimeoutMs, -1, 500, -1}));
}

TEST(Keyboard, EndOfInputYieldsEscapeEveryTime) {
    ScriptedKeys keys;
    keys.then("\x1b");
    EXPECT_EQ(kread(), 27);
    EXPECT_FALSE(kread_ended()) << "a real Escape key";
    EXPECT_EQ(kread(), 27);
    EXPECT_TRUE(kread_ended());
    EXPECT_EQ(kread(), 27);
    EXPECT_TRUE(kread_ended());
}

// A resize that lands after the flush and before the wait still ends the wait, so the screen is
// repainted at once. Standard input is a pipe here; the flush hook plays the signal the first
// time and types the key the second time, which comes only if the wake was seen.
int g_flushes = 0;
int g_key_end = -1;

TEST(Keyboard, AWakeBetweenTheFlushAndTheWaitIsNotLost) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    int saved_stdin = dup(STDIN_FILENO);
    dup2(ends[0], STDIN_FILENO);
    g_flushes = 0;
    g_key_end = ends[1];
    static const hooks::Flush flush = {[] {
        if (++g_flushes == 1) {
            wakeup::wake();
        } else {
            EXPECT_EQ(write(g_key_end, "x", 1), 1);
        }
    }};
    {
        // The reader on standard input, from a clean start, and the flush that plays the resize.
        hooks::ScopedKeySource standardInput(nullptr);
        hooks::ScopedFlush playing(&flush);
        // Should the wake be lost, a stand-in key ends the wait after a while and the test fails.
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> lock(mutex);
            if (!done.wait_for(lock, std::chrono::seconds(10), [&] { return finished; })) {
                EXPECT_EQ(write(ends[1], "!", 1), 1);
            }
        });
        int key = kread();
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        done.notify_one();
        watchdog.join();
        EXPECT_EQ(key, 'x');
        EXPECT_EQ(g_flushes, 2);
    }
    dup2(saved_stdin, STDIN_FILENO);
    close(saved_stdin);
    close(ends[0]);
    close(ends[1]);
}

}  // namespace
