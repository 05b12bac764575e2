#pragma once

#include "design_system/overlay/nelvo_sheet.h"
#include "features/products/products.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace nelvo {

class AppLocalizations;

QString posProductSortLabel(const AppLocalizations& l10n, PosProductSort sort);
QString posStockFilterLabel(const AppLocalizations& l10n, PosProductStockFilter filter);
QString posSourceTypeLabel(const AppLocalizations& l10n, const std::string& sourceType);

// The side sheet in which the cashier edits a draft of the sale page's advanced filters; it
// closes with a record on Apply and without one on Cancel or close.
class PosAdvancedFilterSheet final : public NelvoSheet {
    Q_OBJECT
public:
    struct Inputs {
        PosAdvancedFilters filters{};
        // Only the fields the filters read (the live result count).
        std::vector<PosProduct> products{};
        std::vector<std::string> sourceTypes{};
        std::vector<PosTaxProfile> taxProfiles{};
        std::optional<std::string> activeBranchId{};
    };
    using Warn = std::function<void(const QString& title, const QString& message)>;

    PosAdvancedFilterSheet(Inputs inputs, Warn warn, QWidget* parent = nullptr);

    PosAdvancedFilters draft() const;
    const std::optional<PosAdvancedFilters>& result() const { return result_; }
    // Sheet width for a window `windowWidth` wide.
    static int widthFor(int windowWidth);

    void apply();
    void reset();

private:
    QHBoxLayout* buildHeader(const AppLocalizations& l10n);
    QHBoxLayout* buildSummary();
    QWidget* buildStockSection(const AppLocalizations& l10n);
    QWidget* buildAttributesSection(const AppLocalizations& l10n);
    QWidget* buildPriceSection(const AppLocalizations& l10n);
    QWidget* buildFlagsSection(const AppLocalizations& l10n);
    QHBoxLayout* buildFooter(const AppLocalizations& l10n);
    void refreshSummary();
    QString priceError(const QLineEdit* field) const;

    Inputs inputs_;
    Warn warn_;
    std::optional<PosAdvancedFilters> result_;
    QButtonGroup* stockChips_ = nullptr;
    QComboBox* sourceType_ = nullptr;
    QComboBox* taxProfile_ = nullptr;
    QComboBox* sort_ = nullptr;
    QLineEdit* minPrice_ = nullptr;
    QLineEdit* maxPrice_ = nullptr;
    QLabel* minError_ = nullptr;
    QLabel* maxError_ = nullptr;
    QCheckBox* customizable_ = nullptr;
    QCheckBox* sellable_ = nullptr;
    QCheckBox* includeInactive_ = nullptr;
    QLabel* activePill_ = nullptr;
    QLabel* resultsPill_ = nullptr;
    QLabel* summaryChips_ = nullptr;
};

}  // namespace nelvo
