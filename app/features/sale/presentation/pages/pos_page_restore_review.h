#pragma once

#include "core/format/format_context.h"
#include "features/sale/domain/pos_sale_record.h"
#include "features/sale/domain/restore_line_assessment.h"
#include "features/sale/presentation/controllers/cart_history_restore.h"

#include <QCoroTask>
#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace nelvo {

class ProviderContainer;

// What the review reads besides the sale.
struct RestoreReviewPorts {
    RestoreDraftSources sources{};
    // The store, branch, document type and pricing the lines are judged in, asked on every redraw.
    std::function<RestoreReviewContext()> context{};
    // Lines of the open cart, for the banner.
    std::function<int()> openCartLineCount{};
    // The quantity control reached the stock left.
    std::function<void(double available)> stockLimitReached{};
    FormatContext format{};
};

// The review of a past sale before its lines go back into a fresh cart: every line with its
// status against the current catalogue, its selection, variant, unit and quantity. Accepted, the
// result holds the selected ready lines; the dialog changes no cart itself.
class RestoreCartReviewDialog final : public QDialog {
    Q_OBJECT
public:
    RestoreCartReviewDialog(PosSaleRecord sale, RestoreReviewPorts ports, QWidget* parent = nullptr);

    const std::optional<RestoreCartReviewResult>& result() const { return result_; }
    const std::vector<RestoreLineDraft>& drafts() const { return drafts_; }
    bool isLoading() const { return loading_; }
    const std::optional<QString>& errorText() const { return errorText_; }
    RestoreReviewSnapshot snapshot() const;

    QCoro::Task<void> loadDrafts();
    void setSelected(std::size_t index, bool selected);
    void setVariantId(std::size_t index, std::optional<std::string> id);
    void setUnitCode(std::size_t index, std::optional<std::string> code);
    void setQuantity(std::size_t index, double quantity);
    void clearSelections();
    void selectReadyLines();
    void restoreSelected();
    // The open cart changed: the banner counts its lines again.
    void cartChanged() { scheduleRedraw(); }

    QPushButton* restoreButton() const { return restore_; }
    QLabel* footerMessage() const { return footerMessage_; }
    // The status labels of the lines on screen, in line order.
    QStringList statusLabels() const;

private:
    void redraw();
    void scheduleRedraw();
    QWidget* buildBody(const RestoreReviewSnapshot& snapshot);
    QWidget* buildCard(std::size_t index, const RestoreLineAssessment& assessment, QWidget* parent);

    PosSaleRecord sale_;
    RestoreReviewPorts ports_;
    std::vector<RestoreLineDraft> drafts_;
    bool loading_ = true;
    bool redrawPending_ = false;
    std::optional<QString> errorText_;
    std::optional<RestoreCartReviewResult> result_;
    QVBoxLayout* bodyHolder_ = nullptr;
    QWidget* body_ = nullptr;
    QLabel* footerMessage_ = nullptr;
    QPushButton* restore_ = nullptr;
    QStringList statusLabels_;
};

// The review over the window of `host`, on the application's state; none when cancelled.
QCoro::Task<std::optional<RestoreCartReviewResult>> showRestoreCartReview(QWidget* host,
                                                                          ProviderContainer& container,
                                                                          PosSaleRecord sale,
                                                                          FormatContext format);

}  // namespace nelvo
