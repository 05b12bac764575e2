#pragma once

#include "core/format/format_context.h"
#include "features/catalog/presentation/catalog_import_sheet_views.h"
#include "features/products/products.h"

#include <QFrame>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace nelvo {

class CatalogImportController;
class FormattedNumberField;
class NelvoDropdown;
class NelvoInputFrame;

namespace catalog_import_ui {

// The label of a catalogue status or visibility word ("active" reads "Active"); an unknown word is
// shown as it is.
QString stateLabel(const QObject* context, const std::string& word);
// The tone of a status word; an unknown word takes the theme's primary colour.
QRgb stateTone(const std::string& word);

// What both screens do with an import's outcome: `imported` after a success; "Import failed" with
// the error's sentence after a failure (the form keeps what was typed); a failed fetch of a tapped
// product is only logged.
void connectOutcomes(CatalogImportController* controller, QWidget* screen, std::function<void()> imported);

}  // namespace catalog_import_ui

// The selected product, its override form and the import button. The form's fields stay for the
// screen's whole life (a reseed changes their texts, not the widgets), so focus never jumps.
class CatalogImportDetail final : public QWidget {
    Q_OBJECT

public:
    CatalogImportDetail(CatalogImportController* controller, catalog_import_ui::Look look,
                        std::vector<PosTaxProfile> taxProfiles, FormatContext format, int twoColumnsAbove,
                        QWidget* parent = nullptr);

    // The side-by-side layouts scroll inside the panel; the stacked ones let the screen scroll.
    void setScrollsItself(bool scrolls);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void rebuildProduct();
    void addPageHeader(const CatalogProductSnapshot& product);
    void rebuildStructure(const CatalogProductSnapshot& product);
    QFrame* section(const QString& objectName, const QString& title, QVBoxLayout** body, QWidget* parent);
    void layoutGrid();
    void fitHeight();

    CatalogImportController* controller_;
    catalog_import_ui::Look look_;
    std::vector<PosTaxProfile> taxProfiles_;
    FormatContext format_;
    int twoColumnsAbove_;
    QScrollArea* scroll_ = nullptr;
    QWidget* prompt_ = nullptr;
    QWidget* content_ = nullptr;
    QWidget* productInfo_ = nullptr;
    QVBoxLayout* productInfoColumn_ = nullptr;
    QWidget* grid_ = nullptr;
    std::vector<QWidget*> gridFields_;
    int gridColumns_ = 0;
    NelvoInputFrame* name_ = nullptr;
    NelvoInputFrame* sku_ = nullptr;
    NelvoDropdown* taxProfile_ = nullptr;
    FormattedNumberField* price_ = nullptr;
    FormattedNumberField* cost_ = nullptr;
    QPushButton* activeChip_ = nullptr;
    QPushButton* sellableChip_ = nullptr;
    QWidget* structure_ = nullptr;
    QVBoxLayout* structureColumn_ = nullptr;
    // What a section holds above its rows: the card's title and divider, or the sheet's title.
    int sectionHeading_ = 0;
    QPushButton* import_ = nullptr;
    QWidget* importBusy_ = nullptr;
    QLabel* importBusyText_ = nullptr;
    std::optional<CatalogProductSnapshot> shownProduct_;
    bool scrollsItself_ = true;
};

}  // namespace nelvo
