/*
 * Builds the registry on first call, so static registrations never precede it.
 */
#include "core/root/page_registry.h"

namespace nelvo {

PageRegistry& PageRegistry::instance() {
    static PageRegistry registry;
    return registry;
}

}  // namespace nelvo
