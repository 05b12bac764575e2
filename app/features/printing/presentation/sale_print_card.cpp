/*
 * Shows one sale as a card with two actions, in widgets that can be filled again for another sale.
 * The constructor builds the layout with empty labels and buttons without handlers, then calls
 * showSale, which is the single place where content, chip colour and button actions are set. Later
 * calls to showSale replace all of these together, so nothing of the previous sale stays on the
 * card.
 */
#include "features/printing/presentation/sale_print_card.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/printing/presentation/printing_page_rules.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// Text in the full colour on a 12 % tint of the same colour. For #2e7d32 this gives color:#2e7d32
// and background:rgba(46,125,50,0.12). The alpha is formatted separately to get exactly two
// decimals with a point, whatever the locale.
QString chipStyle(QColor colour) {
    QColor background = colour;
    background.setAlphaF(0.12f);
    return QStringLiteral("color:%1;background:rgba(%2,%3,%4,%5);border-radius:10px;padding:3px 10px;")
        .arg(colour.name())
        .arg(background.red())
        .arg(background.green())
        .arg(background.blue())
        .arg(QString::number(background.alphaF(), 'f', 2));
}

}  // namespace

SalePrintCard::SalePrintCard(const Texts& texts, const std::string& syncStatus,
                             std::function<void()> openPreview, std::function<void()> openDetails,
                             QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("salePrintCard"));
    // The selector ties the border and background to the object name set above. Without it the
    // rule would also apply to the child widgets, and the labels, being frames themselves, would
    // each get a border. Renaming the object means changing the selector too.
    setStyleSheet(QStringLiteral(
        "#salePrintCard{border:1px solid palette(midlight);border-radius:14px;background:palette(base);}"));
    const AppLocalizations& l10n = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(16, 14, 16, 14);
    lines->setSpacing(6);

    auto* top = new QHBoxLayout;
    number_ = NelvoText::label(QString(), NelvoTextStyle::titleLarge, this);
    number_->setObjectName(QStringLiteral("saleCardNumber"));
    QFont bold = number_->font();
    bold.setBold(true);
    number_->setFont(bold);
    keepStartAligned(number_);
    top->addWidget(number_, 1);
    chip_ = new QLabel(this);
    chip_->setObjectName(QStringLiteral("saleCardSyncChip"));
    top->addWidget(chip_, 0, Qt::AlignVCenter);
    lines->addLayout(top);

    detail_ = NelvoText::label(QString(), NelvoTextStyle::bodyMedium, this);
    detail_->setObjectName(QStringLiteral("saleCardDetail"));
    NelvoText::setTone(detail_, NelvoTextTone::secondary);
    detail_->setWordWrap(true);
    keepStartAligned(detail_);
    lines->addWidget(detail_);
    total_ = NelvoText::label(QString(), NelvoTextStyle::titleMedium, this);
    total_->setObjectName(QStringLiteral("saleCardTotal"));
    QFont totalFont = total_->font();
    totalFont.setBold(true);
    total_->setFont(totalFont);
    keepStartAligned(total_);
    lines->addWidget(total_);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    // Both buttons start without a parent and get this card as theirs when their row is added to
    // the card's layout below.
    preview_ = new NelvoButton(l10n.commonPreview(), NelvoButtonVariant::secondary, NelvoButtonSize::sm);
    preview_->setObjectName(QStringLiteral("saleCardPreview"));
    preview_->setIcon(nelvoIcon(NelvoIconName::eye));
    preview_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    actions->addWidget(preview_);
    details_ = new NelvoButton(l10n.posViewInvoice(), NelvoButtonVariant::ghost, NelvoButtonSize::sm);
    details_->setObjectName(QStringLiteral("saleCardViewInvoice"));
    details_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    actions->addWidget(details_);
    actions->addStretch(1);
    lines->addLayout(actions);
    // Comes last because showSale writes to every label and button without checking for null.
    showSale(texts, syncStatus, std::move(openPreview), std::move(openDetails));
}

void SalePrintCard::showSale(const Texts& texts, const std::string& syncStatus,
                             std::function<void()> openPreview, std::function<void()> openDetails) {
    number_->setText(texts.number);
    detail_->setText(texts.detailLine);
    total_->setText(texts.total);
    chip_->setText(texts.statusLabel);
    // A status without a colour of its own takes the theme's primary colour. The comparison below
    // is on the resulting colour, not on the status: two statuses of the same colour share one
    // style, and a changed primary colour is picked up at the next call. On the first call
    // chipTone_ is empty, which differs from any colour, so the chip is always styled once.
    const QRgb tone =
        printingSyncStatusColour(syncStatus).value_or(NelvoTheme::current().colorScheme.primary);
    if (chipTone_ != tone) {
        chipTone_ = tone;
        chip_->setStyleSheet(chipStyle(QColor(tone)));
    }
    // The actions belong to the sale just as the texts do; a reused card that kept the old ones
    // would open the previous sale.
    preview_->setOnPressed(std::move(openPreview));
    details_->setOnPressed(std::move(openDetails));
}

}  // namespace nelvo
