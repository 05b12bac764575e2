#pragma once

namespace nelvo {

// Sets how the C library's heap hands freed memory back, before the process allocates much.
// Called first thing in main; tools that stand for the process (benchmarks) call it too.
void applyProcessHeapPolicy();

// Hands the free pages inside the heap back to the system, on a helper thread. For the end of bulk
// work such as a full catalogue refresh: the C library returns only a heap's free end on its own,
// so the megabytes the pages and models took stay resident behind the few blocks still in use.
void releaseFreedHeapSoon();

// Calls releaseFreedHeapSoon when it goes out of scope, after everything declared after it: the
// first local of a bulk job, so its pages and models are freed before the heap is trimmed, on
// success and on failure alike.
class FreedHeapRelease {
public:
    FreedHeapRelease() = default;
    ~FreedHeapRelease() { releaseFreedHeapSoon(); }
    FreedHeapRelease(const FreedHeapRelease&) = delete;
    FreedHeapRelease& operator=(const FreedHeapRelease&) = delete;
};

}  // namespace nelvo
