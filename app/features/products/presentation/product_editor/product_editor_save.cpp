/*
 * Runs one save of the product form as a coroutine, from the form checks to the closing message.
 * The payload goes out first, since the image uploads need the id the service answers with; then
 * the product is read again, cached lists are invalidated and the open cart is brought up to date.
 * The shared state carries the saving flag, the field errors and the picked images across the
 * waits. Everything that touches the form goes through the view, which can report at any wait that
 * the form is gone.
 */
#include "features/products/presentation/product_editor/product_editor_save.h"

#include "core/errors/nelvo_api_exception.h"
#include "features/products/presentation/product_editor/product_editor_payload.h"
#include "features/products/presentation/product_editor/product_editor_validation.h"
#include "features/products/presentation/product_editor/product_media_rules.h"

namespace nelvo::product_editor {
namespace {

// A slot to upload with its kind. The featured image lives inside the state, so keepAlive stays
// null for it; a gallery slot is shared, and keepAlive holds it even if the gallery drops it
// during a wait.
struct Upload {
    MediaSlot* slot;
    std::shared_ptr<MediaSlot> keepAlive;
    const char* kind;
};

// Works on its own list of slots, so a change to the gallery during a wait cannot break the loop.
QCoro::Task<PosProduct> uploadAndRefresh(std::shared_ptr<ProductEditorState> state,
                                         const ProductEditorSavePorts& ports, PosProduct saved) {
    std::vector<Upload> uploads{{&state->featuredImage, nullptr, "thumbnail"}};
    for (const auto& slot : state->galleryImages) {
        uploads.push_back({slot.get(), slot, "gallery"});
    }
    bool uploaded = false;
    for (const Upload& upload : uploads) {
        if (!upload.slot->pickedBytes) {
            continue;
        }
        // The extension is taken from the slot's url before the upload replaces that url. With
        // "png" the featured image is sent as "thumbnail.png".
        const QString fileName = QString::fromLatin1(upload.kind) + u'.' +
                                 QString::fromStdString(pickedImageExtension(upload.slot->url));
        QCoro::Task<std::string> sending = ports.uploadMedia(
            QByteArray::fromStdString(*upload.slot->pickedBytes), fileName, saved.id, upload.kind);
        std::string url = co_await std::move(sending);
        upload.slot->url = std::move(url);
        // Dropping the bytes marks the slot as done. If the second of three images fails, the next
        // save skips the first and sends the other two.
        upload.slot->pickedBytes.reset();
        uploaded = true;
    }
    // With no new image the product just saved is already current, so no second request is made.
    if (!uploaded) {
        co_return saved;
    }
    QCoro::Task<PosProduct> refreshing = ports.refreshProduct(saved.id);
    co_return co_await std::move(refreshing);
}

void rebuild(ProductEditorState& state) {
    if (state.onRebuild) {
        state.onRebuild();
    }
}

}  // namespace

QCoro::Task<void> runProductEditorSave(std::shared_ptr<ProductEditorState> state,
                                       ProductEditorSavePorts ports, ProductEditorSaveView view,
                                       ProductEditorSaveTexts texts) {
    // A second press while the first save runs would create the product twice.
    if (state->saving) {
        co_return;
    }
    // Must come before validateForm(), which fails while the state still holds a service message
    // for the name; a corrected form could otherwise not be sent again.
    state->clearFieldErrors();
    if (!view.validateForm()) {
        co_return;
    }
    if (!hasBaseAndSaleUnit(*state)) {
        view.showError(texts.selectUnitsFirst);
        co_return;
    }
    // Set before the first co_await, so a second press finds it.
    state->saving = true;
    rebuild(*state);

    std::exception_ptr failure;
    bool savedBeforeFailure = false;
    try {
        const Json payload = buildProductEditorPayload(*state);
        // Read before the save, because adoptSavedProduct() gives the state an id. An empty id
        // counts as none.
        const bool creating = !state->productId() || state->productId()->empty();
        QCoro::Task<std::optional<PosProduct>> sending = ports.save(payload, state->productId());
        std::optional<PosProduct> saved = co_await std::move(sending);
        if (saved) {
            // From here on the product exists on the service: whatever fails next, a later save
            // updates it instead of creating another.
            state->adoptSavedProduct(*saved);
            savedBeforeFailure = true;
            QCoro::Task<PosProduct> refreshing = uploadAndRefresh(state, ports, *saved);
            PosProduct refreshed = co_await std::move(refreshing);
            savedBeforeFailure = false;
            if (view.shown()) {
                state->replaceProductSnapshot(refreshed);
            }
            // This and the cart update run even when the form is gone, since other screens show
            // the product too.
            ports.invalidateProducts(refreshed.id);
            if (creating && ports.pullNewStock) {
                QCoro::Task<void> pulling = ports.pullNewStock();
                co_await std::move(pulling);
            }
            QCoro::Task<void> synchronizing = ports.synchronizeCart();
            co_await std::move(synchronizing);
            state->markSaved();
            if (view.shown()) {
                view.showSuccess(texts.savedSuccessfully);
                QCoro::Task<void> finishing = view.finish(*saved);
                co_await std::move(finishing);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }

    if (failure && view.shown()) {
        if (savedBeforeFailure) {
            // The product is stored; only what followed (an image) failed.
            view.showSuccess(texts.savedSuccessfully);
        }
        const std::optional<NelvoApiException> api = asNelvoApiException(failure);
        std::map<std::string, std::string> errors;
        if (api) {
            errors = validationErrorsByField(*api);
        }
        if (!errors.empty()) {
            state->setFieldErrors(std::move(errors));
            rebuild(*state);
            // Called for its effect, not its result: it puts the messages just stored in the state
            // on their fields.
            view.validateForm();
            view.showError(firstValidationMessage(*api).value_or(texts.checkYourInput));
        } else {
            view.handleError(failure);
        }
    }
    if (view.shown()) {
        state->saving = false;
        rebuild(*state);
    }
}

}  // namespace nelvo::product_editor
