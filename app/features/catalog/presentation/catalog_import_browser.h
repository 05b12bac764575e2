#pragma once

#include "features/catalog/presentation/catalog_import_sheet_views.h"

#include <QFrame>

#include <cstddef>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace nelvo {

class CatalogImportController;
class NelvoDropdown;
class NelvoInputFrame;

// The catalogue browser of both import screens: the filters and one tile per product of the
// list. Choosing a status or a category only stores it; Apply, Enter in the search or barcode
// field and the search field's clear button run the filtered load.
class CatalogImportBrowser final : public QFrame {
    Q_OBJECT

public:
    CatalogImportBrowser(CatalogImportController* controller, catalog_import_ui::Look look,
                         QWidget* parent = nullptr);

private:
    void refresh();
    void rebuildRows();

    CatalogImportController* controller_;
    catalog_import_ui::Look look_;
    NelvoInputFrame* search_ = nullptr;
    QPushButton* clearSearch_ = nullptr;
    NelvoInputFrame* barcode_ = nullptr;
    NelvoDropdown* status_ = nullptr;
    NelvoDropdown* category_ = nullptr;
    QPushButton* apply_ = nullptr;
    QWidget* progress_ = nullptr;
    QWidget* failure_ = nullptr;
    QLabel* failureMessage_ = nullptr;
    QWidget* empty_ = nullptr;
    QScrollArea* list_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    std::vector<std::string> shownIds_;
    std::string shownSelection_;
    bool shownRows_ = false;
    std::size_t shownCategories_ = static_cast<std::size_t>(-1);
};

}  // namespace nelvo
