/*
 * Interns short byte strings: equal bytes get the same 16-bit number. An open-addressed hash table
 * leads from the bytes to a number, and the number leads to a slot in chunks that are allocated
 * when first reached. Slots are neither moved nor freed, so a number and the pointer to its bytes
 * stay good once given.
 */
#include "cluster_store.h"

#include <cstring>
#include <new>

namespace tarnel::video::clusters {
namespace {

// The bytes have no terminator; the length alone bounds them.
struct Slot {
    std::uint8_t length;
    char bytes[text::kMaxClusterBytes];
};

constexpr int kChunkSlots = 256;
constexpr int kMaxChunks = 256;            // 65,536 slots; number 0 is never given
constexpr unsigned kTableSize = 1u << 17;  // twice the slots, so probes stay short

Slot* g_chunks[kMaxChunks] = {};
std::uint16_t* g_table = nullptr;  // number by hash, 0 for an empty place
unsigned g_count = 0;              // numbers given so far

unsigned hash(const char* bytes, int length) {
    unsigned h = 2166136261u;
    for (int i = 0; i < length; ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 16777619u;
    return h;
}

// Number 300 is slot 44 of chunk 1.
Slot* slot(unsigned number) {
    Slot* chunk = g_chunks[number / kChunkSlots];
    return chunk ? &chunk[number % kChunkSlots] : nullptr;
}

}  // namespace

std::uint16_t intern(const char* bytes, int length) {
    if (length <= 0 || length > text::kMaxClusterBytes) return 0;
    if (g_table == nullptr) {
        g_table = new (std::nothrow) std::uint16_t[kTableSize]();
        if (g_table == nullptr) return 0;
    }
    // Linear probing, wrapped by the mask. It ends because the table has twice as many places as
    // there are numbers, so an empty one is met.
    for (unsigned at = hash(bytes, length) & (kTableSize - 1);; at = (at + 1) & (kTableSize - 1)) {
        std::uint16_t number = g_table[at];
        if (number == 0) {
            // The last number given is 65,535, the most that 16 bits hold.
            if (g_count + 1 >= kChunkSlots * kMaxChunks) return 0;
            unsigned next = g_count + 1;
            Slot*& chunk = g_chunks[next / kChunkSlots];
            if (chunk == nullptr) chunk = new (std::nothrow) Slot[kChunkSlots];
            if (chunk == nullptr) return 0;
            Slot& s = chunk[next % kChunkSlots];
            s.length = static_cast<std::uint8_t>(length);
            std::memcpy(s.bytes, bytes, static_cast<std::size_t>(length));
            // Counted only once the slot is filled, so a failed chunk allocation uses up no
            // number.
            g_count = next;
            g_table[at] = static_cast<std::uint16_t>(next);
            return static_cast<std::uint16_t>(next);
        }
        const Slot* s = slot(number);
        if (s->length == length &&
            std::memcmp(s->bytes, bytes, static_cast<std::size_t>(length)) == 0)
            return number;
    }
}

const char* bytes(std::uint16_t number, int& length) {
    length = 0;
    if (number == 0 || number > g_count) return nullptr;
    const Slot* s = slot(number);
    length = s->length;
    return s->bytes;
}

}  // namespace tarnel::video::clusters
