/*
 * Turns barcode records, packaging levels, generation rules, label templates and scan results into
 * cards. Each constructor reads its record once and fills the frame's single column from top to
 * bottom, so the order of the add calls is the order on screen. The cards keep no copy of the
 * record, so changed data needs a new card. Status, quantity, chip and summary texts come from
 * free functions that create no widgets, and the constructors wrap the results in badges and
 * labels parented to the card.
 */
#include "features/barcodes/presentation/components/barcode_cards.h"

#include "design_system/display/left_to_right_isolate.h"

#include "core/json/json_text.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "features/barcodes/presentation/components/barcode_labels.h"
#include "features/barcodes/presentation/components/barcode_preview.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace nelvo {

namespace {

// The spaces are part of the separator, so callers join their parts without adding their own.
const QString kBullet = QStringLiteral(" \u2022 ");

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// The badge is created with the card as parent, so Qt deletes it with the card even before
// addHeader places it.
BarcodeBadge* pill(const BarcodeStatus& status, QWidget* parent) {
    return new BarcodeBadge(status.label, status.tone, BarcodeBadge::Kind::statusPill, parent);
}

void addChip(WrapLayout* row, const QString& label, BarcodeTone tone, QWidget* parent) {
    row->addWidget(new BarcodeBadge(label, tone, BarcodeBadge::Kind::softChip, parent));
}

}  // namespace

// Archiving outranks the active flag: a barcode with archivedAt set and isActive still true shows
// as archived, in the muted tone.
BarcodeStatus barcodeRecordStatus(const AppLocalizations& texts, const PosBarcode& barcode) {
    if (barcode.archivedAt) {
        return {texts.commonArchived(), BarcodeTone::muted};
    }
    return activeStatus(texts, barcode.isActive);
}

// Inactive gets the warning tone, which keeps it distinct from the muted tone of an archived
// barcode.
BarcodeStatus activeStatus(const AppLocalizations& texts, bool active) {
    return active ? BarcodeStatus{texts.commonActive(), BarcodeTone::good}
                  : BarcodeStatus{texts.commonInactive(), BarcodeTone::warning};
}

QString packagingBaseQuantityText(double quantity) {
    // Infinity equals its own truncation, so the finite test is what keeps it away from the
    // integer cast. The 1e15 bound keeps the cast well inside the range of long long. Whole
    // numbers beyond the bound, fractions and non-finite values all take the two-decimal path
    // below.
    if (std::isfinite(quantity) && quantity == std::trunc(quantity) && std::abs(quantity) < 1e15) {
        return QString::number(static_cast<long long>(quantity));
    }
    return QString::number(quantity, 'f', 2);
}

QStringList labelTemplateChips(const PosBarcodeLabelTemplate& t) {
    QStringList chips;
    // Rounds to whole millimetres, halves away from zero: 57.5 gives "58" and 32.4 gives "32".
    const auto mm = [](double value) { return QString::number(static_cast<long long>(std::llround(value))); };
    // The test is for presence, not size, so a stored 0 still yields a chip. A width without a
    // height, or the reverse, yields none.
    if (t.paperWidthMm && t.paperHeightMm) {
        chips << mm(*t.paperWidthMm) + QChar(0x00D7) + mm(*t.paperHeightMm) + QStringLiteral(" mm");
    }
    if (t.dpi) {
        chips << QString::number(*t.dpi) + QStringLiteral(" DPI");
    }
    if (t.columns && t.rows) {
        chips << QString::number(*t.columns) + QChar(0x00D7) + QString::number(*t.rows);
    }
    return chips;
}

// Collects the parts first and joins them last, so a missing prefix or suffix leaves no stray
// bullet. A rule with neither gives just the length and step with one bullet between them.
QString barcodeRuleSummary(const AppLocalizations& texts, const PosBarcodeGenerationRule& rule) {
    QStringList parts;
    // A prefix can be present yet empty, and both cases must be skipped or the summary would name
    // a prefix with nothing after it. The suffix is treated the same way.
    if (rule.prefix && !rule.prefix->empty()) {
        parts << texts.barcodeManagerRulePrefix(text(*rule.prefix));
    }
    parts << texts.barcodeManagerRuleLength(rule.sequenceLength);
    parts << texts.barcodeManagerRuleStep(rule.step);
    if (rule.suffix && !rule.suffix->empty()) {
        parts << texts.barcodeManagerRuleSuffix(text(*rule.suffix));
    }
    return parts.join(kBullet);
}

// item.product is dereferenced without a test, so callers must pass an item that has its product.
BarcodeRecordCard::BarcodeRecordCard(const BarcodeManagerItem& item, const QList<QWidget*>& actions,
                                     QWidget* parent)
    : BarcodeCardFrame(parent) {
    setObjectName(QStringLiteral("barcodeRecordCard"));
    // Falls back to the card itself so that the lookup has a widget to start from when no parent
    // is given.
    const AppLocalizations& texts = localizationsOf(parent ? parent : this);
    QStringList lines{describeBarcodeContext(texts, item)};
    if (item.product->sku && !item.product->sku->empty()) {
        // The SKU is isolated before it enters the translated sentence, so its characters keep
        // their order inside right-to-left text.
        lines << texts.barcodeManagerSku(leftToRightIsolate(text(*item.product->sku)));
    }
    addHeader(text(item.product->name), lines, pill(barcodeRecordStatus(texts, item.barcode), this));
    column()->addWidget(
        new BarcodePreview(text(item.barcode.barcode), text(item.barcode.barcodeType), 52, false, this));
    QLabel* code = addText(text(item.barcode.barcode), false, false);
    code->setObjectName(QStringLiteral("barcodeCode"));
    // Mouse selection lets the user copy the code out of the card.
    code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Direction and alignment are both pinned, so the code keeps its reading order and its place
    // on the left when the rest of the card is laid out right to left.
    code->setLayoutDirection(Qt::LeftToRight);
    code->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    WrapLayout* chips = addChipRow();
    addChip(chips, barcodeTypeLabel(texts, item.barcode.barcodeType), BarcodeTone::muted, this);
    addChip(chips, barcodePurposeLabel(texts, item.barcode.purpose), BarcodeTone::muted, this);
    addChip(chips, barcodeSourceLabel(texts, item.barcode.sourceType), BarcodeTone::muted, this);
    // Primary is shown by an extra chip in the good tone; a non-primary barcode simply has no such
    // chip.
    if (item.barcode.isPrimary) {
        addChip(chips, texts.barcodeManagerPrimary(), BarcodeTone::good, this);
    }
    addActions(actions);
}

PackagingLevelCard::PackagingLevelCard(const PosPackagingLevel& level, const std::optional<PosUnit>& unit,
                                       const QList<QWidget*>& actions, QWidget* parent)
    : BarcodeCardFrame(parent) {
    setObjectName(QStringLiteral("packagingLevelCard"));
    const AppLocalizations& texts = localizationsOf(parent ? parent : this);
    addHeader(text(level.name), {describePackagingLevel(texts, level, unit)},
              pill(activeStatus(texts, level.isActive), this));
    WrapLayout* chips = addChipRow();
    addChip(chips, leftToRightIsolate(text(level.code)), BarcodeTone::muted, this);
    // The quantity is formatted here rather than by the translation, so 12 reads "12" and 2.5
    // reads "2.50" before the base-unit wording.
    addChip(
        chips,
        packagingBaseQuantityText(level.baseQuantity) + QLatin1Char(' ') + texts.barcodeManagerBaseUnits(),
        BarcodeTone::muted, this);
    if (level.isDefault) {
        addChip(chips, texts.commonDefault(), BarcodeTone::good, this);
    }
    if (level.isSellable) {
        addChip(chips, texts.commonSellable(), BarcodeTone::muted, this);
    }
    // An empty description is treated like a missing one, so the card gets no blank line.
    if (level.description && !level.description->empty()) {
        addText(text(*level.description), false, true);
    }
    addActions(actions);
}

BarcodeRuleCard::BarcodeRuleCard(const PosBarcodeGenerationRule& rule, const QList<QWidget*>& actions,
                                 QWidget* parent)
    : BarcodeCardFrame(parent) {
    setObjectName(QStringLiteral("barcodeRuleCard"));
    const AppLocalizations& texts = localizationsOf(parent ? parent : this);
    // The header has no subtitle; the rule's code follows as a muted line of its own.
    addHeader(text(rule.name), {}, pill(activeStatus(texts, rule.isActive), this));
    addText(leftToRightIsolate(text(rule.code)), false, true);
    WrapLayout* chips = addChipRow();
    addChip(chips, barcodeContextLabel(texts, rule.entityScope), BarcodeTone::muted, this);
    addChip(chips, barcodeTypeLabel(texts, rule.barcodeType), BarcodeTone::muted, this);
    addChip(chips, barcodeSourceLabel(texts, rule.sourceType), BarcodeTone::muted, this);
    if (rule.isDefault) {
        addChip(chips, texts.barcodeManagerDefaultRule(), BarcodeTone::good, this);
    }
    // The name is set on the returned label so that the summary can be told apart from the card's
    // other text labels, for instance with findChild.
    addText(barcodeRuleSummary(texts, rule), false, false)
        ->setObjectName(QStringLiteral("barcodeRuleSummary"));
    addActions(actions);
}

BarcodeLabelTemplateCard::BarcodeLabelTemplateCard(const PosBarcodeLabelTemplate& labelTemplate,
                                                   const QList<QWidget*>& actions, QWidget* parent)
    : BarcodeCardFrame(parent) {
    setObjectName(QStringLiteral("barcodeLabelTemplateCard"));
    const AppLocalizations& texts = localizationsOf(parent ? parent : this);
    addHeader(text(labelTemplate.name), {}, pill(activeStatus(texts, labelTemplate.isActive), this));
    addText(text(labelTemplate.code), false, true);
    WrapLayout* chips = addChipRow();
    for (const QString& chip : labelTemplateChips(labelTemplate)) {
        // Without isolation, right-to-left layout could swap the numbers around the sign, so that
        // a grid of "2×3" would read as "3×2".
        addChip(chips, leftToRightIsolate(chip), BarcodeTone::muted, this);
    }
    if (labelTemplate.isDefault) {
        addChip(chips, texts.barcodeManagerDefaultTemplate(), BarcodeTone::good, this);
    }
    addActions(actions);
}

BarcodeResolutionCard::BarcodeResolutionCard(const PosBarcodeResolution& r, QWidget* parent)
    : BarcodeCardFrame(parent) {
    setObjectName(QStringLiteral("barcodeResolutionCard"));
    const AppLocalizations& texts = localizationsOf(parent ? parent : this);
    // Resolved is tested before ambiguous, and whatever is neither counts as not found.
    const BarcodeStatus status =
        r.isResolved()    ? BarcodeStatus{texts.barcodeScanTesterResolved(), BarcodeTone::good}
        : r.isAmbiguous() ? BarcodeStatus{texts.barcodeScanTesterAmbiguous(), BarcodeTone::warning}
                          : BarcodeStatus{texts.barcodeScanTesterNotFound(), BarcodeTone::muted};
    addHeader(texts.barcodeScanTesterResolutionResult(), {}, pill(status, this));
    // Code and type are tested separately, so they fall back separately. A match with a code but
    // an empty type previews its own code as Code128; with no match at all, the raw scanned text
    // is previewed as Code128. The null test on r.barcode comes first in both, which makes the
    // later dereferences valid.
    const bool matchedCode = r.barcode && !r.barcode->barcode.empty();
    const bool matchedType = r.barcode && !r.barcode->barcodeType.empty();
    column()->addWidget(new BarcodePreview(
        text(matchedCode ? r.barcode->barcode : r.rawBarcode),
        matchedType ? text(r.barcode->barcodeType) : QStringLiteral("Code128"), 68, true, this));
    // Created without a parent; adding it to the column further down hands it to the card's
    // layout.
    auto* details = new QGridLayout();
    details->setHorizontalSpacing(16);
    details->setVerticalSpacing(6);
    const auto detail = [&](const QString& label, const QString& value, bool code) {
        // Reading the row count before either widget is added puts both in one new row at the end.
        // Rows therefore follow the order of the calls, and a skipped detail leaves no gap.
        const int row = details->rowCount();
        QLabel* name = barcodePlainLabel(label, this);
        NelvoText::apply(name, NelvoTextStyle::bodySmall);
        NelvoText::setTone(name, NelvoTextTone::secondary);
        QLabel* shown = barcodePlainLabel(code ? leftToRightIsolate(value) : value, this);
        shown->setObjectName(QStringLiteral("barcodeDetailValue"));
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        shown->setWordWrap(true);
        keepStartAligned(shown);
        // The name is held at the top so that it stays level with the first line when a long value
        // wraps.
        details->addWidget(name, row, 0, Qt::AlignTop);
        details->addWidget(shown, row, 1);
    };
    // Points into the resolution's metadata, so it is valid only as long as that object; here it
    // is used within the constructor. It is null when there is no such key, and a missing key and
    // a JSON null both end up as the "not available" text.
    const Json* source = r.metadata.find("source");
    detail(texts.barcodeScanTesterRawBarcode(), text(r.rawBarcode), true);
    detail(texts.barcodeScanTesterNormalized(), text(r.normalizedBarcode), true);
    detail(texts.barcodeScanTesterStrategy(), text(r.strategy), false);
    detail(
        texts.barcodeScanTesterSource(),
        source && !source->is_null() ? text(jsonValueText(*source)) : texts.barcodeScanTesterNotAvailable(),
        false);
    if (r.product) {
        detail(texts.barcodeManagerContextItem(), text(r.product->name), false);
    }
    if (r.variant) {
        detail(texts.barcodeManagerContextVariant(), text(r.variant->name), false);
    }
    if (r.unit) {
        // A unit named Box with code BX is shown as "Box (BX)".
        detail(texts.barcodeManagerContextUnitOfMeasure(), text(r.unit->name + " (" + r.unit->code + ")"),
               false);
    }
    if (r.packagingLevel) {
        // The quantity goes through formatDouble here, not through packagingBaseQuantityText as on
        // the packaging card.
        detail(texts.barcodeManagerContextPackagingLevel(),
               text(r.packagingLevel->name) + kBullet + text(formatDouble(r.packagingLevel->baseQuantity)),
               false);
    }
    // Gives spare width to the values, so the names column stays as narrow as its contents allow.
    details->setColumnStretch(1, 1);
    column()->addLayout(details);
    if (r.barcode) {
        WrapLayout* chips = addChipRow();
        addChip(chips, barcodeTypeLabel(texts, r.barcode->barcodeType), BarcodeTone::muted, this);
        addChip(chips, barcodePurposeLabel(texts, r.barcode->purpose), BarcodeTone::muted, this);
        addChip(chips, barcodeSourceLabel(texts, r.barcode->sourceType), BarcodeTone::muted, this);
        // The context found by the resolution wins over the one stored on the barcode, and "item"
        // stands in when neither is set.
        addChip(chips,
                barcodeContextLabel(texts, r.contextType.value_or(r.barcode->contextType.value_or("item"))),
                BarcodeTone::muted, this);
    }
}

BarcodeSectionCard::BarcodeSectionCard(const QString& title, const QString& subtitle, QWidget* body,
                                       const QList<QWidget*>& actions, QWidget* parent)
    : BarcodeCardFrame(parent) {
    setObjectName(QStringLiteral("barcodeSectionCard"));
    // Stays null when there are no actions, so the header is not given an empty container.
    QWidget* trailing = nullptr;
    if (!actions.isEmpty()) {
        trailing = new QWidget(this);
        auto* row = new QHBoxLayout(trailing);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        for (QWidget* action : actions) {
            // Adding an action to the row moves it under the trailing widget, which then owns it.
            row->addWidget(action);
        }
    }
    // An empty subtitle becomes an empty list, not a list holding one blank line.
    addHeader(title, subtitle.isEmpty() ? QStringList{} : QStringList{subtitle}, trailing);
    if (body) {
        // From here the card owns the body and deletes it with itself. A null body leaves a card
        // with just its header.
        body->setParent(this);
        column()->addWidget(body);
    }
}

}  // namespace nelvo
