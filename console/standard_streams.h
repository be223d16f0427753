// Standard input, output and error as the kit relies on them. A program started with one of
// them closed (`kread <&-`) would otherwise have it taken by the first file or pipe the kit opens,
// which would then be read as keys or written as the report.
#pragma once

#include "kit_export.h"

TARNEL_EXPORTED_BEGIN

namespace tarnel::standard_streams {

// Puts /dev/null, opened for reading only, on each of descriptors 0 to 2 that is closed: a
// closed standard input reads as its end (as `</dev/null` does), and a write to a closed
// standard output or error still fails. Cheap after the first call.
void keep_open();

// fflush(stdout), keeping the reason of the first failure for checked_exit().
void flush_output();

// Brings what the program printed with stdio onto standard output and tells whether all of it
// got there. When not, says so on standard error as "<program>: write error: <reason>" and
// returns `failure`; otherwise returns `status`. Programs return its result from main.
int checked_exit(const char* program, int status, int failure);

}  // namespace tarnel::standard_streams

// The kit's own namespace; the short name is for the kit's sources.
namespace standard_streams = tarnel::standard_streams;

TARNEL_EXPORTED_END
