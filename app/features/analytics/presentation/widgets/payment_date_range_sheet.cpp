/*
 * Lets the user pick a first and a last day with two chips and a month calendar, and returns the
 * range to an awaiting caller. A click on a chip or a day first changes picking_, which knows the
 * two days and which of them is being picked; refresh() then redraws the chips and the calendar
 * from it. Done copies the range into chosen_ and accepts the sheet. showPaymentDateRangeSheet()
 * reads chosen_ once the sheet has finished.
 */
#include "features/analytics/presentation/widgets/payment_date_range_sheet.h"

#include "core/format/date_time_format.h"
#include "core/time/date_time.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/analytics/presentation/widgets/analytics_ui_kit.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <QCoroSignal>

#include <algorithm>

namespace nelvo {

PaymentDateRangeSheet::PaymentDateRangeSheet(const std::optional<PaymentDayRange>& current,
                                             const QDate& today, QWidget* parent)
    : NelvoSheet(QString(), Look::plain(), parent), picking_(current, today) {
    setObjectName(QStringLiteral("paymentsRangeSheet"));
    const AppLocalizations& t = localizationsOf(this);
    setWindowTitle(t.posFilterCustomRange());
    QVBoxLayout* column = this->column();
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(14);
    column->addWidget(analyticsTitle(t.posFilterCustomRange(), this));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(10);
    startChip_ = new QPushButton(this);
    startChip_->setObjectName(QStringLiteral("paymentsRangeStart"));
    endChip_ = new QPushButton(this);
    endChip_->setObjectName(QStringLiteral("paymentsRangeEnd"));
    auto* arrow = NelvoText::label(QStringLiteral("\u2192"), NelvoTextStyle::titleMedium, this);
    chips->addWidget(startChip_, 1);
    chips->addWidget(arrow);
    chips->addWidget(endChip_, 1);
    column->addLayout(chips);
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("paymentsRangeCalendar"));
    calendar_->setMinimumDate(QDate(2020, 1, 1));
    // Together with the minimum above, this bounds what picked() can receive: the calendar lets no
    // day outside the two limits be clicked.
    calendar_->setMaximumDate(today);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    column->addWidget(calendar_, 1);
    auto* done = new QPushButton(t.commonDone(), this);
    done->setObjectName(QStringLiteral("paymentsRangeDone"));
    done->setCursor(Qt::PointingHandCursor);
    done->setStyleSheet(
        QStringLiteral("QPushButton{background:#2F5BFF;color:white;border:none;border-radius:12px;"
                       "padding:10px;font-weight:700;}"));
    column->addWidget(done);

    connect(startChip_, &QPushButton::clicked, this, [this] {
        picking_.pickStart();
        refresh();
    });
    connect(endChip_, &QPushButton::clicked, this, [this] {
        picking_.pickEnd();
        refresh();
    });
    connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate day) {
        picking_.picked(day);
        refresh();
    });
    // This is the one place that fills chosen_, and it does so before accept() ends the wait. Any
    // other way of closing leaves it empty, whatever was clicked before.
    connect(done, &QPushButton::clicked, this, [this] {
        chosen_ = picking_.range();
        accept();
    });
    // Needs both chips and the calendar to exist, so it stays last; it also gives the chips their
    // first text.
    refresh();
}

// Rebuilds what is shown from picking_ alone, so each handler must change picking_ before calling
// it.
void PaymentDateRangeSheet::refresh() {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    FormatContext format;
    format.locale = NelvoLocale::parse(localizationsOf(this).localeName.toStdString());
    auto chipStyle = [&](bool active) {
        return QStringLiteral(
                   "QPushButton{border-radius:12px;padding:10px;font-weight:600;border:1.5px solid %1;"
                   "background:%2;color:%3;}")
            .arg(analyticsHex(active ? 0xFF2F5BFF : tokens.border),
                 analyticsHex(active ? tokens.brandSoft : tokens.surface),
                 analyticsHex(active ? 0xFF2F5BFF : tokens.textPrimary));
    };
    startChip_->setText(formatCompactDate(format, DateTime::fromQDateTime(picking_.start().startOfDay())));
    endChip_->setText(formatCompactDate(format, DateTime::fromQDateTime(picking_.end().startOfDay())));
    startChip_->setStyleSheet(chipStyle(!picking_.pickingEnd()));
    endChip_->setStyleSheet(chipStyle(picking_.pickingEnd()));
    // The calendar follows the active chip: with 3 March to 20 May and the end chip active, it
    // selects 20 May and turns to the May page. Setting the date from code does not emit clicked,
    // so this does not come back as a pick.
    const QDate shown = picking_.pickingEnd() ? picking_.end() : picking_.start();
    calendar_->setSelectedDate(shown);
    calendar_->setCurrentPage(shown.year(), shown.month());
}

QCoro::Task<std::optional<PaymentDayRange>> showPaymentDateRangeSheet(QWidget* parent,
                                                                      std::optional<PaymentDayRange> current,
                                                                      QDate today) {
    // A QPointer, because the sheet can be destroyed along with `parent` during the wait; the
    // result is then no range.
    QPointer<PaymentDateRangeSheet> sheet = new PaymentDateRangeSheet(current, today, parent);
    // The sheet must outlive its own closing, since chosen() is read from it after the wait.
    sheet->setAttribute(Qt::WA_DeleteOnClose, false);
    co_await showInWindowUntilFinished(parent, sheet.data(), InWindowPlacement::sheet(520, 0.88));
    co_return sheet ? sheet->chosen() : std::nullopt;
}

}  // namespace nelvo
