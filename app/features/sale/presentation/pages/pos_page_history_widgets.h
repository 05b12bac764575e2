#pragma once

#include "core/format/format_context.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/sale/domain/history_period.h"
#include "features/sale/domain/pos_sale_record.h"

#include <QRect>
#include <QSet>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QBoxLayout;
class QMouseEvent;

namespace nelvo {

class AppLocalizations;
class HistoryCardTransitions;

// The display number of a sale: its invoice number, else its local invoice number, else its local
// sale number.
QString saleDisplayNumber(const PosSaleRecord& sale);

// The compact numeric date of a day; a range as one date, or the first and last day joined by
// " - ".
QString formatHistoryDate(const FormatContext& format, const QDate& day);
QString formatHistoryDateRange(const FormatContext& format, const HistoryDayRange& range);

// The width of a history card's number pill on a header `headerWidth` wide beside a time
// `timeWidth` wide: the whole number (`numberWidth`) when both fit, else as much of it as leaves the
// time whole, never less than `minimumPill`.
int historyCardNumberPillWidth(int headerWidth, int numberWidth, int timeWidth, int minimumPill);

// Draws one past sale of the cart history as a card: a header with its number, time, customer,
// line count and total; expanded, its lines, the grand total and the Restore and Preview buttons.
// The cards expanded are those whose local id is in the set the panel keeps; `transitions` (when
// given) says how far each card is through opening or closing.
class SaleHistoryCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Hit { none, header, restore, preview };

    // Where the parts of a card lie within its item rectangle.
    struct Geometry {
        QRect card;
        QRect header;
        QRect restore;
        QRect preview;
    };

    SaleHistoryCardDelegate(std::function<const PosSaleRecord*(int row)> saleAt,
                            const QSet<QString>* expanded, const HistoryCardTransitions* transitions,
                            FormatContext format, QObject* parent = nullptr);

    void setPreviewEnabled(bool enabled) { previewEnabled_ = enabled; }
    void setFormat(FormatContext format) { format_ = std::move(format); }
    // Right to left, Restore stands on the right and Preview on the left.
    Geometry geometry(const QRect& item, const PosSaleRecord& sale, bool rightToLeft = false) const;
    Hit hitAt(const QRect& item, const PosSaleRecord& sale, const QPoint& point,
              bool rightToLeft = false) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    void toggled(int row);
    void restoreClicked(int row);
    void previewClicked(int row);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    bool isExpanded(const PosSaleRecord& sale) const;
    // 0 collapsed, 1 open: the open part's height, the border and the arrow.
    double openShare(const PosSaleRecord& sale) const;
    double decorationShare(const PosSaleRecord& sale) const;
    double arrowShare(const PosSaleRecord& sale) const;
    static int openPartHeight(const PosSaleRecord& sale);
    static std::pair<QRect, QRect> buttonRects(const Geometry& g, const PosSaleRecord& sale,
                                               bool rightToLeft);

    std::function<const PosSaleRecord*(int row)> saleAt_;
    const QSet<QString>* expanded_;
    const HistoryCardTransitions* transitions_;
    FormatContext format_;
    bool previewEnabled_ = true;
};

// The sheet that picks the custom period of the cart history: presets, the two ends and a month
// calendar. Accepted, `range()` is the days picked, both included.
class HistoryDateRangeSheet final : public NelvoSheet {
    Q_OBJECT
public:
    HistoryDateRangeSheet(HistoryDayRange initial, QDate firstSelectable, QDate lastSelectable, QDate today,
                          FormatContext format, QWidget* parent = nullptr);

    HistoryDayRange range() const { return picker_.range(); }
    const HistoryRangePicker& picker() const { return picker_; }
    QCalendarWidget* calendar() const { return calendar_; }
    // A tap on `day` in the calendar; days outside the selectable ones are ignored.
    void tapDay(const QDate& day);
    void choosePreset(HistoryQuickRangePreset preset);
    void pickStart();
    void pickEnd();

    // A drag down from the top of the sheet further than this closes it without a range.
    static constexpr int kDismissDragPx = 80;
    static constexpr int kDragHandleAreaPx = 40;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refresh();

    std::optional<QPoint> dragFrom_;

    HistoryRangePicker picker_;
    QDate first_;
    QDate last_;
    QDate today_;
    FormatContext format_;
    QLabel* rangeText_ = nullptr;
    QPushButton* startCard_ = nullptr;
    QPushButton* endCard_ = nullptr;
    QBoxLayout* cards_ = nullptr;
    std::vector<std::pair<HistoryQuickRangePreset, QPushButton*>> presets_;
    QCalendarWidget* calendar_ = nullptr;
};

}  // namespace nelvo
