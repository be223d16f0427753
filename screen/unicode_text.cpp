/*
 * Turns UTF-8 text into grid cells, and cells back into bytes. write_text() puts lone ASCII bytes
 * straight into the grid and sends the rest, cluster by cluster, through write_cluster() and
 * cluster_cell(). A cluster longer than its base character has its bytes interned in the cluster
 * store, and the cell holds their number. Columns advance even where clipping drops the cells.
 */
#include "unicode_text.h"

#include <algorithm>
#include <cstring>

#include "cluster_store.h"
#include "cp437.h"
#include "video_inspect.h"

namespace tarnel::video {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void put(Grid& g, int row, int col, const Cell& cell, ColumnClip clip) {
    if (col >= clip.left && col < clip.right && g.contains(row, col)) g.cells[row][col] = cell;
}

}  // namespace

Cell cluster_cell(const text::Cluster& cluster, int attr) {
    auto a = static_cast<std::uint8_t>(attr);
    if (cluster.control) {
        char32_t c = cluster.base;
        if (c < 0x20 || c == 0x7F) return {c, a};  // the code page's glyph for the byte
        return {kReplacement, a, CellForm::kNarrow};
    }
    if (cluster.malformed) return {kReplacement, a, CellForm::kNarrow};
    // Only a cluster of more than its base character needs a number.
    char base[4];
    std::uint16_t number = 0;
    // For 'e' followed by U+0301 the length is 3 bytes and the base encodes to 1, so the bytes are
    // interned; a single U+00E9 is 2 against 2 and needs no number.
    if (cluster.length > text::encode_char(cluster.base, base))
        number = clusters::intern(cluster.bytes, cluster.kept);
    // Plain ASCII takes the short form only without a number, which that form would lose.
    if (number == 0 && cluster.base < 0x7F) return {cluster.base, a};
    return {cluster.base, a, cluster.width == 2 ? CellForm::kWide : CellForm::kNarrow, number};
}

Cell continuation_cell(int attr) {
    return {0, static_cast<std::uint8_t>(attr), CellForm::kContinuation};
}

int write_cluster(int row, int col, const text::Cluster& cluster, int attr, ColumnClip clip) {
    Grid& g = grid_for_writing();
    if (clip.left < 0) clip.left = 0;
    if (clip.right > g.cols()) clip.right = g.cols();
    Cell cell = cluster_cell(cluster, attr);
    if (cell.form != CellForm::kWide) {
        put(g, row, col, cell, clip);
        return 1;
    }
    // A wide character is drawn whole or not at all. With clip.right at 80, one at column 79 has
    // its lead inside and its rest outside, so column 79 gets a blank and put() drops column 80;
    // the return value is still 2.
    bool lead_in = col >= clip.left && col < clip.right;
    bool rest_in = col + 1 >= clip.left && col + 1 < clip.right;
    Cell blank = {' ', static_cast<std::uint8_t>(attr)};
    put(g, row, col, lead_in && rest_in ? cell : blank, clip);
    put(g, row, col + 1, lead_in && rest_in ? continuation_cell(attr) : blank, clip);
    return 2;
}

int write_text(int row, int col, const char* utf8, std::size_t length, int attr, ColumnClip clip) {
    if (utf8 == nullptr) return col;
    Grid& g = grid_for_writing();
    // Narrowed here for the ASCII path, which calls put() directly; write_cluster() narrows the
    // caller's clip itself.
    const ColumnClip inside = {std::max(clip.left, 0), std::min(clip.right, g.cols())};
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
    text::Cluster cluster;
    for (std::size_t at = 0; at < length;) {
        // A lone ASCII byte is a cell of its own that shows the byte (a control character its
        // glyph): the common case, without measuring a cluster.
        if (text::lone_ascii(utf8, length, at)) {
            put(g, row, col++, Cell{bytes[at++], static_cast<std::uint8_t>(attr)}, inside);
            continue;
        }
        at += static_cast<std::size_t>(text::next_cluster(utf8 + at, length - at, cluster));
        col += write_cluster(row, col, cluster, attr, clip);
    }
    // Clipped cells are counted too, so text that follows can start at this column.
    return col;
}

int write_text(int row, int col, const char* utf8, int attr, ColumnClip clip) {
    return write_text(row, col, utf8, utf8 ? std::strlen(utf8) : 0, attr, clip);
}

std::uint8_t code_page_byte(const Cell& cell) {
    if (cell.form == CellForm::kCp437) return static_cast<std::uint8_t>(cell.ch);
    if (cell.form == CellForm::kContinuation || cell.cluster != 0) return ' ';
    int byte = cp437::from_unicode(cell.ch);
    return byte < 0 ? '?' : static_cast<std::uint8_t>(byte);
}

int cell_utf8(const Cell& cell, char out[text::kMaxClusterBytes]) {
    switch (cell.form) {
        case CellForm::kCp437: {
            char bytes[3];
            int n = cp437::to_utf8(static_cast<std::uint8_t>(cell.ch), bytes);
            std::memcpy(out, bytes, static_cast<std::size_t>(n));
            return n;
        }
        // The wide cell before it already covers this column, so it adds no bytes.
        case CellForm::kContinuation: return 0;
        case CellForm::kNarrow:
        case CellForm::kWide: break;
    }
    int length;
    // Without stored bytes the cell's own character is encoded below. `out` gets no terminating
    // zero, so the caller must go by the returned length.
    if (const char* bytes = clusters::bytes(cell.cluster, length)) {
        std::memcpy(out, bytes, static_cast<std::size_t>(length));
        return length;
    }
    char bytes[4];
    int n = text::encode_char(cell.ch, bytes);
    std::memcpy(out, bytes, static_cast<std::size_t>(n));
    return n;
}

}  // namespace tarnel::video
