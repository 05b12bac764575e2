#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/documents/domain/models/document_command.h"

#include <vector>

namespace nelvo {

// A value as an object: an object itself, anything else an empty object.
Json documentAnswerObject(const Json& value);

// One command as the push sends it: the identity, aggregate, type, key, version and payload, in
// that order; the outbox's own bookkeeping stays on the device.
Json documentCommandToWire(const DocumentCommandEnvelope& envelope);
// The body of a push of these commands, in their order.
Json documentCommandPushBody(const std::vector<DocumentCommandEnvelope>& envelopes);

// One acknowledgement as the service sends it. Never fails: a field of another kind is read
// tolerantly, and a missing or unreadable "received_at" is `now`.
DocumentCommandAckRecord documentCommandAckFromApi(const Json& json, const DateTime& now);
// The acknowledgements of a push answer ("data"."commands"), in the answer's order; none when that
// is not a list.
std::vector<DocumentCommandAckRecord> documentCommandAcksFromAnswer(const Json& answer, const DateTime& now);

}  // namespace nelvo
