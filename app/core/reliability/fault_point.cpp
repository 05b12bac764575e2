/*
 * Holds one process-wide hook in a function-local static; reaching a point calls it with the
 * point's name, if one is set.
 */
#include "core/reliability/fault_point.h"

namespace nelvo {
namespace {

// Built on first use, so it exists however early a caller comes.
FaultPointHook& hook() {
    static FaultPointHook installed;
    return installed;
}

}  // namespace

void installFaultPointHook(FaultPointHook installed) {
    hook() = std::move(installed);
}

void reachFaultPoint(std::string_view point) {
    if (const FaultPointHook& installed = hook()) {
        installed(point);
    }
}

}  // namespace nelvo
