// Unicode text on the screen, for the window library's UTF-8 text mode: a cluster or a UTF-8
// text written into cells at a position, clipped to a span of columns, and a cell read back as
// UTF-8. The described text writers (d_strat, d_chat, ...) stay as they are: they put code page
// 437 bytes, shown as that code page's glyphs.
//
// These writes do not move the cursor, never wrap to the next row and never scroll; v_color and
// v_cntrlm play no part (the attribute is given). A wide character takes its cell and the next;
// one that the clip or the screen's edge cuts in half is never split: the half that is inside
// is written as a space in the attribute. A control character takes one cell and shows as the
// code page's glyph for it (0x01-0x1F, 0x7F), or U+FFFD for a C1 control; a malformed piece of
// UTF-8 shows U+FFFD. Plain ASCII is put as the code page bytes it is, so ASCII text written
// either way gives the same cells.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grid.h"
#include "kit_export.h"
#include "text_cells.h"
#include "video_namespace.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::video {

// The columns a write may touch: from `left` up to but not including `right`; the screen's own
// edges clip as well. The default is the whole row.
struct ColumnClip {
    int left = 0;
    int right = 1 << 30;
};

// The cell (or the first of the two cells) a cluster is shown in, and its width in cells (1 or
// 2; a control character counts 1 here). The continuation of a wide one is continuation_cell().
Cell cluster_cell(const text::Cluster& cluster, int attr);
Cell continuation_cell(int attr);

// Writes `cluster` at (row, col) in `attr`; returns the cells it takes (1 or 2), written or not.
int write_cluster(int row, int col, const text::Cluster& cluster, int attr,
                  ColumnClip clip = ColumnClip());

// Writes `length` bytes of UTF-8 from (row, col), cluster after cluster along the row; returns
// the column after the last cell the text takes, as if nothing were clipped.
int write_text(int row, int col, const char* utf8, std::size_t length, int attr,
               ColumnClip clip = ColumnClip());
int write_text(int row, int col, const char* utf8, int attr, ColumnClip clip = ColumnClip());

// The UTF-8 a cell shows, into `out`: a code page 437 byte as its glyph, a Unicode cell as its
// cluster, a continuation cell as nothing. Returns the length (0 to text::kMaxClusterBytes).
int cell_utf8(const Cell& cell, char out[text::kMaxClusterBytes]);

// The code page byte that stands for a cell where only bytes are kept (a saved area's buffer,
// wintest's bytes): its own byte, the code page's byte for its character, or '?' where there is
// none; a space for the right half of a wide character and for a character with marks.
std::uint8_t code_page_byte(const Cell& cell);

// The cells a cell of this form takes on the screen: 2 for the lead of a wide character, 0 for
// its continuation, 1 otherwise.
inline int cell_width(const Cell& cell) {
    return cell.form == CellForm::kWide ? 2 : cell.form == CellForm::kContinuation ? 0 : 1;
}

}  // namespace tarnel::video

TARNEL_EXPORTED_END
