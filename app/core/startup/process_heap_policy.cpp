#include "core/startup/process_heap_policy.h"

#include <QThreadPool>

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nelvo {

void applyProcessHeapPolicy() {
#if defined(__GLIBC__)
    // A catalogue refresh decodes its pages on helper threads, so its 100,000 products live in the
    // helpers' heaps until the write is done. Freed small blocks wait in glibc's fast lists, which
    // never merge back into a heap's free end on their own, and a helper heap's free end is only
    // handed back when a large block is freed there: after a refresh each helper heap kept tens of
    // megabytes resident that nothing used. Without the fast lists every free merges at once and
    // the emptied ends go back to the system; the per-thread caches in front of them keep small
    // allocations as quick as before.
    mallopt(M_MXFAST, 0);
#endif
}

void releaseFreedHeapSoon() {
#if defined(__GLIBC__)
    // Off the caller's thread: the walk over every heap takes a while after a large job, and each
    // heap is locked only while it is trimmed.
    QThreadPool::globalInstance()->start([] { malloc_trim(0); });
#endif
}

}  // namespace nelvo
