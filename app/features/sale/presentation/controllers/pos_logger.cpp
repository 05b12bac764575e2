/*
 * Creates the logger named "pos" on first use and shares it afterwards.
 */
#include "features/sale/presentation/controllers/pos_logger.h"

namespace nelvo {

const NelvoLogger& posLogger() {
    static const NelvoLogger logger("pos");
    return logger;
}

}  // namespace nelvo
