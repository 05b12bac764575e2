/*
 * Loads the catalogue list, tracks the selected product and its override form, and runs the
 * import, all through the functions in CatalogImportPorts. A list load goes through
 * startProductsLoad(), then applyList() and endList(); a tap goes through selectProduct(); both
 * end in seed(), which fills the form from the new selection. Two counters order the answers:
 * listNumber_ for lists and selectionNumber_ for selections, and a list load raises both. State is
 * changed first and changed() emitted afterwards, so listeners read a finished state.
 */
#include "features/catalog/presentation/catalog_import_controller.h"

#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "design_system/controls/text_controller.h"
#include "features/products/products.h"
#include "features/sale/sale.h"

namespace nelvo {
namespace {

// categories is nullopt when the load did not ask for them, which leaves the present tree alone.
// An empty vector is a real answer and replaces it.
struct ListAnswer {
    std::optional<std::vector<CatalogCategorySummary>> categories;
    std::vector<CatalogProductSnapshot> products;
};

// The two requests run one after the other: the categories first, so a failure of either fails
// the whole load and neither list is half replaced.
QCoro::Task<ListAnswer> fetchList(CatalogImportPorts ports, bool withCategories,
                                  CatalogProductFilter filter) {
    // ports and filter are parameters by value, so the coroutine keeps its own copies across each
    // co_await. References could dangle once the caller's statement has ended.
    ListAnswer answer;
    if (withCategories) {
        QCoro::Task<std::vector<CatalogCategorySummary>> fetching = ports.categories();
        answer.categories = co_await std::move(fetching);
    }
    QCoro::Task<std::vector<CatalogProductSnapshot>> listing = ports.products(std::move(filter));
    answer.products = co_await std::move(listing);
    co_return answer;
}

// An absent text and one that trimOrNull() rejects both come out as an empty QString, which is
// what the constructor tests for.
QString initialText(const std::optional<std::string>& text) {
    const std::optional<std::string> trimmed = product_editor::trimOrNull(text.value_or(""));
    return trimmed ? QString::fromStdString(*trimmed) : QString();
}

}  // namespace

// Each function captures the container pointer, so the container has to outlive the ports and
// their copies. The repository is read from the provider at each call and not kept.
CatalogImportPorts catalogImportPorts(ProviderContainer* container) {
    CatalogImportPorts ports;
    ports.categories = [container] { return container->read(posRepositoryProvider)->catalogCategories(); };
    ports.products = [container](CatalogProductFilter filter) {
        return container->read(posRepositoryProvider)->catalogProducts(std::move(filter));
    };
    ports.product = [container](std::string id) {
        return container->read(posRepositoryProvider)->catalogProduct(std::move(id));
    };
    ports.importProduct = [container](CatalogImportDraft draft, std::string id, std::string storeId) {
        return container->read(posRepositoryProvider)
            ->importCatalogProduct(std::move(draft), std::move(id), std::move(storeId));
    };
    // Invalidating both providers discards their present values, so the product and category lists
    // are read again with the imported product.
    ports.imported = [container] {
        container->invalidate(productCatalogProvider);
        container->invalidate(productCategoriesProvider);
    };
    return ports;
}

CatalogImportController::CatalogImportController(CatalogImportPorts ports, Options options, QObject* parent)
    : QObject(parent),
      ports_(std::move(ports)),
      options_(std::move(options)),
      query_(new TextController({}, this)),
      barcode_(new TextController({}, this)),
      nameOverride_(new TextController({}, this)),
      skuOverride_(new TextController({}, this)),
      localReferenceCode_(new TextController({}, this)),
      priceOverride_(new TextController({}, this)),
      compareAtPriceOverride_(new TextController({}, this)),
      costOverride_(new TextController({}, this)),
      stockThresholdLow_(new TextController(QStringLiteral("0"), this)),
      stockThresholdHigh_(new TextController({}, this)),
      additionalBarcodes_(new TextController({}, this)),
      localNotes_(new TextController({}, this)) {
    // The barcode takes precedence: with the barcode "123" and the search "tea" the query stays
    // empty, so the two do not narrow the same load. options_ is read here because options has
    // already been moved from.
    const QString barcode = initialText(options_.initialBarcode);
    barcode_->setText(barcode);
    if (barcode.isEmpty()) {
        query_->setText(initialText(options_.initialSearch));
    }
}

CatalogImportController::~CatalogImportController() = default;

// A running selection blocks the import because selected_ still holds the previous product until
// the fetch answers; importing then would send a product other than the one tapped.
bool CatalogImportController::canImport() const {
    return selected_.has_value() && !importing_ && !selectionRunning_ && !options_.storeId.empty();
}

// Emitting changed() makes the dropdown show the normalized value that was stored. No load starts
// here.
void CatalogImportController::setCategoryFilter(std::optional<std::string> id) {
    categoryFilter_ = product_editor::normalizedId(id);
    emit changed();
}

void CatalogImportController::setStatusFilter(std::optional<std::string> status) {
    statusFilter_ = product_editor::normalizedId(status);
    emit changed();
}

void CatalogImportController::setTaxProfileId(std::optional<std::string> id) {
    taxProfileId_ = product_editor::normalizedId(id);
    emit changed();
}

void CatalogImportController::setActive(bool active) {
    active_ = active;
    emit changed();
}

void CatalogImportController::setSellable(bool sellable) {
    sellable_ = sellable;
    emit changed();
}

// The counterpart of seed(): a field added to the form has to be added in both, or it is either
// not sent or keeps the value of the previous product. The texts are passed on as typed.
catalog_import::ImportForm CatalogImportController::form() const {
    catalog_import::ImportForm form;
    form.nameOverride = nameOverride_->text().toStdString();
    form.skuOverride = skuOverride_->text().toStdString();
    form.localReferenceCode = localReferenceCode_->text().toStdString();
    form.priceOverride = priceOverride_->text().toStdString();
    form.compareAtPriceOverride = compareAtPriceOverride_->text().toStdString();
    form.costOverride = costOverride_->text().toStdString();
    form.stockThresholdLow = stockThresholdLow_->text().toStdString();
    form.stockThresholdHigh = stockThresholdHigh_->text().toStdString();
    form.additionalBarcodes = additionalBarcodes_->text().toStdString();
    form.localNotes = localNotes_->text().toStdString();
    form.taxProfileId = taxProfileId_;
    form.active = active_;
    form.sellable = sellable_;
    return form;
}

// The category and status filters are left out of this load even when they are set; they stay
// stored for the next applyFilters().
void CatalogImportController::load() {
    CatalogProductFilter filter;
    if (options_.fullLoadKeepsSearch) {
        filter.query = query_->text().toStdString();
        filter.barcode = barcode_->text().toStdString();
    }
    startProductsLoad(true, std::move(filter));
}

// Passes false for the categories, so the tree and the dropdown built from it survive a filtered
// load.
void CatalogImportController::applyFilters() {
    CatalogProductFilter filter;
    filter.query = query_->text().toStdString();
    filter.barcode = barcode_->text().toStdString();
    filter.categoryId = categoryFilter_;
    filter.status = statusFilter_;
    startProductsLoad(false, std::move(filter));
}

void CatalogImportController::startProductsLoad(bool withCategories, CatalogProductFilter filter) {
    const std::uint64_t listNumber = ++listNumber_;
    // A list load chooses the selection anew, so a tap still being fetched is superseded.
    const std::uint64_t selectionNumber = ++selectionNumber_;
    selectionRunning_.reset();
    loading_ = true;
    // The old error is cleared at the start, but products_ and selected_ stay until an answer is
    // applied.
    loadError_ = nullptr;
    emit changed();
    startGuarded<ListAnswer>(
        this, fetchList(ports_, withCategories, std::move(filter)),
        [this, listNumber, selectionNumber](ListAnswer answer) {
            // applyList() emits no changed() itself; endList() does so once, after the new list,
            // the selection and the end of loading are all in place.
            applyList(listNumber, selectionNumber, std::move(answer.categories), std::move(answer.products));
            endList(listNumber, nullptr);
        },
        [this, listNumber](std::exception_ptr error) { endList(listNumber, std::move(error)); },
        "catalogue import list");
}

void CatalogImportController::applyList(std::uint64_t listNumber, std::uint64_t selectionNumber,
                                        std::optional<std::vector<CatalogCategorySummary>> categories,
                                        std::vector<CatalogProductSnapshot> products) {
    if (listNumber != listNumber_) {
        return;
    }
    if (categories) {
        categories_ = std::move(*categories);
        flatCategories_ = catalog_import::flattenCategories(categories_);
    }
    products_ = std::move(products);
    // The list and the selection are checked separately. Say a load took list 1 and selection 1,
    // and a tap then raised selectionNumber_ to 2: the answer still replaces products_, but the
    // choice is left to the tap.
    if (selectionNumber != selectionNumber_) {
        return;
    }
    // An empty list clears the selection, which makes canImport() false. The form is not seeded
    // then and keeps its texts.
    selected_ = products_.empty() ? std::nullopt : std::optional<CatalogProductSnapshot>(products_.front());
    if (selected_) {
        seed(*selected_);
    }
}

// A superseded load must not touch loading_, or the progress would end while the newer load is
// still running. On failure the previous products and selection remain beside the stored error.
void CatalogImportController::endList(std::uint64_t listNumber, std::exception_ptr error) {
    if (listNumber != listNumber_) {
        return;
    }
    if (error) {
        loadError_ = std::move(error);
    }
    loading_ = false;
    emit changed();
}

// Taking a new number supersedes an earlier tap as well as the selection of a list load still on
// its way. The present selection stays until the product arrives.
void CatalogImportController::selectProduct(const std::string& catalogProductId) {
    const std::uint64_t number = ++selectionNumber_;
    selectionRunning_ = number;
    emit changed();
    startGuarded<CatalogProductSnapshot>(
        this, ports_.product(catalogProductId),
        [this, number](CatalogProductSnapshot product) {
            if (number != selectionNumber_) {
                return;
            }
            selectionRunning_.reset();
            selected_ = std::move(product);
            seed(*selected_);
            emit changed();
        },
        [this, number](std::exception_ptr error) {
            // The state is reset just for the newest request, since a newer tap may still be
            // running, but the failure is reported in either case.
            if (number == selectionNumber_) {
                selectionRunning_.reset();
                emit changed();
            }
            emit selectionFailed(std::move(error));
        },
        "catalogue import selection");
}

// Overwrites whatever was typed for the previous product, including the tax profile and both
// flags. It emits no changed(), so its callers have to do that afterwards.
void CatalogImportController::seed(const CatalogProductSnapshot& product) {
    const catalog_import::ImportForm form = catalog_import::seedOverrides(product);
    nameOverride_->setText(QString::fromStdString(form.nameOverride));
    skuOverride_->setText(QString::fromStdString(form.skuOverride));
    localReferenceCode_->setText(QString::fromStdString(form.localReferenceCode));
    priceOverride_->setText(QString::fromStdString(form.priceOverride));
    compareAtPriceOverride_->setText(QString::fromStdString(form.compareAtPriceOverride));
    costOverride_->setText(QString::fromStdString(form.costOverride));
    stockThresholdLow_->setText(QString::fromStdString(form.stockThresholdLow));
    stockThresholdHigh_->setText(QString::fromStdString(form.stockThresholdHigh));
    additionalBarcodes_->setText(QString::fromStdString(form.additionalBarcodes));
    localNotes_->setText(QString::fromStdString(form.localNotes));
    taxProfileId_ = form.taxProfileId;
    active_ = form.active;
    sellable_ = form.sellable;
}

void CatalogImportController::importSelected() {
    // Besides blocking a second import during a running one, this check guarantees that selected_
    // holds a value for the dereferences below.
    if (!canImport()) {
        return;
    }
    importing_ = true;
    emit changed();
    // The draft is built before the request starts, so edits made while the import runs do not
    // reach it.
    CatalogImportDraft draft = catalog_import::buildDraft(form(), *selected_);
    startGuarded<PosProduct>(
        this, ports_.importProduct(std::move(draft), selected_->id, options_.storeId),
        [this](PosProduct) {
            // imported is the one port that may be left empty; calling one of the others while
            // unset would throw std::bad_function_call.
            if (ports_.imported) {
                ports_.imported();
            }
            // importing_ is reset before the signals, so a listener of importSucceeded() finds the
            // controller idle and the lists already invalidated.
            importing_ = false;
            emit changed();
            emit importSucceeded();
        },
        [this](std::exception_ptr error) {
            // The selection and the form are left as they were, so the same import can be started
            // again.
            importing_ = false;
            emit changed();
            emit importFailed(std::move(error));
        },
        "catalogue import");
}

}  // namespace nelvo
