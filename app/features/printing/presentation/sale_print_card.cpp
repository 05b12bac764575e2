#include "features/printing/presentation/sale_print_card.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/printing/presentation/printing_page_rules.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {

namespace {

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
    setStyleSheet(QStringLiteral(
        "#salePrintCard{border:1px solid palette(midlight);border-radius:14px;background:palette(base);}"));
    const AppLocalizations& l10n = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(16, 14, 16, 14);
    lines->setSpacing(6);

    auto* top = new QHBoxLayout;
    auto* number = NelvoText::label(texts.number, NelvoTextStyle::titleLarge, this);
    number->setObjectName(QStringLiteral("saleCardNumber"));
    QFont bold = number->font();
    bold.setBold(true);
    number->setFont(bold);
    keepStartAligned(number);
    top->addWidget(number, 1);
    chip_ = new QLabel(texts.statusLabel, this);
    chip_->setObjectName(QStringLiteral("saleCardSyncChip"));
    const std::optional<QRgb> tone = printingSyncStatusColour(syncStatus);
    chip_->setStyleSheet(chipStyle(tone ? QColor(*tone) : QColor(NelvoTheme::current().colorScheme.primary)));
    top->addWidget(chip_, 0, Qt::AlignVCenter);
    lines->addLayout(top);

    auto* detail = NelvoText::label(texts.detailLine, NelvoTextStyle::bodyMedium, this);
    detail->setObjectName(QStringLiteral("saleCardDetail"));
    NelvoText::setTone(detail, NelvoTextTone::secondary);
    detail->setWordWrap(true);
    keepStartAligned(detail);
    lines->addWidget(detail);
    auto* total = NelvoText::label(texts.total, NelvoTextStyle::titleMedium, this);
    total->setObjectName(QStringLiteral("saleCardTotal"));
    QFont totalFont = total->font();
    totalFont.setBold(true);
    total->setFont(totalFont);
    keepStartAligned(total);
    lines->addWidget(total);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    preview_ = new NelvoButton(l10n.commonPreview(), NelvoButtonVariant::secondary, NelvoButtonSize::sm);
    preview_->setObjectName(QStringLiteral("saleCardPreview"));
    preview_->setIcon(nelvoIcon(NelvoIconName::eye));
    preview_->setOnPressed(std::move(openPreview));
    preview_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    actions->addWidget(preview_);
    details_ = new NelvoButton(l10n.posViewInvoice(), NelvoButtonVariant::ghost, NelvoButtonSize::sm);
    details_->setObjectName(QStringLiteral("saleCardViewInvoice"));
    details_->setOnPressed(std::move(openDetails));
    details_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    actions->addWidget(details_);
    actions->addStretch(1);
    lines->addLayout(actions);
}

}  // namespace nelvo
