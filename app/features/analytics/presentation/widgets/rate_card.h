#pragma once

#include "core/format/format_context.h"
#include "features/analytics/domain/exchange_rate_entry.h"

#include <QFrame>

#include <functional>

class QTimer;

namespace nelvo {

// One exchange rate: the pair, the default and status pills, its menu, the rate, inverse, source,
// effective date and notes. A tap toggles a selected card and opens an unselected one; a long
// press and the check box toggle.
class RateCard final : public QFrame {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> toggle;
        std::function<void()> tap;
        std::function<void(const QString& action)> menu;  // "edit", "setDefault", "delete"
    };

    RateCard(const ExchangeRateEntry& entry, bool selected, const FormatContext& format, Actions actions,
             QWidget* parent = nullptr);
    const std::string& rateId() const { return id_; }
    // The menu's actions in order ("edit", "setDefault" unless default, "delete").
    QStringList menuActions() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::string id_;
    bool isDefault_ = false;
    Actions actions_;
    QTimer* longPress_ = nullptr;
    bool longPressed_ = false;
};

}  // namespace nelvo
