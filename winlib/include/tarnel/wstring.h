// The string helpers: editing in place and finding without regard to case.
#pragma once

#pragma GCC visibility push(default)

// String editing in place, in storage the caller owns and that has room for the result. The
// editors return their first argument; a position before the start or past the end of the string
// leaves it as it is. The finders compare with a to z folded to upper case (no other byte folds)
// and return a pointer to the start of the match in `str`, or null; an empty `sub` is never found.
char* strins(char* stri, int at, char whattoinsert);
char* strdel(char* strd, int at);
// Puts all of `strnew` (which must not lie in `str`) before position `start`.
char* strsub(char* str, const char* strnew, int start);
char* strfind(char* str, const char* sub);
// Like strfind, but a match of the first maxlen - 1 characters of `sub` (at least one) is enough.
char* strnfind(char* str, const char* sub, int maxlen);

#pragma GCC visibility pop
