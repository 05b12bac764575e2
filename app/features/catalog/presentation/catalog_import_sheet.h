#pragma once

#include "core/format/format_context.h"
#include "features/catalog/presentation/catalog_import_controller.h"
#include "features/products/products.h"

#include <QCoroTask>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QBoxLayout;
class QPushButton;
class QScrollArea;

namespace nelvo {

class CatalogImportBrowser;
class CatalogImportDetail;
class ProviderContainer;

struct CatalogImportSheetInputs {
    std::string storeId{};
    std::vector<PosTaxProfile> taxProfiles{};
    // A barcode puts itself in the barcode filter; a search text is used only without one.
    std::optional<std::string> initialBarcode{};
    std::optional<std::string> initialSearch{};
};

// The compact import screen in a modal sheet: browse, preview, set the overrides, import. It asks
// to close with true after a successful import.
class CatalogImportSheet final : public QWidget {
    Q_OBJECT

public:
    // Above this width the browser and the preview stand side by side, five parts to four.
    static constexpr int kSideBySideAbove = 1100;
    static constexpr int kStackedBrowserHeight = 560;
    static constexpr int kTwoColumnGridAbove = 720;

    CatalogImportSheet(CatalogImportPorts ports, CatalogImportSheetInputs inputs, FormatContext format,
                       QWidget* parent = nullptr);

    CatalogImportController* controller() const { return controller_; }
    bool sideBySide() const { return sideBySide_; }

signals:
    void closeRequested(bool imported);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    CatalogImportController* controller_;
    QPushButton* refresh_ = nullptr;
    QScrollArea* body_ = nullptr;
    QBoxLayout* panels_ = nullptr;
    CatalogImportBrowser* browser_ = nullptr;
    CatalogImportDetail* detail_ = nullptr;
    std::optional<bool> arranged_;
    bool sideBySide_ = false;
};

// The sheet over `context`'s window on the application's catalogue: true after an import, false
// when it was closed otherwise.
QCoro::Task<bool> showCatalogImportSheet(QWidget* context, ProviderContainer* container,
                                         CatalogImportSheetInputs inputs);

}  // namespace nelvo
