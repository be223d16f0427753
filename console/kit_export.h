// The kit's internal headers that its other libraries, programs and tests use: the libraries are
// built with hidden visibility, and what such a header declares between these two is exported
// from the shared libraries as well, though the header is not installed (the public headers
// under include/tarnel/ say the same with the pragma itself, for users' compilers).
#pragma once

#define TARNEL_EXPORTED_BEGIN _Pragma("GCC visibility push(default)")
#define TARNEL_EXPORTED_END _Pragma("GCC visibility pop")
