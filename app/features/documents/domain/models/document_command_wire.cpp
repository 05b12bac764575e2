#include "features/documents/domain/models/document_command_wire.h"

#include "core/json/json_api_read.h"
#include "core/json/json_member.h"

#include <string>

namespace nelvo {

namespace {

// The text of a member; a missing or null one gives an empty text.
std::string memberText(const Json& object, std::string_view key) {
    return json_api::optionalText(object, key).value_or(std::string());
}

}  // namespace

Json documentAnswerObject(const Json& value) {
    return value.is_object() ? value : Json::object();
}

Json documentCommandToWire(const DocumentCommandEnvelope& envelope) {
    Json command = Json::object();
    command["command_id"] = envelope.id;
    command["aggregate_type"] = envelope.aggregateType;
    command["aggregate_local_id"] = envelope.aggregateLocalId;
    command["aggregate_server_id"] = envelope.aggregateServerId ? Json(*envelope.aggregateServerId) : Json();
    command["command_type"] = envelope.commandType;
    command["idempotency_key"] = envelope.idempotencyKey;
    command["expected_version_no"] = envelope.expectedVersionNo;
    command["payload"] = documentAnswerObject(envelope.payload);
    return command;
}

Json documentCommandPushBody(const std::vector<DocumentCommandEnvelope>& envelopes) {
    Json commands = Json::array();
    for (const DocumentCommandEnvelope& envelope : envelopes) {
        commands.push_back(documentCommandToWire(envelope));
    }
    Json body = Json::object();
    body["commands"] = std::move(commands);
    return body;
}

DocumentCommandAckRecord documentCommandAckFromApi(const Json& json, const DateTime& now) {
    const Json& object = json_api::objectOrEmpty(json);
    DocumentCommandAckRecord ack;
    ack.commandId = memberText(object, "command_id");
    ack.aggregateLocalId = memberText(object, "aggregate_local_id");
    ack.aggregateServerId = json_api::optionalText(object, "aggregate_server_id");
    if (const Json* version = presentJsonMember(object, "server_version_no")) {
        ack.serverVersionNo = json_api::integer(*version);
    }
    ack.serverStatus = memberText(object, "server_status");
    if (const Json* response = findJsonMember(object, "response")) {
        ack.response = documentAnswerObject(*response);
    }
    const std::string receivedText = memberText(object, "received_at");
    ack.receivedAt = json_api::date(object, "received_at").value_or(now);
    ack.id = ack.commandId + ":" + ack.serverStatus + ":" + receivedText;
    return ack;
}

std::vector<DocumentCommandAckRecord> documentCommandAcksFromAnswer(const Json& answer, const DateTime& now) {
    std::vector<DocumentCommandAckRecord> acks;
    const Json* data = findJsonMember(json_api::objectOrEmpty(answer), "data");
    const Json* commands =
        data != nullptr ? findJsonMember(json_api::objectOrEmpty(*data), "commands") : nullptr;
    if (commands == nullptr || !commands->is_array()) {
        return acks;
    }
    acks.reserve(commands->size());
    for (const Json& element : *commands) {
        acks.push_back(documentCommandAckFromApi(element, now));
    }
    return acks;
}

}  // namespace nelvo
