// Editing a zero-terminated string in place, and finding one string in another regardless of the
// case of the letters a to z. The storage is the caller's: nothing here allocates, and a position
// outside the string leaves it as it is, so no call writes past the text it was given.
#include <cstring>

#include "twindow.h"

namespace {

// Only a to z fold; bytes from 0x80 up compare as they are, whatever the locale.
unsigned char fold(char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

// The first place in `str` where `sub` matches, either whole or in its first `enough`
// characters; null for an empty `sub`.
char* find(char* str, const char* sub, std::size_t enough) {
    if (*sub == '\0') return nullptr;
    for (char* start = str; *start; ++start) {
        std::size_t n = 0;
        while (sub[n] && n < enough && start[n] && fold(start[n]) == fold(sub[n])) ++n;
        if (sub[n] == '\0' || n == enough) return start;
        if (start[n] == '\0') return nullptr;  // the rest of the text is shorter than `sub`
    }
    return nullptr;
}

}  // namespace

char* strins(char* stri, int at, char whattoinsert) {
    std::size_t length = std::strlen(stri);
    if (at < 0 || static_cast<std::size_t>(at) > length) return stri;
    std::memmove(stri + at + 1, stri + at, length - static_cast<std::size_t>(at) + 1);
    stri[at] = whattoinsert;
    return stri;
}

char* strdel(char* strd, int at) {
    std::size_t length = std::strlen(strd);
    if (at < 0 || static_cast<std::size_t>(at) >= length) return strd;
    std::memmove(strd + at, strd + at + 1, length - static_cast<std::size_t>(at));
    return strd;
}

char* strsub(char* str, const char* strnew, int start) {
    std::size_t length = std::strlen(str);
    if (start < 0 || static_cast<std::size_t>(start) > length) return str;
    std::size_t n = std::strlen(strnew);
    std::memmove(str + start + n, str + start, length - static_cast<std::size_t>(start) + 1);
    std::memmove(str + start, strnew, n);
    return str;
}

char* strfind(char* str, const char* sub) {
    return find(str, sub, static_cast<std::size_t>(-1));
}

char* strnfind(char* str, const char* sub, int maxlen) {
    // maxlen - 1 characters are enough, and never fewer than one.
    return find(str, sub, maxlen > 2 ? static_cast<std::size_t>(maxlen - 1) : 1);
}
