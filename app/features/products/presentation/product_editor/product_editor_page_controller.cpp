/*
 * Gathers what the product editor needs and decides whether it can open yet. Values handed over in
 * the arguments win; watch() subscribes to providers for the rest, and each answer is stored
 * before `changed` is emitted, so a listener that asks again sees the new state. The getters
 * compute from those stored answers on each call, and view() tells the page which of its three
 * faces to show. Once the product is known, editorInputs() and editorHooks() give the editor its
 * data and its save.
 */
#include "features/products/presentation/product_editor/product_editor_page_controller.h"

#include "core/errors/nelvo_exception_handler.h"
#include "core/root/app_navigation.h"
#include "core/state/state.h"
#include "features/products/domain/product_editor_text.h"
#include "features/products/domain/product_override_map.h"
#include "features/products/presentation/product_editor/product_editor_sheet_hooks.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"

namespace nelvo {

ProductEditorPageController::ProductEditorPageController(ProviderContainer* container,
                                                         ProductEditorPageArgs args, QObject* parent)
    : QObject(parent), container_(container), args_(std::move(args)) {
    // A product handed over decides the id, even when a separate id came along. The code reads
    // args_ because the parameter has been moved from by now.
    const std::optional<std::string> id =
        args_.product ? std::optional<std::string>(args_.product->id) : args_.productId;
    productId_ = product_editor::trimOrNull(id.value_or("")).value_or("");
}

void ProductEditorPageController::watch() {
    if (!container_ || watching_) {
        return;
    }
    // Set before the first listen, so a second call cannot subscribe twice and emit `changed`
    // twice for one answer.
    watching_ = true;
    if (!args_.product && editMode()) {
        container_->listen(
            productByIdProvider(productId_), this,
            [this](const AsyncValue<std::optional<PosProduct>>& value) {
                // The one place loaded_ is set: until watch() has run, a product known only by its
                // id stays in the loading view.
                loaded_ = value;
                emit changed();
            },
            true);
    }
    if (args_.categories.empty()) {
        container_->listen(
            productCategoriesProvider, this,
            [this](const AsyncValue<std::vector<PosCategory>>& value) {
                // An answer without a value empties the list instead of keeping the one from an
                // earlier answer.
                categories_ = value.valueOrNull() ? *value.valueOrNull() : std::vector<PosCategory>{};
                emit changed();
            },
            true);
    }
    if (args_.taxProfiles.empty()) {
        container_->listen(
            taxProfilesProvider, this,
            [this](const AsyncValue<std::vector<PosTaxProfile>>& value) {
                taxProfiles_ = value.valueOrNull() ? *value.valueOrNull() : std::vector<PosTaxProfile>{};
                emit changed();
            },
            true);
    }
}

std::optional<PosProduct> ProductEditorPageController::knownProduct() const {
    if (args_.product) {
        return args_.product;
    }
    if (editMode() && loaded_ && loaded_->valueOrNull()) {
        // The value is itself optional: an answer may arrive and hold no product. Callers get the
        // same nullopt as before any answer, so view() also looks at loaded_ to tell the two
        // apart.
        return *loaded_->valueOrNull();
    }
    return std::nullopt;
}

std::string ProductEditorPageController::storeId() const {
    if (!args_.storeId.empty()) {
        return args_.storeId;
    }
    if (const std::optional<PosProduct> product = knownProduct(); product && !product->storeId.empty()) {
        return product->storeId;
    }
    if (container_) {
        return container_->read(activeStoreIdProvider).value_or("");
    }
    return {};
}

std::vector<PosCategory> ProductEditorPageController::categories() const {
    return args_.categories.empty() ? categories_ : args_.categories;
}

std::vector<PosTaxProfile> ProductEditorPageController::taxProfiles() const {
    return args_.taxProfiles.empty() ? taxProfiles_ : args_.taxProfiles;
}

ProductEditorPageController::View ProductEditorPageController::view() const {
    if (!editMode() || args_.product) {
        return View::editor;
    }
    const std::optional<PosProduct> product = knownProduct();
    // A product read before a later read failed is no product to edit over.
    const bool failed = loaded_ && loaded_->hasError();
    if (product && !failed) {
        return View::editor;
    }
    // No product yet and no final answer means wait. What falls through is a failed read or a
    // finished one that found nothing, for example an id that is no longer in the catalogue.
    if (!product && (!loaded_ || loaded_->isLoading())) {
        return View::loading;
    }
    return View::failure;
}

QString ProductEditorPageController::failureMessage(const AppLocalizations& texts) const {
    if (loaded_ && loaded_->hasError() && container_) {
        return container_->read(nelvoExceptionHandlerProvider)->messageFor(loaded_->error());
    }
    return texts.errorNotFound();
}

product_editor::ProductEditorInputs ProductEditorPageController::editorInputs(int moneyDecimals) const {
    product_editor::ProductEditorInputs inputs;
    inputs.storeId = storeId();
    inputs.categories = categories();
    inputs.taxProfiles = taxProfiles();
    inputs.product = knownProduct();
    inputs.moneyDecimals = moneyDecimals;
    return inputs;
}

ProductEditorSheetHooks ProductEditorPageController::editorHooks() const {
    if (!container_) {
        return {};
    }
    ProductEditorSheetHooks hooks = productEditorSheetHooks(container_);
    // A catalogue product saved from the page sends what the catalogue holds and what the store
    // overrides, so untouched fields keep following the catalogue.
    if (const std::optional<PosProduct> opened = knownProduct()) {
        // The capture copies the original save before the assignment replaces it, so the wrapper
        // calls that one and not itself. The product is copied too: inheritance is worked out
        // against what was known when the hooks were made, even if a later answer replaces
        // loaded_. Hooks taken before the product is known save without this step.
        hooks.ports.save = [save = hooks.ports.save, opened = *opened](Json payload,
                                                                       std::optional<std::string> productId) {
            return save(withCatalogueInheritance(opened, std::move(payload)), std::move(productId));
        };
    }
    return hooks;
}

void ProductEditorPageController::invalidateCatalogue(ProviderContainer* container, bool searchIndex) {
    if (!container || container->isDisposed()) {
        return;
    }
    container->invalidate(productCatalogProvider);
    container->invalidate(productCatalogIndexProvider);
    if (searchIndex) {
        container->invalidate(productSearchIndexProvider);
    }
    container->invalidate(productCategoriesProvider);
}

}  // namespace nelvo
