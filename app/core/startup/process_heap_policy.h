#pragma once

namespace nelvo {

// Sets how the C library's heap hands freed memory back, before the process allocates much.
// Called first thing in main; tools that stand for the process (benchmarks) call it too.
void applyProcessHeapPolicy();

}  // namespace nelvo
