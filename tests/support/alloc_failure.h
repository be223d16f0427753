// Makes an allocation through new (std::nothrow) fail on purpose: the n-th one from now.
#pragma once

namespace alloc_failure {

// The `n`-th nothrow allocation from now (1 is the next) returns null, and with `then` > 0 also
// the `then`-th one after that. 0 turns it off.
void fail_at(int n, int then = 0);
void off();
// Whether every allocation chosen by the last fail_at has been refused yet.
bool failed();

// The number of nothrow allocations since start_counting(): the points a sweep can fail.
void start_counting();
int counted();

}  // namespace alloc_failure
