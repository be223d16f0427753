// The kit's controls, one header each: a new control is its header, its source in winlib/, its
// test, and one line here (the tests' dialog with every control then wants a sample of it, in
// tests/support/every_control.cpp).
#pragma once

#pragma GCC visibility push(default)

#include "tbutton.h"
#include "tcheckbox.h"
#include "tframe.h"
#include "tinputline.h"
#include "tlistbox.h"
#include "tprogressgauge.h"
#include "tradio.h"
#include "tstatic.h"
#include "ttextviewer.h"

#pragma GCC visibility pop
