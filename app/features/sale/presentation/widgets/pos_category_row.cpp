/*
 * Builds a fixed-height row that starts as a busy line and becomes a strip of chips between two
 * arrow buttons. The constructor creates every part but leaves only the progress line unhidden;
 * showCategories swaps that around and rebuilds the chips from scratch. A chip click hands its id
 * to the `picked_` callback, while the arrows go through scrollBy, which animates the horizontal
 * bar.
 */
#include "features/sale/presentation/widgets/pos_category_row.h"

#include "design_system/controls/choice_chip.h"
#include "features/products/products.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "l10n/localized_content.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVariantAnimation>

#include <algorithm>
#include <utility>

namespace nelvo {

namespace {

constexpr int kCategoryRowHeight = 60;

}  // namespace

PosCategoryRow::PosCategoryRow(Picked picked, QWidget* parent) : QWidget(parent), picked_(std::move(picked)) {
    setObjectName(QStringLiteral("posCategoryRow"));
    setFixedHeight(kCategoryRowHeight);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    progress_ = new QProgressBar;
    // A range of 0 to 0 puts QProgressBar in its busy state, with no percentage.
    progress_->setRange(0, 0);
    progress_->setFixedHeight(3);
    progress_->setTextVisible(false);
    line->addWidget(progress_);
    auto* left = new QToolButton;
    left->setObjectName(QStringLiteral("posCategoriesLeft"));
    left->setArrowType(Qt::LeftArrow);
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chips_ = new QWidget;
    // The layout installs itself on `chips_`; showCategories fetches it again and casts it back to
    // QHBoxLayout, so the type must stay the same.
    new QHBoxLayout(chips_);
    chips_->layout()->setContentsMargins(0, 0, 0, 0);
    scroll_->setWidget(chips_);
    auto* right = new QToolButton;
    right->setObjectName(QStringLiteral("posCategoriesRight"));
    right->setArrowType(Qt::RightArrow);
    connect(left, &QToolButton::clicked, this, [this] { scrollBy(-200); });
    connect(right, &QToolButton::clicked, this, [this] { scrollBy(200); });
    for (QWidget* w : std::initializer_list<QWidget*>{left, scroll_, right}) {
        w->hide();
        line->addWidget(w, w == scroll_ ? 1 : 0);
    }
}

void PosCategoryRow::scrollBy(int delta) {
    auto* bar = scroll_->horizontalScrollBar();
    auto* anim = new QVariantAnimation(this);
    anim->setDuration(250);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    anim->setStartValue(bar->value());
    // Clamped so the animation ends where the bar can stand: from 100 with a maximum of 250, a
    // step of 200 stops at 250, not 300.
    anim->setEndValue(std::clamp(bar->value() + delta, 0, bar->maximum()));
    connect(anim, &QVariantAnimation::valueChanged, bar,
            [bar](const QVariant& v) { bar->setValue(v.toInt()); });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void PosCategoryRow::showCategories(const std::vector<PosCategory>& categories,
                                    const std::optional<std::string>& selected) {
    progress_->hide();
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != progress_)
            w->show();
    }
    auto* layout = chips_->layout();
    // takeAt only detaches the item, so widget and item are deleted separately; the trailing
    // stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto chip = [this, layout](const QString& label, std::optional<std::string> id, bool checked) {
        QPushButton* button = makeChoiceChip(label);
        button->setChecked(checked);
        button->setObjectName(QStringLiteral("posCategoryChip"));
        connect(button, &QPushButton::clicked, this, [this, button, id] {
            button->setChecked(true);
            picked_(id);
        });
        layout->addWidget(button);
    };
    chip(localizationsOf(this).commonAll(), std::nullopt, !selected);
    for (const auto& category : categories) {
        // An empty `selected` equals no id, so exactly one of "All" and the categories is meant by
        // it; a selected id missing from the list leaves every chip unchecked.
        chip(displayName(category, this), category.id, selected == category.id);
    }
    static_cast<QHBoxLayout*>(layout)->addStretch(1);
}

// Arrows and chips keep their state: hidden if no categories were shown before, and a later
// showCategories still fills the row.
void PosCategoryRow::showFailed() {
    progress_->hide();
}

}  // namespace nelvo
