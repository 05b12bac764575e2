/*
 * Builds the small references a document carries to parties and to other documents, each read key
 * by key from its own JSON object into a fresh record.
 */
#include "features/documents/domain/models/document_refs.h"

#include "core/json/json_api_read.h"

namespace nelvo {

DocumentPartyRef DocumentPartyRef::fromApi(const Json& json) {
    DocumentPartyRef record;
    record.id = json_api::text(json, "id");
    record.name = json_api::text(json, "name");
    record.code = json_api::optionalText(json, "code");
    // The fallback runs only when "code" gave no value, so an object with both keys keeps "code"
    // and its "customer_code" is not read.
    if (!record.code) {
        record.code = json_api::optionalText(json, "customer_code");
    }
    record.displayName = json_api::optionalText(json, "display_name");
    record.phone = json_api::optionalText(json, "phone");
    record.email = json_api::optionalText(json, "email");
    return record;
}

DocumentLinkedRef DocumentLinkedRef::fromApi(const Json& json) {
    DocumentLinkedRef record;
    record.id = json_api::text(json, "id");
    record.documentNumber = json_api::text(json, "document_number");
    record.documentType = json_api::text(json, "document_type");
    record.status = json_api::text(json, "status");
    return record;
}

}  // namespace nelvo
