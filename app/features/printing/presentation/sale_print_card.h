#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QLabel;

namespace nelvo {

class NelvoButton;

// One stored sale on the printing page: its document number and sync status, customer and time,
// total, and the ways to its preview and its details.
class SalePrintCard final : public QFrame {
    Q_OBJECT
public:
    struct Texts {
        QString number;
        QString statusLabel;
        QString detailLine;  // customer " • " time
        QString total;
    };
    SalePrintCard(const Texts& texts, const std::string& syncStatus, std::function<void()> openPreview,
                  std::function<void()> openDetails, QWidget* parent = nullptr);

    // Shows another sale in the same widgets: a new page of the list fills the cards it has instead
    // of building and styling new ones.
    void showSale(const Texts& texts, const std::string& syncStatus, std::function<void()> openPreview,
                  std::function<void()> openDetails);

    QLabel* statusChip() const { return chip_; }
    NelvoButton* previewButton() const { return preview_; }
    NelvoButton* detailsButton() const { return details_; }

private:
    QLabel* number_ = nullptr;
    QLabel* detail_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* chip_ = nullptr;
    // The chip's colour as last styled: a style sheet is set again only when it changes.
    std::optional<QRgb> chipTone_;
    NelvoButton* preview_ = nullptr;
    NelvoButton* details_ = nullptr;
};

}  // namespace nelvo
