/*
 * Builds a card for one exchange rate and turns clicks, presses and menu choices into calls to the
 * three functions in Actions. The constructor lays out everything from the entry and keeps just
 * the id, the default flag and the actions, so the labels do not follow later changes to the
 * entry. A left press starts a timer: if it runs out the card toggles, and a release before that
 * counts as a tap. The card calls the same tap function whether selected or not, so what a tap
 * does is up to the owner.
 */
#include "features/analytics/presentation/widgets/rate_card.h"

#include "core/format/date_time_format.h"
#include "core/format/grouped_decimal_format.h"
#include "core/format/number_format.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/analytics/presentation/widgets/analytics_ui_kit.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

QLabel* pill(const QString& text, QRgb fore, QRgb back, const QString& name, QWidget* parent) {
    auto* label = NelvoText::label(text, NelvoTextStyle::labelSmall, parent);
    label->setObjectName(name);
    label->setStyleSheet(
        QStringLiteral("background:%1;color:%2;border-radius:9px;padding:2px 8px;font-weight:700;")
            .arg(analyticsHex(back), analyticsHex(fore)));
    return label;
}

// The caption takes all the spare width, which pushes the value to the far end of the line.
QHBoxLayout* figure(const QString& label, QWidget* value, QWidget* parent) {
    auto* line = new QHBoxLayout;
    auto* caption = NelvoText::label(label, NelvoTextStyle::bodySmall, parent);
    NelvoText::setTone(caption, NelvoTextTone::secondary);
    line->addWidget(caption, 1);
    line->addWidget(value);
    return line;
}

QLabel* boldValue(const QString& text, const QString& name, QWidget* parent) {
    auto* label = NelvoText::label(text, NelvoTextStyle::bodyMedium, parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

}  // namespace

RateCard::RateCard(const ExchangeRateEntry& entry, bool selected, const FormatContext& format,
                   Actions actions, QWidget* parent)
    : QFrame(parent), id_(entry.id), isDefault_(entry.isDefault), actions_(std::move(actions)) {
    setObjectName(QStringLiteral("rateCard"));
    setCursor(Qt::PointingHandCursor);
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // Selection wins over default: a selected default card gets the brand border, an unselected
    // one the amber border.
    const QRgb border = selected ? tokens.brand : entry.isDefault ? 0xFFF59E0B : tokens.border;
    const QString width = selected || entry.isDefault ? QStringLiteral("1.5px") : QStringLiteral("1px");
    // The selector names the card because QLabel and the divider are QFrames too; a bare QFrame
    // rule would draw this border around them as well.
    setStyleSheet(
        QStringLiteral("QFrame#rateCard{background:%1;border:%2 solid %3;border-radius:16px;}")
            .arg(analyticsHex(selected ? tokens.brandSoft : tokens.surface), width, analyticsHex(border)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 10, 12);
    column->setSpacing(8);

    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    auto* check = new QCheckBox(this);
    check->setObjectName(QStringLiteral("rateCardCheck"));
    check->setChecked(selected);
    // clicked comes from the user and not from setChecked(), so building a selected card does not
    // toggle it.
    connect(check, &QCheckBox::clicked, this, [this] { actions_.toggle(); });
    head->addWidget(check);
    auto* pair = boldValue(QString::fromStdString(entry.baseCurrencyCode) + QStringLiteral("  \u21C4  ") +
                               QString::fromStdString(entry.quoteCurrencyCode),
                           QStringLiteral("rateCardPair"), this);
    head->addWidget(pair);
    if (entry.isDefault) {
        head->addWidget(pill(t.analyticsExchangeratesDefault2(), 0xFFB45309, analyticsAlpha(0xFFF59E0B, 0.18),
                             QStringLiteral("rateCardDefault"), this));
    }
    head->addStretch(1);
    // Only the exact text "active" counts; any other status gets the muted inactive pill.
    const bool active = entry.status == "active";
    head->addWidget(pill(active ? t.commonActive() : t.commonInactive(),
                         active ? 0xFF15803D : tokens.textMuted,
                         active ? analyticsAlpha(0xFF22C55E, 0.16) : tokens.surfaceMuted,
                         QStringLiteral("rateCardStatus"), this));
    auto* menuButton = new QToolButton(this);
    menuButton->setObjectName(QStringLiteral("rateCardMenu"));
    menuButton->setText(QStringLiteral("\u22EE"));
    menuButton->setAutoRaise(true);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    // The three dots say it opens a menu; the style's arrow would only crowd them.
    menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator{image:none;width:0px;}"));
    // setMenu() does not take ownership, so the button is made the parent and the menu goes with
    // it.
    auto* menu = new QMenu(menuButton);
    connect(menu->addAction(t.commonEdit()), &QAction::triggered, this,
            [this] { actions_.menu(QStringLiteral("edit")); });
    // The same condition as in menuActions(), which lists these entries without reading the menu;
    // a change to the entries or their order has to be made in both.
    if (!entry.isDefault) {
        connect(menu->addAction(t.analyticsExchangeratesSetAsDefault()), &QAction::triggered, this,
                [this] { actions_.menu(QStringLiteral("setDefault")); });
    }
    menu->addSeparator();
    QAction* remove = menu->addAction(t.commonDelete());
    connect(remove, &QAction::triggered, this, [this] { actions_.menu(QStringLiteral("delete")); });
    remove->setObjectName(QStringLiteral("rateCardDelete"));
    menuButton->setMenu(menu);
    head->addWidget(menuButton);
    column->addLayout(head);

    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(analyticsHex(tokens.border)));
    column->addWidget(divider);
    column->addLayout(figure(
        t.exchangeRatesRate(),
        boldValue(formatGroupedDecimal(format, entry.rate, 6), QStringLiteral("rateCardRate"), this), this));
    if (entry.inverseRate) {
        column->addLayout(figure(t.analyticsExchangeratesInverse(),
                                 boldValue(formatGroupedDecimal(format, *entry.inverseRate, 6),
                                           QStringLiteral("rateCardInverse"), this),
                                 this));
    }
    column->addLayout(figure(t.analyticsExchangeratesSource(),
                             pill(QString::fromStdString(entry.source), tokens.textSecondary,
                                  tokens.surfaceMuted, QStringLiteral("rateCardSource"), this),
                             this));
    // A rate without an effective date keeps its line and shows a dash, whereas missing inverse
    // and notes drop theirs.
    const QString effective =
        entry.effectiveAt ? formatDateTime(format, entry.effectiveAt, false) : QStringLiteral("\u2014");
    column->addLayout(figure(t.exchangeRatesEffective(),
                             boldValue(effective, QStringLiteral("rateCardEffective"), this), this));
    if (entry.notes && !entry.notes->empty()) {
        auto* notes = NelvoText::label(QString::fromStdString(*entry.notes), NelvoTextStyle::bodySmall, this);
        notes->setObjectName(QStringLiteral("rateCardNotes"));
        keepStartAligned(notes);
        QFont italic = notes->font();
        italic.setItalic(true);
        notes->setFont(italic);
        notes->setMinimumWidth(0);
        // With the width hint ignored, a long note cannot force the card wider than its list gives
        // it.
        notes->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        NelvoText::setTone(notes, NelvoTextTone::muted);
        column->addWidget(notes);
    }

    // One shot per press: half a second held down is a long press.
    longPress_ = new QTimer(this);
    longPress_->setSingleShot(true);
    longPress_->setInterval(500);
    connect(longPress_, &QTimer::timeout, this, [this] {
        // Marks the press as used up, so that its release is not taken for a tap as well.
        longPressed_ = true;
        actions_.toggle();
    });
}

QStringList RateCard::menuActions() const {
    QStringList out{QStringLiteral("edit")};
    if (!isDefault_) {
        out << QStringLiteral("setDefault");
    }
    out << QStringLiteral("delete");
    return out;
}

void RateCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Each left press starts afresh, clearing the mark left by an earlier long press.
        longPressed_ = false;
        longPress_->start();
    }
    QFrame::mousePressEvent(event);
}

void RateCard::mouseReleaseEvent(QMouseEvent* event) {
    // A running timer means the press was short. Released after 200 ms inside the card, it is a
    // tap; held for 700 ms, the toggle already ran at 500 ms, the timer is no longer active and
    // the release does nothing.
    if (event->button() == Qt::LeftButton && longPress_->isActive()) {
        longPress_->stop();
        // A release outside the card cancels the press: the timer is stopped and neither action
        // runs.
        if (!longPressed_ && rect().contains(event->position().toPoint())) {
            // Deferred: the tap may rebuild the list this card belongs to.
            QTimer::singleShot(0, this, [tap = actions_.tap] { tap(); });
        }
    }
    QFrame::mouseReleaseEvent(event);
}

}  // namespace nelvo
