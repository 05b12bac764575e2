/*
 * Answers true once for the scan action, and not again until the action changes, empties or
 * `finished` runs.
 */
#include "features/sale/presentation/controllers/pos_route_action.h"

namespace nelvo {

bool PosRouteActionGate::shouldOpenScanner(const std::optional<QString>& action) {
    if (!action || action->isEmpty()) {
        last_.reset();
        return false;
    }
    if (last_ == action) {
        return false;
    }
    last_ = action;
    return *action == kScanBarcode;
}

}  // namespace nelvo
