#pragma once

#include "core/product_events/product_event_reporter.h"

#include <memory>

namespace nelvo {

class NelvoApiClient;

// Posts {"event", "properties"} to "analytics/events" with the session's token and its tenant's
// code; the answer is not read.
ProductEventReporter::Sender apiProductEventSender(std::shared_ptr<NelvoApiClient> client);

}  // namespace nelvo
