#pragma once
// Counts every allocation through operator new in a test binary that asks for the count,
// so a test can show that a hot path allocates nothing. Linking a call to
// AllocationCount() pulls in the counting operator new and delete of AllocationCounter.cpp.

namespace testing_support {

// Allocations made so far in this process.
long AllocationCount();

} // namespace testing_support
