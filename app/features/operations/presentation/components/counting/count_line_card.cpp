/*
 * Shows one stock-take line as a tinted card with its figures and a field for a manual count. The
 * constructor builds the fixed frame once; renderDetails rebuilds the figures, renderEntry sets
 * the field and button to match editable_ and saving_, and arrange picks the stacked or
 * side-by-side layout from the width. submit hands the typed count to the save callback and locks
 * the entry until that callback reports back. New figures arrive through setLine, not through the
 * save's completion.
 */
#include "features/operations/presentation/components/counting/count_line_card.h"

#include "core/format/number_format.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/number_field_rules.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/clear_layout.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/operations/presentation/components/counting/counting_parts.h"
#include "features/operations/presentation/components/counting/inventory_count_labels.h"
#include "features/operations/presentation/components/counting/inventory_count_session_rules.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>

namespace nelvo {
namespace {

// Fills the editable field, so it avoids locale grouping: 'g' with 15 digits writes 12.5 as "12.5"
// and 3.0 as "3". A line not yet counted gives an empty field, which differs from a count of 0.
QString plainCount(const std::optional<double>& counted) {
    return counted ? QString::number(*counted, 'g', 15) : QString();
}

}  // namespace

CountLineCard::CountLineCard(const InventoryCountLineRecord& line, bool editable, FormatContext format,
                             Save save, QWidget* parent)
    : QFrame(parent), line_(line), editable_(editable), format_(std::move(format)), save_(std::move(save)) {
    setObjectName(QStringLiteral("countLineCard"));
    setProperty("lineId", QString::fromStdString(line_.id));
    setAttribute(Qt::WA_StyledBackground, true);
    const AppLocalizations& t = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    row_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
    row_->setContentsMargins(14, 12, 14, 12);
    row_->setSpacing(16);
    detailsBox_ = new QWidget(this);
    details_ = new QVBoxLayout(detailsBox_);
    details_->setContentsMargins(0, 0, 0, 0);
    details_->setSpacing(6);
    row_->addWidget(detailsBox_, 1);

    entry_ = new QWidget(this);
    entry_->setObjectName(QStringLiteral("countLineEntry"));
    auto* entryColumn = new QVBoxLayout(entry_);
    entryColumn->setContentsMargins(0, 0, 0, 0);
    entryColumn->setSpacing(8);
    count_ = new TextController(plainCount(line_.countedQuantity), this);
    countField_ = new FormattedNumberField(count_, entry_);
    countField_->setObjectName(QStringLiteral("countManualCount"));
    countField_->setLabel(t.inventoryCountManualCount());
    countField_->setDecimalPlaces(2);
    countField_->setRequired(false);
    // Submitting the field and pressing Save run the same submit, so its guards cover both.
    countField_->setOnSubmitted([this](const QString&) { submit(); });
    entryColumn->addWidget(countField_);
    saveButton_ = new NelvoButton(t.commonSave(), NelvoButtonVariant::secondary, NelvoButtonSize::md, entry_);
    saveButton_->setObjectName(QStringLiteral("countSaveLine"));
    saveButton_->setIcon(nelvoIcon(NelvoIconName::check));
    saveButton_->setOnPressed([this] { submit(); });
    entryColumn->addWidget(saveButton_);
    row_->addWidget(entry_);

    // The render calls use the widgets built above, and arrange needs row_ and entry_, so these
    // three stay last.
    renderDetails();
    renderEntry();
    arrange();
}

void CountLineCard::setLine(const InventoryCountLineRecord& line, bool editable) {
    // Both comparisons must run before line_ and editable_ are overwritten, or they would find no
    // difference.
    const bool countChanged = line.countedQuantity != line_.countedQuantity;
    const bool same = line == line_ && editable == editable_;
    line_ = line;
    editable_ = editable;
    // Rewriting the field only on a changed count protects typed text. With 5 stored and 7 typed,
    // an update that only raises scanCount leaves the 7; one that brings a count of 6 replaces it.
    if (countChanged) {
        count_->setText(plainCount(line_.countedQuantity));
    }
    if (!same) {
        renderDetails();
    }
    renderEntry();
}

void CountLineCard::setFormat(FormatContext format) {
    format_ = std::move(format);
    renderDetails();
}

void CountLineCard::renderDetails() {
    const AppLocalizations& t = localizationsOf(this);
    const QColor tone = operationsToneColor(lineStateTone(line_.countState));
    // The state's tone colours the card at 6% for the background and 35% for the border. HexArgb
    // is needed in the style sheet because the default colour name drops the alpha.
    QColor wash = tone;
    wash.setAlphaF(0.06);
    QColor edge = tone;
    edge.setAlphaF(0.35);
    setStyleSheet(
        QStringLiteral("#countLineCard { background: %1; border: 1px solid %2; border-radius: 14px; }")
            .arg(wash.name(QColor::HexArgb), edge.name(QColor::HexArgb)));
    // The details are rebuilt from nothing on each call, so the old rows have to go first or they
    // would pile up.
    clearLayout(details_);
    auto* top = new QHBoxLayout;
    QLabel* name = countInlineLabel(QString::fromStdString(line_.productName), detailsBox_);
    name->setObjectName(QStringLiteral("countLineName"));
    name->setWordWrap(true);
    // Product names are often Latin in an Arabic screen: they still start where the screen reads.
    keepStartAligned(name);
    top->addWidget(name, 1);
    QLabel* state =
        countStatusPill(lineStateLabel(t, line_.countState), lineStateTone(line_.countState), detailsBox_);
    state->setObjectName(QStringLiteral("countLineState"));
    top->addWidget(state, 0, Qt::AlignTop);
    details_->addLayout(top);
    const QString identity =
        joinPresent({line_.variantName, line_.sku, line_.primaryBarcode}, QStringLiteral(" · "));
    if (!identity.isEmpty()) {
        QLabel* sub = NelvoText::label(identity, NelvoTextStyle::bodySmall, detailsBox_);
        NelvoText::setTone(sub, NelvoTextTone::secondary);
        keepStartAligned(sub);
        details_->addWidget(sub);
    }
    auto* values = new QWidget(detailsBox_);
    auto* flow = new WrapLayout(values, 12, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(
        countSmallValue(t.inventoryCountExpected(), formatQuantity(format_, line_.expectedQuantity), values));
    // The test is for a present count, not a non-zero one, so a counted 0 is shown as a quantity
    // and only an uncounted line shows "-".
    flow->addWidget(countSmallValue(
        t.inventoryCountCounted(),
        line_.countedQuantity ? formatQuantity(format_, *line_.countedQuantity) : QStringLiteral("-"),
        values));
    flow->addWidget(countSmallValue(t.inventoryCountVariance(),
                                    formatQuantity(format_, line_.discrepancyQuantity), values));
    flow->addWidget(countSmallValue(t.inventoryCountScanEvents(), QString::number(line_.scanCount), values));
    details_->addWidget(values);
}

void CountLineCard::renderEntry() {
    const bool enabled = editable_ && !saving_;
    const QWidget* focused = QApplication::focusWidget();
    const bool focusedInEntry = focused && entry_->isAncestorOf(focused);
    // A disabled control that has the keyboard hands it on to the next one, and the list would
    // scroll to wherever that one is: the card holds the keyboard while it saves.
    if (!enabled && focusedInEntry) {
        setFocus(Qt::OtherFocusReason);
    }
    countField_->setEnabled(enabled);
    saveButton_->setEnabled(enabled);
    saveButton_->setLoading(saving_);
    // The keyboard goes back to the field only if the card still holds it. If the user moved
    // elsewhere during the save, focus stays there. It returns to the field even when Save had it
    // before.
    if (enabled && hasFocus()) {
        countField_->setFocus(Qt::OtherFocusReason);
    }
}

void CountLineCard::submit() {
    if (!editable_ || saving_ || !save_) {
        return;
    }
    const std::optional<double> counted = parsePlainNumber(count_->text().trimmed());
    // 0 is a valid count, meaning that nothing was found on the shelf.
    if (!counted || *counted < 0) {
        return;
    }
    // Set before save_ is called: a callback that finishes at once clears the flag inside the
    // call, and setting it afterwards would leave the card locked. It also stops a second submit
    // while the first runs.
    saving_ = true;
    renderEntry();
    // The save may outlast the card, for instance when the list is rebuilt, so the completion goes
    // through a QPointer, which turns null once the card is destroyed.
    QPointer<CountLineCard> self(this);
    save_(line_.id, *counted, [self] {
        if (self) {
            self->saving_ = false;
            self->renderEntry();
        }
    });
}

void CountLineCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    arrange();
}

void CountLineCard::arrange() {
    sideBySide_ = width() >= kSideBySideFrom;
    // Resizes that stay on one side of the limit change nothing: 619 is stacked, 620 is side by
    // side. arranged_ forces the first pass through, since row_ already starts as TopToBottom and
    // a narrow card would otherwise look finished.
    if (arranged_ && row_->direction() == (sideBySide_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom)) {
        return;
    }
    arranged_ = true;
    row_->setDirection(sideBySide_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (sideBySide_) {
        entry_->setFixedWidth(kEntryWidth);
    } else {
        // setFixedWidth set both the minimum and the maximum, so both have to be undone for the
        // entry to stretch when stacked.
        entry_->setMinimumWidth(0);
        entry_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

}  // namespace nelvo
