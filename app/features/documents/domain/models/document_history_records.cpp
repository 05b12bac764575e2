#include "features/documents/domain/models/document_history_records.h"

#include "core/json/json_api_read.h"

namespace nelvo {

DocumentRelationRecord DocumentRelationRecord::fromApi(const Json& json) {
    DocumentRelationRecord record;
    record.id = json_api::text(json, "id");
    record.relationType = json_api::text(json, "relation_type");
    record.metadata = json_api::objectMember(json, "metadata");
    record.sourceDocument = json_api::recordOrNone<DocumentLinkedRef>(json, "source_document");
    record.targetDocument = json_api::recordOrNone<DocumentLinkedRef>(json, "target_document");
    return record;
}

DocumentActivityRecord DocumentActivityRecord::fromApi(const Json& json) {
    DocumentActivityRecord record;
    record.id = json_api::text(json, "id");
    record.eventType = json_api::text(json, "event_type");
    record.fromStatus = json_api::optionalText(json, "from_status");
    record.toStatus = json_api::optionalText(json, "to_status");
    record.description = json_api::optionalText(json, "description");
    record.metadata = json_api::objectMember(json, "metadata");
    record.createdAt = json_api::date(json, "created_at");
    record.actor = json_api::recordOrNone<DocumentPartyRef>(json, "actor");
    return record;
}

DocumentEventRecord DocumentEventRecord::fromApi(const Json& json) {
    DocumentEventRecord record;
    record.id = json_api::text(json, "id");
    record.eventType = json_api::text(json, "event_type");
    record.oldValues = json_api::objectMember(json, "old_values");
    record.newValues = json_api::objectMember(json, "new_values");
    record.comment = json_api::optionalText(json, "comment");
    record.metadata = json_api::objectMember(json, "metadata");
    record.createdAt = json_api::date(json, "created_at");
    record.actor = json_api::recordOrNone<DocumentPartyRef>(json, "actor");
    return record;
}

DocumentStatusLogRecord DocumentStatusLogRecord::fromApi(const Json& json) {
    DocumentStatusLogRecord record;
    record.id = json_api::text(json, "id");
    record.fromStatus = json_api::optionalText(json, "from_status");
    record.toStatus = json_api::text(json, "to_status");
    record.reason = json_api::optionalText(json, "reason");
    record.metadata = json_api::objectMember(json, "metadata");
    record.createdAt = json_api::date(json, "created_at");
    record.actor = json_api::recordOrNone<DocumentPartyRef>(json, "actor");
    return record;
}

DocumentPrintLogRecord DocumentPrintLogRecord::fromApi(const Json& json) {
    DocumentPrintLogRecord record;
    record.id = json_api::text(json, "id");
    record.actionType = json_api::text(json, "action_type");
    record.templateKey = json_api::optionalText(json, "template_key");
    record.templateVersion = json_api::optionalText(json, "template_version");
    record.printCountAfter = json_api::integerOrZero(json, "print_count_after");
    record.deviceId = json_api::optionalText(json, "device_id");
    record.deviceName = json_api::optionalText(json, "device_name");
    record.comment = json_api::optionalText(json, "comment");
    record.metadata = json_api::objectMember(json, "metadata");
    record.createdAt = json_api::date(json, "created_at");
    record.actor = json_api::recordOrNone<DocumentPartyRef>(json, "actor");
    return record;
}

}  // namespace nelvo
