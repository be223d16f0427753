// The one check that a program on the pseudo-terminal left it the user's again: the terminal's
// modes as they were before it started, the cursor shown, the normal screen (not the alternate
// one), and no mouse reporting. EXPECT_TRUE(given_back(t)) says which of them is wrong.
#pragma once

#include <gtest/gtest.h>

#include "pty_terminal.h"

inline ::testing::AssertionResult given_back(const PtyTerminal& t) {
    if (!t.modes_restored())
        return ::testing::AssertionFailure() << "the terminal's modes are not those it had";
    if (!t.cursor_visible()) return ::testing::AssertionFailure() << "the cursor is hidden";
    if (t.alternate_screen())
        return ::testing::AssertionFailure() << "the alternate screen is still shown";
    if (t.mouse_mode() != 0)
        return ::testing::AssertionFailure() << "the terminal still reports the mouse";
    return ::testing::AssertionSuccess();
}
