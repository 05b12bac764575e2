#pragma once

#include "features/printing/presentation/sale_print_card.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QScrollArea;
class QVBoxLayout;

namespace nelvo {

struct PosSaleRecord;
class AppLocalizations;
class LabelQuickPrint;
class NelvoButton;
class ProviderContainer;
class Router;
class SalePeriodListModel;
class WrapLayout;

// "/printing": the reprint desk for the sales stored on this device. The store's sales newest
// first, read a page at a time as the list scrolls, with their count, synced and pending counts
// and total counted by the database; a search over numbers and customer; the label quick print;
// each sale's preview (thermal or A4) and details. A sale stored at checkout shows without a
// refresh. Nothing is read before the first frame is drawn.
class PrintingFoundationPage final : public QWidget {
    Q_OBJECT
public:
    PrintingFoundationPage(ProviderContainer& container, Router* router, QWidget* parent = nullptr);
    ~PrintingFoundationPage() override;

    // Starts the reads now instead of after the first frame; for tests and screenshots.
    void startNow();

    SalePeriodListModel* sales() const { return model_.get(); }
    QLineEdit* searchField() const { return search_; }
    LabelQuickPrint* labelQuickPrint() const { return quickPrint_; }
    const std::vector<SalePrintCard*>& saleCards() const { return cards_; }
    // The four metric values, in order: invoices, synced, pending sync, sales total.
    QStringList metricValues() const;
    QStringList headerButtonTexts() const;
    void openPreview(const PosSaleRecord& sale);
    void openDetails(const PosSaleRecord& sale);
    // The Refresh button's work (the refresh shortcut's too): the sales reload and the list reads
    // its first page and counts again.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildHeader(QVBoxLayout* column);
    void layOutHeader();
    void showStore();
    void showState();
    void showCards();
    void appendCards(int first, int last);
    void fillCard(SalePrintCard* saleCard, int row);
    SalePrintCard::Texts cardTexts(const AppLocalizations& texts, const PosSaleRecord& sale) const;
    void fetchMoreWhenNearEnd();
    int windowWidth() const;
    QString money(std::int64_t minor) const;
    QString detailLine(const PosSaleRecord& sale) const;

    ProviderContainer& container_;
    Router* router_;
    std::unique_ptr<SalePeriodListModel> model_;
    std::optional<std::string> storeId_;
    bool ready_ = false;
    QScrollArea* scroll_ = nullptr;
    QWidget* header_ = nullptr;
    WrapLayout* headerButtons_ = nullptr;
    std::vector<std::pair<int, NelvoButton*>> headerActions_;
    QLabel* noStore_ = nullptr;
    QWidget* content_ = nullptr;
    QProgressBar* spinner_ = nullptr;
    QLabel* error_ = nullptr;
    QWidget* loaded_ = nullptr;
    QWidget* metrics_ = nullptr;
    std::vector<QWidget*> metricCards_;
    std::vector<QWidget*> modeCards_;
    std::vector<QLabel*> metricValues_;
    QLineEdit* search_ = nullptr;
    LabelQuickPrint* quickPrint_ = nullptr;
    QWidget* empty_ = nullptr;
    QVBoxLayout* cardColumn_ = nullptr;
    std::vector<SalePrintCard*> cards_;
    std::vector<SalePrintCard*> spareCards_;
};

}  // namespace nelvo
