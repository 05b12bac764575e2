#pragma once

#include "core/format/format_context.h"
#include "features/catalog/presentation/catalog_import_controller.h"
#include "features/products/products.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QBoxLayout;
class QFrame;
class QToolButton;

namespace nelvo {

class CatalogImportBrowser;
class CatalogImportDetail;
class ProviderContainer;
class Router;

// The navigation argument of "/products/catalog-import". An empty store id means the active
// store.
struct CatalogImportPageArgs {
    std::string storeId{};
    std::vector<PosTaxProfile> taxProfiles{};
};

struct CatalogImportPageHooks {
    CatalogImportPorts ports{};
    FormatContext format{};
    // The page is done: true after an import. Default: back to where it was opened from.
    std::function<void(bool imported)> close{};
};

// "/products/catalog-import": the global catalogue browsed beside the chosen product's preview and
// override form.
class CatalogImportPage final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSideBySideAbove = 900;
    static constexpr int kBrowserWidth = 420;
    static constexpr int kTwoColumnGridAbove = 520;

    // `storeId` is the store imports go into; empty: nothing can be imported.
    CatalogImportPage(std::string storeId, std::vector<PosTaxProfile> taxProfiles,
                      CatalogImportPageHooks hooks, QWidget* parent = nullptr);

    CatalogImportController* controller() const { return controller_; }
    bool sideBySide() const { return sideBySide_; }

signals:
    void finished(bool imported);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    CatalogImportController* controller_;
    std::function<void(bool)> close_;
    QWidget* bar_ = nullptr;
    QToolButton* refresh_ = nullptr;
    QBoxLayout* panels_ = nullptr;
    CatalogImportBrowser* browser_ = nullptr;
    QFrame* divider_ = nullptr;
    CatalogImportDetail* detail_ = nullptr;
    std::optional<bool> arranged_;
    bool sideBySide_ = false;
};

// The store a page opened with `args` imports into: the given one, else the active store, else none.
std::string catalogImportStoreId(const CatalogImportPageArgs& args, ProviderContainer* container);

}  // namespace nelvo
