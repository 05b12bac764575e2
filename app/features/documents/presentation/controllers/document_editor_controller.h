#pragma once

#include "core/json/json.h"
#include "features/documents/domain/models/commercial_document_record.h"
#include "features/documents/domain/services/document_editor_payload.h"
#include "features/products/products.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nelvo {

class ProviderContainer;

// A product as the editor offers it: the tax the sale would charge (the store's profile for it,
// else the one it carries), its sale unit else its base unit, its primary barcode else its first.
DocumentEditorProduct documentEditorProduct(const PosProduct& product,
                                            const std::vector<PosTaxProfile>& taxProfiles);

// The editor's lists as one load read them; a list that could not be read is none.
struct DocumentEditorReferenceData {
    // The refresh from the service failed; the lists are the stored ones.
    std::exception_ptr refreshError;
    // The first list that could not be read.
    std::exception_ptr listError;
    std::optional<std::vector<DocumentEditorProduct>> products;
    std::optional<std::vector<DocumentEditorCustomer>> customers;
    std::optional<std::vector<std::pair<std::string, std::string>>> branches;  // (id, name)
};

// What the document editor reads and writes: the customers, products and branches refreshed from
// the service and read from the device, a customer's contacts, and the save through the documents
// actions.
class DocumentEditorController {
public:
    explicit DocumentEditorController(ProviderContainer& container) : container_(container) {}

    // Refreshes, then reads the store's whole catalogue, the customer directory and the branches.
    // Stops between reads once `wanted` turns false (the editor closed); the lists then read none.
    QCoro::Task<DocumentEditorReferenceData> loadReferenceData(std::function<bool()> wanted) const;
    // `customer` with the contacts of its stored record; as it is when there is none.
    QCoro::Task<DocumentEditorCustomer> withContacts(DocumentEditorCustomer customer) const;
    // Creates the document, or updates `documentId` (an edited one, or a new one the service refused
    // and the device kept).
    QCoro::Task<CommercialDocumentRecord> save(Json payload, std::optional<std::string> documentId) const;
    std::optional<std::string> activeStoreId() const;

private:
    ProviderContainer& container_;
};

}  // namespace nelvo
