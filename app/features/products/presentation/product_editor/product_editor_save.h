#pragma once

#include "core/json/json.h"
#include "features/products/domain/pos_product.h"
#include "features/products/presentation/product_editor/product_editor_state.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nelvo::product_editor {

// What a save reaches outside the form.
struct ProductEditorSavePorts {
    // Sends the payload (POST without an id, PUT with one); none ends the save quietly.
    std::function<QCoro::Task<std::optional<PosProduct>>(Json payload, std::optional<std::string> productId)>
        save;
    // Uploads one picked image and gives its URL.
    std::function<QCoro::Task<std::string>(QByteArray bytes, QString fileName, std::string productId,
                                           std::string kind)>
        uploadMedia;
    std::function<QCoro::Task<PosProduct>(std::string productId)> refreshProduct;
    // The product's own provider and the product lists read again.
    std::function<void(const std::string& productId)> invalidateProducts;
    // Open cart lines take the saved names, units and prices.
    std::function<QCoro::Task<void>()> synchronizeCart;
    // A product just created has stock rows only on the service: they are fetched, so the stock
    // lists show it at once. Never fails; when it is not set, nothing is fetched.
    std::function<QCoro::Task<void>()> pullNewStock;
};

// What a save asks of the form that runs it.
struct ProductEditorSaveView {
    // Runs the field checks and shows their messages; false stops the save.
    std::function<bool()> validateForm;
    std::function<void(const QString& message)> showError;
    std::function<void(const QString& message)> showSuccess;
    // Failures without field messages (session, permission, network, ...).
    std::function<void(std::exception_ptr)> handleError;
    // False once the form is gone: what needs it is skipped.
    std::function<bool()> shown;
    // After a successful save, with the product the service answered: close, or hand over.
    std::function<QCoro::Task<void>(PosProduct saved)> finish;
};

struct ProductEditorSaveTexts {
    QString selectUnitsFirst;
    QString savedSuccessfully;
    QString checkYourInput;
};

// Checks the form, sends the product, uploads the picked images, refreshes the product and the
// open cart, and reports the outcome. Does nothing while another save of the same form runs.
QCoro::Task<void> runProductEditorSave(std::shared_ptr<ProductEditorState> state,
                                       ProductEditorSavePorts ports, ProductEditorSaveView view,
                                       ProductEditorSaveTexts texts);

}  // namespace nelvo::product_editor
