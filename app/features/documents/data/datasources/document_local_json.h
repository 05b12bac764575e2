#pragma once

#include "core/json/json.h"
#include "features/documents/domain/models/commercial_document_record.h"

#include <string>

namespace nelvo {

// The local JSON form of a document and its parts, as the projection stores it: every key always
// written (absent values as null, lists as arrays), date-times as "YYYY-MM-DDTHH:MM:SS.mmm[uuu][Z]",
// numbers as JSON numbers (12 as 12.0). Reading the text back with fromApi gives an equal record,
// and writing that record gives the same text.
Json documentToJson(const CommercialDocumentRecord& record);
Json documentLineToJson(const DocumentLineRecord& record);
Json documentRelationToJson(const DocumentRelationRecord& record);
Json documentActivityToJson(const DocumentActivityRecord& record);
Json documentEventToJson(const DocumentEventRecord& record);
Json documentStatusLogToJson(const DocumentStatusLogRecord& record);
Json documentPrintLogToJson(const DocumentPrintLogRecord& record);
Json partyToJson(const DocumentPartyRef& record);
Json linkedRefToJson(const DocumentLinkedRef& record);

// The compact text stored in a payload column.
std::string documentJsonText(const Json& json);

}  // namespace nelvo
