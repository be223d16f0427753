#include "tlist.h"

#include <cstdio>
#include <cstdlib>

#include "terminal_exit.h"

namespace tarnel::tlist_detail {

void fatal(const char* list_name, short code, short num) {
    // The terminal first, so that the message is readable and the shell gets its modes back.
    terminal_exit::restore_now();
    std::fprintf(stderr, "Fatal Error %u in %s[%i]\n", static_cast<unsigned>(code), list_name, num);
    std::exit(212 - code);
}

}  // namespace tarnel::tlist_detail
