#pragma once

#include "core/json/json.h"
#include "core/state/async_value.h"
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "features/products/presentation/product_editor/product_editor_state.h"
#include "features/products/presentation/product_editor_page_args.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class AppLocalizations;
class ProviderContainer;

// What the product editor page shows and where it saves: the product (handed over, or followed by
// id in the device's catalogue), the store's categories and tax profiles unless handed over, the
// store it is for, and the save that keeps a catalogue product following the catalogue. After a
// save or an import the product lists are read again.
class ProductEditorPageController final : public QObject {
    Q_OBJECT
public:
    enum class View { loading, editor, failure };

    // Without a container nothing is read and a new product is edited.
    ProductEditorPageController(ProviderContainer* container, ProductEditorPageArgs args,
                                QObject* parent = nullptr);

    // Starts following the providers the arguments leave open; `changed` fires with each answer.
    void watch();

    // An id of blanks is a new product.
    bool editMode() const { return !productId_.empty(); }
    std::optional<PosProduct> knownProduct() const;
    // The store given, else the product's, else the active one.
    std::string storeId() const;
    std::vector<PosCategory> categories() const;
    std::vector<PosTaxProfile> taxProfiles() const;
    View view() const;
    // Why the failure view shows: no such product, or the read's failure as the application words it.
    QString failureMessage(const AppLocalizations& texts) const;

    // What the editor opens with, once the product is known.
    product_editor::ProductEditorInputs editorInputs(int moneyDecimals) const;
    // The application's ports for the editor, its save keeping the opened product's inheritance.
    ProductEditorSheetHooks editorHooks() const;
    // After a save (`searchIndex` too) or an import: the product lists are read again when shown.
    static void invalidateCatalogue(ProviderContainer* container, bool searchIndex);

signals:
    void changed();

private:
    ProviderContainer* container_;
    ProductEditorPageArgs args_;
    std::string productId_;
    std::optional<AsyncValue<std::optional<PosProduct>>> loaded_;
    std::vector<PosCategory> categories_;
    std::vector<PosTaxProfile> taxProfiles_;
    bool watching_ = false;
};

}  // namespace nelvo
