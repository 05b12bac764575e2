#pragma once

#include "core/format/format_context.h"
#include "features/sale/domain/history_period.h"
#include "features/sale/domain/pos_sale_record.h"
#include "features/sale/domain/restore_line_assessment.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QSet>
#include <QWidget>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

namespace nelvo {

class ProviderContainer;
class SaleHistoryCardDelegate;
class SalePeriodListModel;

// What the document preview of a past sale shows and does; the preview page draws it.
struct SaleDocumentPreview {
    PosSaleRecord sale{};
    QString title{};
    // The name of a download.
    QString fileName{};
    QString kindLabel{};
    QString subtitle{};
    QString thermalPrintLabel{};
    QString a4PrintLabel{};
    // The A4 document.
    std::function<QCoro::Task<QByteArray>()> buildDocument{};
    // The receipt on the thermal printer.
    std::function<QCoro::Task<void>()> printThermal{};
};

// Opens the preview over `host` and ends when it has closed.
using SaleDocumentPreviewOpener =
    std::function<QCoro::Task<void>(QWidget* host, SaleDocumentPreview preview)>;

// Everything the cart history is built with besides the state container; every screen it opens is
// injected so tests can stand in for it.
struct CartHistoryPanelHooks {
    // Back to the cart pane.
    std::function<void()> close{};
    // Local time now; the system clock when none is given.
    std::function<QDateTime()> now{};
    // Monotonic milliseconds for the cards' open and close movement; a steady clock when none.
    std::function<std::int64_t()> transitionClock{};
    // The range sheet; none back when cancelled. Default: HistoryDateRangeSheet as a modal sheet.
    std::function<QCoro::Task<std::optional<HistoryDayRange>>(QWidget* host, HistoryDayRange initial,
                                                              QDate firstSelectable, QDate lastSelectable)>
        pickRange{};
    // The restore review; none back when cancelled. Default: RestoreCartReviewDialog.
    std::function<QCoro::Task<std::optional<RestoreCartReviewResult>>(QWidget* host, PosSaleRecord sale)>
        reviewRestore{};
    // None: Preview is shown disabled.
    SaleDocumentPreviewOpener openPreview{};
    // Empty: the in-app notifications.
    std::function<void(const QString& title, const QString& message)> showSuccess{};
    std::function<void(const QString& title, const QString& message)> showWarning{};
    std::function<void(std::exception_ptr)> reportError{};
};

// The back of the sale page's cart area: the sales of the active store in one period, newest
// first, as cards that expand to their lines, restore into a fresh cart after a review, or open
// their document.
class HistoryCardTransitions;

class CartHistoryPanel final : public QWidget {
    Q_OBJECT
public:
    CartHistoryPanel(ProviderContainer& container, CartHistoryPanelHooks hooks, QWidget* parent = nullptr);
    ~CartHistoryPanel() override;

    // Back to today, no custom range and every card collapsed: each turn to the history starts so.
    void reset();
    void setFilter(HistoryDateFilter filter);
    HistoryDateFilter filter() const { return filter_; }
    const std::optional<HistoryTimeRange>& customRange() const { return custom_; }
    HistoryTimeRange resolvedRange() const;
    // Opens the range sheet and applies what comes back.
    void pickCustomRange();
    void toggleCard(const QString& localId);
    const QSet<QString>& expandedIds() const { return expanded_; }
    // Restore and Preview of the card in `row`.
    void restoreSale(int row);
    void previewSale(int row);

    SalePeriodListModel* model() const { return model_; }
    QListView* list() const { return list_; }
    SaleHistoryCardDelegate* delegate() const { return delegate_; }
    HistoryCardTransitions* transitions() const { return transitions_; }
    QComboBox* filterField() const { return filterField_; }
    QLabel* summaryCount() const { return summaryCount_; }
    QLabel* summaryTotal() const { return summaryTotal_; }
    // The shown state of the list area: "loading", "error", "empty" or "list".
    QString listState() const;
    QLabel* errorLabel() const { return error_; }
    QPushButton* customCard() const { return customCard_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> runPickRange();
    QCoro::Task<void> runRestore(PosSaleRecord sale);
    QCoro::Task<void> runPreview(PosSaleRecord sale);
    void applyQuery();
    void refreshState();
    void refreshFilterField();
    void run(QCoro::Task<void> task, const char* what);
    QDateTime now() const;
    void success(const QString& title, const QString& message) const;
    void warning(const QString& title, const QString& message) const;

    ProviderContainer& container_;
    CartHistoryPanelHooks hooks_;
    FormatContext format_;
    HistoryDateFilter filter_ = HistoryDateFilter::today;
    std::optional<HistoryTimeRange> custom_;
    QSet<QString> expanded_;

    SalePeriodListModel* model_ = nullptr;
    SaleHistoryCardDelegate* delegate_ = nullptr;
    HistoryCardTransitions* transitions_ = nullptr;
    QComboBox* filterField_ = nullptr;
    QPushButton* customCard_ = nullptr;
    QStackedWidget* area_ = nullptr;
    QLabel* error_ = nullptr;
    QLabel* summaryCount_ = nullptr;
    QLabel* summaryTotal_ = nullptr;
    QListView* list_ = nullptr;
};

}  // namespace nelvo
