#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/documents/domain/models/commercial_document_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// A catalogue product as the editor offers it.
struct DocumentEditorProduct {
    std::string id{};
    std::string name{};
    std::int64_t priceMinor = 0;
    std::optional<std::string> taxProfileId{};
    std::optional<std::string> unitCode{};  // the sale unit, else the base unit
    std::optional<std::string> sku{};
    std::optional<std::string> barcode{};  // its primary barcode, else its first
    std::optional<double> taxRate{};       // the rate of its tax profile
    bool taxInclusive = false;             // its prices already hold that tax
};

// A directory customer as the editor offers it; once chosen, with its billing and shipping
// contacts (maps of "name", "phone", "email", "address") and its delivery address.
struct DocumentEditorCustomer {
    std::string id{};
    std::string code{};
    std::string name{};
    std::optional<std::string> phone{};
    std::optional<std::string> email{};
    std::optional<Json> billing{};
    std::optional<Json> shipping{};
    std::optional<std::string> deliveryAddress{};
};

// One editable line: the texts as typed and, for a line of an edited document, what the editor
// does not show but must send back unchanged (id, variant, SKU, barcode, discount, tax rate and
// whether the price includes it, note, the product id and unit when the product is not in the local
// catalogue).
struct DocumentEditorLine {
    std::optional<std::string> productId{};
    std::string description{};
    std::string quantity{"1"};
    std::string unitPrice{"0"};
    Json kept = Json::object();
};

struct DocumentEditorParty {
    std::string name{};
    std::string phone{};
    std::string email{};
    std::string address{};
};

struct DocumentEditorForm {
    bool isNew = true;
    std::string storeId{};
    std::optional<std::string> branchId{};
    std::optional<std::string> customerId{};
    std::string documentType{"invoice"};
    std::string title{};
    std::string reference{};
    std::string notes{};
    std::string terms{};
    DocumentEditorParty billing{};
    DocumentEditorParty shipping{};  // its address is the delivery address
    std::string driver{};
    std::string dueDate{};
    std::string validityDate{};
    std::vector<DocumentEditorLine> lines{};
};

// "YYYY-MM-DD" of the date in its own zone.
std::string formatDocumentEditorDate(const DateTime& date);

// The line after a product was chosen on it (none: the empty entry). Whatever the previous
// product brought (its id, tax profile, unit, variant, SKU, barcode, tax, discount) goes; the new
// product brings its own, with its name, catalogue price and the tax its profile gives (rate, and
// "tax_inclusive" in the line's metadata when its prices hold the tax). The line's id and note stay.
void applyDocumentEditorProduct(DocumentEditorLine& line, const DocumentEditorProduct* product);
// A line as the payload sends it; none when it is left out (no product and no description, or a
// quantity that is not a number above 0).
std::optional<Json> documentEditorLineEntry(const DocumentEditorLine& line,
                                            const std::vector<DocumentEditorProduct>& products);
// The payload of a save; none when no line survives.
std::optional<Json> buildDocumentEditorPayload(const DocumentEditorForm& form,
                                               const std::vector<DocumentEditorProduct>& products,
                                               const std::optional<DocumentEditorCustomer>& customer);

// The form of an existing document (or of a new one when none), with its dates defaulting to
// `now` plus 7 days and the active branch.
DocumentEditorForm documentEditorFormFor(const std::optional<CommercialDocumentRecord>& document,
                                         const std::optional<std::string>& activeBranchId,
                                         const DateTime& now);
// Both parties from a chosen customer: the billing card from its billing contact, the shipping
// card from its shipping contact, the delivery address from the shipping contact's address, else
// the customer's delivery address. Without contacts (the customer could not be read) its own name,
// phone and e-mail. Every field is overwritten, also with empty text.
void applyDocumentEditorCustomer(DocumentEditorForm& form, const DocumentEditorCustomer& customer);

}  // namespace nelvo
