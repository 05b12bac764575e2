#pragma once

#include "features/pos_core/domain/pos_sale_record.h"

#include <QFrame>
#include <QString>

#include <functional>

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

    QLabel* statusChip() const { return chip_; }
    NelvoButton* previewButton() const { return preview_; }
    NelvoButton* detailsButton() const { return details_; }

private:
    QLabel* chip_ = nullptr;
    NelvoButton* preview_ = nullptr;
    NelvoButton* details_ = nullptr;
};

}  // namespace nelvo
