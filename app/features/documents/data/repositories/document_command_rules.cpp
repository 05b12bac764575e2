#include "features/documents/data/repositories/document_command_rules.h"

#include "core/json/json_api_read.h"
#include "core/json/json_member.h"
#include "database/tables/document_command_outbox_entries.h"

namespace nelvo {

std::string documentCreateCommandType(std::string_view documentType) {
    if (documentType == "quotation") {
        return std::string(db::kCreateQuotationCommand);
    }
    if (documentType == "proforma_invoice") {
        return std::string(db::kCreateProformaCommand);
    }
    if (documentType == "invoice") {
        return std::string(db::kCreateInvoiceCommand);
    }
    if (documentType == "delivery_note") {
        return std::string(db::kCreateDeliveryNoteCommand);
    }
    return std::string(db::kCreateDocumentCommand);
}

std::string documentUpdateCommandType(std::string_view storedType) {
    return std::string(storedType == "quotation" ? db::kUpdateQuotationCommand : db::kUpdateDocumentCommand);
}

std::string documentTransitionCommandType(std::string_view action, std::string_view storedType) {
    if (action == "accept") {
        return std::string(storedType == "proforma_invoice" ? db::kConfirmProformaCommand
                                                            : db::kAcceptQuotationCommand);
    }
    if (action == "confirm") {
        return std::string(db::kPostInvoiceCommand);
    }
    if (action == "deliver") {
        return std::string(db::kDispatchDeliveryCommand);
    }
    if (action == "partial_deliver") {
        return std::string(db::kPartialDispatchDeliveryCommand);
    }
    return std::string(db::kTransitionDocumentCommand);
}

std::string documentConvertCommandType(std::string_view targetType) {
    return std::string(targetType == "invoice" ? db::kConvertToInvoiceCommand : db::kConvertDocumentCommand);
}

Json withoutLocalOnlyKeys(Json payload) {
    if (payload.is_object()) {
        payload.erase("_local_number_prefix");
    }
    return payload;
}

FieldErrors documentAckValidationErrors(const Json& response) {
    FieldErrors errors;
    const Json* member = findJsonMember(json_api::objectOrEmpty(response), "errors");
    if (member == nullptr || !member->is_object()) {
        return errors;
    }
    for (const auto& [key, value] : member->items()) {
        if (!value.is_array()) {
            continue;
        }
        QStringList messages;
        for (const std::string& text : json_api::textList(value)) {
            messages.push_back(QString::fromStdString(text));
        }
        errors.emplace_back(QString::fromStdString(key), std::move(messages));
    }
    return errors;
}

std::string documentAckMessage(const Json& response) {
    if (auto message = json_api::trimmedText(json_api::objectOrEmpty(response), "message")) {
        return *message;
    }
    for (const auto& [field, messages] : documentAckValidationErrors(response)) {
        if (!messages.isEmpty()) {
            return messages.front().toStdString();
        }
    }
    return "Document sync failed.";
}

}  // namespace nelvo
