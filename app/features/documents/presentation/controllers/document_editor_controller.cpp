/*
 * Gathers what the document editor needs and passes its saves on to the documents actions. A load
 * first refreshes from the service, then reads products, customers and branches one after another,
 * and it asks between steps whether the editor still wants them. Failures during a load are
 * recorded in the returned data instead of being thrown, whereas a failed save reaches the caller.
 * The controller keeps no data of its own: everything comes from the provider container, which
 * must outlive it.
 */
#include "features/documents/presentation/controllers/document_editor_controller.h"

#include "core/logging/nelvo_logger.h"
#include "features/customers/customers.h"
#include "features/documents/presentation/controllers/documents_actions.h"
#include "features/documents/presentation/controllers/documents_view_providers.h"
#include "features/operations/operations.h"
#include "features/products/products.h"
#include "features/sale/sale.h"

namespace nelvo {
namespace {

const NelvoLogger& logger() {
    static const NelvoLogger log("DocumentEditor");
    return log;
}

}  // namespace

// With a resolved tax profile its id, rate and inclusive flag are used together; without one only
// the product's own profile id remains, with no rate and not inclusive. Barcodes "111" and "222"
// without a primary give "111", and no barcode at all gives none. The values are listed in the
// order of the struct's fields, so a change there must be repeated here.
DocumentEditorProduct documentEditorProduct(const PosProduct& product,
                                            const std::vector<PosTaxProfile>& taxProfiles) {
    const std::optional<PosTaxProfile> tax = resolveEffectiveTaxProfile(product, taxProfiles);
    return {product.id,
            product.name,
            product.priceMinor,
            tax ? std::optional<std::string>(tax->id) : product.taxProfileId,
            product.saleUnitCode ? product.saleUnitCode : product.baseUnitCode,
            product.sku,
            product.primaryBarcode     ? product.primaryBarcode
            : product.barcodes.empty() ? std::nullopt
                                       : std::optional<std::string>(product.barcodes.front()),
            tax ? std::optional<double>(tax->rate) : std::nullopt,
            tax && tax->isInclusive};
}

// `wanted` is taken by value so that it survives the suspensions, and it is asked again after the
// awaits because the editor may close during any of them.
QCoro::Task<DocumentEditorReferenceData> DocumentEditorController::loadReferenceData(
    std::function<bool()> wanted) const {
    ProviderContainer& container = container_;
    DocumentEditorReferenceData data;
    // The three refreshes share one try: if the customers fail, the products and branches are not
    // refreshed either. The reads below still run, on what the device holds.
    try {
        const auto actions = container.read(posDataActionsProvider);
        auto customers = actions->refreshCustomers();
        co_await std::move(customers);
        auto products = actions->refreshProducts();
        co_await std::move(products);
        auto branches = container.read(operationsActionsProvider)->refreshBranches();
        co_await std::move(branches);
    } catch (...) {
        data.refreshError = std::current_exception();
    }
    if (!wanted()) {
        co_return data;
    }
    // Call it only from inside a catch block, since elsewhere `current_exception` is null. The
    // first error is kept: if products and branches both fail, the products' error is the one
    // reported.
    const auto failed = [&data] {
        if (!data.listError) {
            data.listError = std::current_exception();
        }
    };
    const std::optional<std::string> storeId = container.read(activeStoreIdProvider);
    try {
        // The whole store catalogue, whatever the sale screen's search and category filters.
        std::vector<PosProduct> read;
        // Without an active store nothing is read, and the products end up as an empty list, which
        // differs from none, the sign of a failed read.
        if (storeId && !storeId->empty()) {
            auto reading = container.read(posRepositoryProvider)->products(false, *storeId);
            read = co_await std::move(reading);
        }
        if (!wanted()) {
            co_return data;
        }
        // A product's tax is the profile the sale would charge; without the store's profiles
        // (offline) the one the product carries.
        std::vector<PosTaxProfile> taxProfiles;
        // This inner try keeps a tax failure from reaching the outer one, where it would cost the
        // whole product list.
        try {
            auto profiles = container.future(taxProfilesProvider);
            taxProfiles = co_await std::move(profiles);
        } catch (...) {
            // Offline the store's profiles may be out of reach; the products keep their own.
            logger().warning("document_editor.tax_profiles_unread", nullptr,
                             errorText(std::current_exception()));
            taxProfiles.clear();
        }
        if (!wanted()) {
            co_return data;
        }
        std::vector<DocumentEditorProduct> products;
        products.reserve(read.size());
        for (const PosProduct& product : read) {
            products.push_back(documentEditorProduct(product, taxProfiles));
        }
        // Assigned only once the list is complete, so a failure on the way leaves none and not a
        // partial list.
        data.products = std::move(products);
    } catch (...) {
        // A failure that arrives after the editor has closed is not recorded.
        if (!wanted()) {
            co_return data;
        }
        failed();
    }
    // Customers and branches each have their own try, so one unreadable list does not stop the
    // next from loading.
    try {
        auto directory = container.future(customerDirectoryProvider);
        const std::shared_ptr<const CustomerDirectory> entries = co_await std::move(directory);
        if (!wanted()) {
            co_return data;
        }
        std::vector<DocumentEditorCustomer> customers;
        // A null directory gives an empty list, not an error.
        for (std::size_t i = 0; entries && i < entries->size(); ++i) {
            const CustomerDirectoryEntry& entry = entries->at(std::uint32_t(i));
            customers.push_back({entry.id, entry.customerCode, entry.name, entry.phone, entry.email});
        }
        data.customers = std::move(customers);
    } catch (...) {
        if (!wanted()) {
            co_return data;
        }
        failed();
    }
    try {
        auto options = container.future(branchOptionsProvider);
        const std::vector<BranchOption> read = co_await std::move(options);
        if (!wanted()) {
            co_return data;
        }
        std::vector<std::pair<std::string, std::string>> branches;
        for (const BranchOption& option : read) {
            branches.emplace_back(option.id, option.name);
        }
        data.branches = std::move(branches);
    } catch (...) {
        if (!wanted()) {
            co_return data;
        }
        failed();
    }
    co_return data;
}

QCoro::Task<DocumentEditorCustomer> DocumentEditorController::withContacts(
    DocumentEditorCustomer customer) const {
    // The directory holds no contacts: the customer's own record gives them.
    try {
        auto reading = container_.read(posRepositoryProvider)->customer(customer.id);
        const std::optional<PosCustomer> stored = co_await std::move(reading);
        // Without a stored record the customer goes back just as it came in.
        if (stored) {
            customer.billing = stored->billingContact();
            customer.shipping = stored->shippingContact();
            customer.deliveryAddress = stored->effectiveDeliveryAddress();
        }
    } catch (const std::exception& error) {
        // Filled from the directory entry alone.
        logger().warning("document_editor.customer_unread", nullptr, errorText(error));
    }
    co_return customer;
}

QCoro::Task<CommercialDocumentRecord> DocumentEditorController::save(
    Json payload, std::optional<std::string> documentId) const {
    // The local shared pointer keeps the actions object alive while the save is awaited.
    const std::shared_ptr<DocumentsActions> actions = container_.read(documentsActionsProvider);
    // A present id selects the update, even an empty one. Nothing is caught here, so a refusal by
    // the service reaches the editor as an exception.
    auto saving = documentId ? actions->updateDocument(*documentId, std::move(payload))
                             : actions->createDocument(std::move(payload));
    co_return co_await std::move(saving);
}

std::optional<std::string> DocumentEditorController::activeStoreId() const {
    return container_.read(activeStoreIdProvider);
}

}  // namespace nelvo
