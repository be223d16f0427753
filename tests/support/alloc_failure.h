// Makes allocations through new (std::nothrow) fail on purpose: the n-th one from now, or every
// one from the n-th on.
#pragma once

namespace alloc_failure {

// The `n`-th nothrow allocation from now (1 is the next) returns null; with `and_after`, every
// one after it too. 0 turns failures off.
void fail_at(int n, bool and_after = false);
void off();
// How many nothrow allocations were made since the last fail_at or off.
int count();

}  // namespace alloc_failure
