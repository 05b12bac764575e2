/*
 * Runs a sheet that moves between three stacked pages: loading, error and record. It starts on the
 * spinner, and showError or showRecord later fills a page, brings it to the front and calls
 * updateGeometry, because sizeHint depends on the page in front. The page numbers 0, 1 and 2 come
 * from the order in which the constructor adds them, and sizeHint, showRecord and shownForm rely
 * on that order.
 */
#include "features/marketplace/presentation/sheets/marketplace_detail_sheet.h"

#include "core/errors/nelvo_error_text.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/progress_ring.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/marketplace/presentation/pages/marketplace_widgets.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

// Used for the outer layout and again in sizeHint, which must add the same margin back on both
// sides.
constexpr int kMargin = 24;

}  // namespace

MarketplaceDetailSheet::MarketplaceDetailSheet(const QString& name, QWidget* parent)
    : NelvoSheet(QString(), Look::plain(), parent) {
    setObjectName(name);
    QVBoxLayout* outer = column();
    outer->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    // A QStackedWidget shows the first page added to it, so adding the loading page first is what
    // makes the sheet open on the spinner.
    forms_ = new QStackedWidget(this);
    outer->addWidget(forms_);

    auto* loading = new QWidget(forms_);
    loading->setObjectName(QStringLiteral("marketplaceDetailLoading"));
    auto* loadingColumn = new QVBoxLayout(loading);
    auto* ring = new ProgressRing(36, 3.5, std::nullopt, loading);
    ring->setObjectName(QStringLiteral("marketplaceDetailSpinner"));
    ring->setFixedSize(36, 36);
    loadingColumn->addWidget(ring, 0, Qt::AlignCenter);
    loading->setMinimumHeight(160);
    forms_->addWidget(loading);

    error_ = NelvoText::label(QString(), NelvoTextStyle::bodyLarge, forms_);
    error_->setObjectName(QStringLiteral("marketplaceDetailError"));
    NelvoText::setTone(error_, NelvoTextTone::danger);
    error_->setWordWrap(true);
    error_->setAlignment(Qt::AlignCenter);
    // The same minimum height as the loading page, so a short error text does not make the sheet
    // collapse.
    error_->setMinimumHeight(160);
    forms_->addWidget(error_);

    QScrollArea* scroll = sheetScrollArea(forms_);
    scroll->setObjectName(QStringLiteral("marketplaceDetailRecord"));
    record_ = new QWidget(scroll);
    scroll->setWidget(record_);
    forms_->addWidget(scroll);
}

// A scroll area's own hint does not follow the full height of its content, so the record page is
// measured on record_ itself. Wrapped text and chips grow taller as they get narrower, hence
// heightForWidth. For example, a record_ 400 wide is measured at 560, and with a height of 300
// there the hint is 608 by 348.
QSize MarketplaceDetailSheet::sizeHint() const {
    QSize inner = forms_->currentWidget()->sizeHint();
    if (forms_->currentIndex() == 2) {
        const int width = std::max(record_->width(), 560);
        inner = QSize(width, record_->layout() && record_->layout()->hasHeightForWidth()
                                 ? record_->layout()->heightForWidth(width)
                                 : record_->sizeHint().height());
    }
    return QSize(std::max(inner.width(), 560) + 2 * kMargin, inner.height() + 2 * kMargin);
}

void MarketplaceDetailSheet::showError(const std::exception_ptr& error) {
    error_->setText(NelvoErrorText::of(this, error));
    forms_->setCurrentWidget(error_);
    updateGeometry();
}

// Meant to be called once per sheet: a QWidget takes a single layout, and actions_ is appended to
// without being cleared.
void MarketplaceDetailSheet::showRecord(const QString& headline, const std::string& status,
                                        const std::function<void(QVBoxLayout*, QWidget*)>& lines,
                                        const std::vector<MarketplaceDetailAction>& actions) {
    auto* column = new QVBoxLayout(record_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    headline_ = NelvoText::label(headline, NelvoTextStyle::headlineSmall, record_);
    headline_->setObjectName(QStringLiteral("marketplaceDetailHeadline"));
    QFont bold = headline_->font();
    bold.setWeight(QFont::Bold);
    headline_->setFont(bold);
    headline_->setWordWrap(true);
    keepStartAligned(headline_);
    top->addWidget(headline_, 1);
    // Top alignment keeps the badge beside the first line when the headline wraps.
    if (!status.empty()) {
        top->addWidget(marketplaceStatusBadge(localizationsOf(this), status, record_), 0, Qt::AlignTop);
    }
    column->addLayout(top);
    // Calling an empty std::function throws, so a sheet without extra lines may pass none.
    if (lines) {
        lines(column, record_);
    }
    if (!actions.empty()) {
        auto* row = new QWidget(record_);
        row->setObjectName(QStringLiteral("marketplaceDetailActions"));
        auto* wrap = new WrapLayout(row, 8, 8);
        wrap->setContentsMargins(0, 8, 0, 0);
        for (const MarketplaceDetailAction& action : actions) {
            auto* button = new NelvoButton(
                action.label, action.filled ? NelvoButtonVariant::primary : NelvoButtonVariant::secondary,
                NelvoButtonSize::md, row);
            button->setObjectName(action.name);
            button->setOnPressed(action.run);
            wrap->addWidget(button);
            // Kept for lookup by name; the buttons belong to `row` through their Qt parent.
            actions_.push_back(button);
        }
        column->addWidget(row);
    }
    // Takes up spare height, so the rows stay together at the top of a tall sheet.
    column->addStretch(1);
    forms_->setCurrentIndex(2);
    updateGeometry();
}

QString MarketplaceDetailSheet::shownForm() const {
    switch (forms_->currentIndex()) {
        case 0:
            return QStringLiteral("loading");
        case 1:
            return QStringLiteral("error");
        default:
            return QStringLiteral("record");
    }
}

// Returns the first match, so action names should be unique within a sheet. Until showRecord has
// added buttons, the answer is null.
NelvoButton* MarketplaceDetailSheet::action(const QString& name) const {
    for (NelvoButton* button : actions_) {
        if (button->objectName() == name) {
            return button;
        }
    }
    return nullptr;
}

QStringList MarketplaceDetailSheet::actionNames() const {
    QStringList names;
    for (const NelvoButton* button : actions_) {
        names << button->objectName();
    }
    return names;
}

}  // namespace nelvo
