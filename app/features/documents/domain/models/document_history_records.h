#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/documents/domain/models/document_refs.h"

#include <cstdint>
#include <optional>
#include <string>

namespace nelvo {

// A link to another document, as the service lists it under one of its two documents.
struct DocumentRelationRecord {
    std::string id{};
    std::string relationType{};
    Json metadata = Json::object();
    std::optional<DocumentLinkedRef> sourceDocument{};
    std::optional<DocumentLinkedRef> targetDocument{};

    static DocumentRelationRecord fromApi(const Json& json);
    bool operator==(const DocumentRelationRecord&) const = default;
};

// One entry of a document's timeline.
struct DocumentActivityRecord {
    std::string id{};
    std::string eventType{};
    std::optional<std::string> fromStatus{};
    std::optional<std::string> toStatus{};
    std::optional<std::string> description{};
    Json metadata = Json::object();
    std::optional<DateTime> createdAt{};
    std::optional<DocumentPartyRef> actor{};

    static DocumentActivityRecord fromApi(const Json& json);
    bool operator==(const DocumentActivityRecord&) const = default;
};

// One recorded change of a document, with the values before and after.
struct DocumentEventRecord {
    std::string id{};
    std::string eventType{};
    Json oldValues = Json::object();
    Json newValues = Json::object();
    std::optional<std::string> comment{};
    Json metadata = Json::object();
    std::optional<DateTime> createdAt{};
    std::optional<DocumentPartyRef> actor{};

    static DocumentEventRecord fromApi(const Json& json);
    bool operator==(const DocumentEventRecord&) const = default;
};

// One change of a document's status.
struct DocumentStatusLogRecord {
    std::string id{};
    std::optional<std::string> fromStatus{};
    std::string toStatus{};
    std::optional<std::string> reason{};
    Json metadata = Json::object();
    std::optional<DateTime> createdAt{};
    std::optional<DocumentPartyRef> actor{};

    static DocumentStatusLogRecord fromApi(const Json& json);
    bool operator==(const DocumentStatusLogRecord&) const = default;
};

// One print, reprint or share of a document.
struct DocumentPrintLogRecord {
    std::string id{};
    std::string actionType{};
    std::optional<std::string> templateKey{};
    std::optional<std::string> templateVersion{};
    std::int64_t printCountAfter = 0;
    std::optional<std::string> deviceId{};
    std::optional<std::string> deviceName{};
    std::optional<std::string> comment{};
    Json metadata = Json::object();
    std::optional<DateTime> createdAt{};
    std::optional<DocumentPartyRef> actor{};

    static DocumentPrintLogRecord fromApi(const Json& json);
    bool operator==(const DocumentPrintLogRecord&) const = default;
};

}  // namespace nelvo
