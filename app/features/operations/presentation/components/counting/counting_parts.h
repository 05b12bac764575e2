#pragma once

#include "features/operations/domain/inventory_count_records.h"
#include "features/operations/presentation/components/operations_page_kit.h"

#include <QFrame>
#include <QString>

#include <exception>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace nelvo {

class AppLocalizations;
class NelvoButton;
struct FormatContext;

// The small pieces every stock-take screen is made of.

// A flat card: bold title, optional subtitle, an optional action at the header's end, then its
// content in `body()`.
class CountSectionSurface final : public QFrame {
    Q_OBJECT
public:
    CountSectionSurface(const QString& title, const QString& subtitle, QWidget* parent = nullptr);
    QVBoxLayout* body() const { return body_; }
    void setAction(QWidget* action);

private:
    QVBoxLayout* body_;
    QWidget* header_;
};

QWidget* countEmptyState(const QString& title, const QString& message, QWidget* parent = nullptr);
// The failure as one sentence for the screen, on the error-container tint.
QWidget* countErrorCard(const std::exception_ptr& error, QWidget* parent);
QWidget* countLoadingList(int count, QWidget* parent = nullptr);
QWidget* countSheetHeader(const QString& title, const QString& subtitle, QWidget* parent = nullptr);
QLabel* countInlineLabel(const QString& text, QWidget* parent = nullptr);
// The look of choice chips: buttons with the "inventoryChip" property, filled while checked.
QString countChipStyle();
QLabel* countStatusPill(const QString& label, OperationsTone tone, QWidget* parent = nullptr);
QWidget* countSmallValue(const QString& caption, const QString& value, QWidget* parent = nullptr);
QWidget* countMiniStat(const QString& label, const QString& value, QWidget* parent = nullptr);
// A rounded bar 8 high filled to `fill` (0..1) in the tone.
QWidget* countProgressBar(double fill, OperationsTone tone, QWidget* parent = nullptr);
// One posted adjustment: number, type pill, reason and time, note, its first three lines.
QWidget* countAdjustmentTile(const InventoryAdjustmentRecord& adjustment, const FormatContext& format,
                             QWidget* parent = nullptr);
// A failure as the label, ": " and the error's own text (the service's status, code, message
// and field errors for a service error).
QString countFailureText(const QString& label, const std::exception_ptr& error);

}  // namespace nelvo
