// Test hook over the global operator new of this test program: the n-th call from now throws
// std::bad_alloc, so that a test can walk every heap allocation of an operation.
#pragma once

#include <cstdint>

namespace failing_new {

// n-th counted operator new from now fails (1: the next one); 0 switches the hook off.
void FailAt(int64_t n);
// Counted operator new calls made so far.
int64_t Calls();
// Whether operator new calls count (and can fail) from now; they do until a test says otherwise,
// so that a test can leave out allocations that are not the ones it walks.
void Count(bool on);

}  // namespace failing_new
