/*
 * Builds the detail panel of a catalogue import: a prompt while nothing is selected, otherwise the
 * product, a form of store overrides, a preview of units and variants and the import button. The
 * widgets are made once in the constructor, and the form edits texts owned by the controller. When
 * the controller reports a change, refresh() brings the panel in line with it and rebuilds the
 * product's parts only if the product differs. Resizing only moves the form's fields between one
 * and two columns. Helpers beside the panel turn status words into labels and tones and route an
 * import's outcome to the screen.
 */
#include "features/catalog/presentation/catalog_import_views.h"

#include "core/errors/nelvo_error_text.h"
#include "core/format/number_format.h"
#include "core/logging/nelvo_logger.h"
#include "core/money/money_minor.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/clear_layout.h"
#include "design_system/display/progress_ring.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/catalog/presentation/catalog_import_controller.h"
#include "features/catalog/presentation/catalog_import_style.h"
#include "features/notifications/notifications.h"
#include "features/products/products.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nelvo {
namespace {

using catalog_import_ui::alpha;
using catalog_import_ui::buttonStyle;
using catalog_import_ui::centred;
using catalog_import_ui::colorName;
using catalog_import_ui::infoRow;
using catalog_import_ui::kToneGood;
using catalog_import_ui::kToneStop;
using catalog_import_ui::kToneWait;
using catalog_import_ui::lowered;
using catalog_import_ui::muted;
using catalog_import_ui::pill;
using catalog_import_ui::shown;
using catalog_import_ui::textField;
using catalog_import_ui::wrapped;

// Keeps an editor and a text controller showing the same text both ways.
void bind(QPlainTextEdit* editor, TextController* text) {
    // The controller's text wins at the start. It is set before the connections exist, so this
    // first fill is not sent back.
    editor->setPlainText(text->text());
    // The text controller is the context object and the editor the sender, so Qt drops the
    // connection when either of them is destroyed and the captured pointers are not used
    // afterwards.
    QObject::connect(editor, &QPlainTextEdit::textChanged, text,
                     [editor, text] { text->setText(editor->toPlainText()); });
    QObject::connect(text, &TextController::textChanged, editor, [editor](const QString& value) {
        // This test ends the round trip. Typing "ab" sets the controller's text, its signal comes
        // back with "ab", and nothing more happens. Without it setPlainText() would run on each
        // keystroke and throw the cursor back to the start.
        if (editor->toPlainText() != value) {
            editor->setPlainText(value);
        }
    });
}

// Prices, costs and stock thresholds share this builder, so thresholds accept two decimals as
// well. An override may stay empty, hence the field is not required.
FormattedNumberField* numberField(const char* objectName, const QString& label, TextController* text,
                                  QWidget* parent) {
    auto* field = new FormattedNumberField(text, parent);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setLabel(label);
    field->setDecimalPlaces(2);
    field->setRequired(false);
    return field;
}

// The theme's colours are written into the string when it is built, so a chip keeps them until the
// style is set again.
QString chipStyle() {
    const auto& scheme = NelvoTheme::current().colorScheme;
    // The multi-argument arg() fills both places of %3, the checked chip's background and its
    // border, from the one primary colour.
    return QStringLiteral(
               "QPushButton{background:transparent;color:%1;border:1px solid %2;border-radius:8px;"
               "padding:6px 12px;}QPushButton:checked{background:%3;color:%4;border-color:%3;}")
        .arg(colorName(scheme.onSurface), colorName(scheme.outlineVariant), colorName(scheme.primary),
             colorName(scheme.onPrimary));
}

// The sheet's block under a large bold title: no card, its rows below the title.
QFrame* titledBlock(const QString& objectName, const QString& title, QVBoxLayout** body, QWidget* parent) {
    auto* block = new QFrame(parent);
    block->setObjectName(objectName);
    // A fixed vertical policy holds the block at the height of its content, so spare room goes to
    // the panel's closing stretch.
    block->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* heading = new QLabel(title, block);
    heading->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;"));
    // The heading is the only item above the rows. section() counts it as 1, and
    // rebuildStructure() relies on that count when it clears old rows.
    column->addWidget(heading);
    *body = column;
    return block;
}

// A card with a bold title in the primary colour, a divider and its rows.
QFrame* detailCard(const QString& objectName, const QString& title, QVBoxLayout** body, QWidget* parent) {
    const auto& scheme = NelvoTheme::current().colorScheme;
    auto* card = new QFrame(parent);
    card->setObjectName(objectName);
    // As tall as its content: the panel scrolls rather than squeezing the fields.
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The rule is tied to the object name because a style without a selector would also give the
    // border to the labels and fields inside the card. Two cards with the same name under one
    // parent would share the rule.
    card->setStyleSheet(QStringLiteral("#%1{border:1px solid %2;border-radius:16px;}")
                            .arg(objectName, alpha(scheme.outlineVariant, 0.4 * 2.5)));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);
    auto* heading = new QLabel(title, card);
    heading->setStyleSheet(QStringLiteral("font-weight:bold;color:%1;").arg(colorName(scheme.primary)));
    column->addWidget(heading);
    // With the heading, this divider makes two items above the rows, the count section() records
    // for a card. Adding another fixed item here means raising that count too.
    auto* line = new QFrame(card);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(colorName(scheme.outlineVariant)));
    column->addWidget(line);
    *body = column;
    return card;
}

}  // namespace

namespace catalog_import_ui {

// The comparison uses the lowered word, while the fallback returns the word as it came, so an
// unknown "Paused" keeps its capital. A new word needs an entry here and, if it is to have its own
// colour, in stateTone().
QString stateLabel(const QObject* context, const std::string& word) {
    const AppLocalizations& l10n = localizationsOf(context);
    const QString key = lowered(word);
    if (key == QLatin1String("active"))
        return l10n.commonActive();
    if (key == QLatin1String("inactive"))
        return l10n.commonInactive();
    if (key == QLatin1String("draft"))
        return l10n.commonDraft();
    if (key == QLatin1String("archived"))
        return l10n.commonArchived();
    if (key == QLatin1String("discoverable"))
        return l10n.catalogImportDiscoverable();
    if (key == QLatin1String("private"))
        return l10n.catalogImportPrivate();
    if (key == QLatin1String("internal"))
        return l10n.catalogImportInternal();
    if (key == QLatin1String("customizable"))
        return l10n.catalogImportCustomizable();
    if (key == QLatin1String("published"))
        return l10n.catalogImportPublished();
    if (key == QLatin1String("not_published"))
        return l10n.catalogImportNotPublished();
    return QString::fromStdString(word);
}

// Groups the words that stateLabel() knows into three tones. "inactive" has a label but belongs to
// no group, so it ends at the theme's primary colour like an unknown word.
QRgb stateTone(const std::string& word) {
    const QString key = lowered(word);
    if (key == QLatin1String("active") || key == QLatin1String("discoverable") ||
        key == QLatin1String("customizable") || key == QLatin1String("published")) {
        return kToneGood;
    }
    if (key == QLatin1String("draft") || key == QLatin1String("internal") ||
        key == QLatin1String("not_published")) {
        return kToneWait;
    }
    if (key == QLatin1String("archived") || key == QLatin1String("private")) {
        return kToneStop;
    }
    return NelvoTheme::current().colorScheme.primary;
}

// The screen is the context of these connections, so they end when it is destroyed. Each call adds
// a further set, so a second call for the same screen would report each outcome twice.
void connectOutcomes(CatalogImportController* controller, QWidget* screen, std::function<void()> imported) {
    QObject::connect(controller, &CatalogImportController::importSucceeded, screen,
                     [imported = std::move(imported)] {
                         // The callback may be empty, and calling an empty std::function throws
                         // std::bad_function_call.
                         if (imported) {
                             imported();
                         }
                     });
    QObject::connect(controller, &CatalogImportController::importFailed, screen,
                     [screen](std::exception_ptr error) {
                         // The texts are looked up when the failure arrives, not when the
                         // connection is made.
                         NotificationService::showError(localizationsOf(screen).catalogImportImportFailed(),
                                                        NelvoErrorText::of(screen, error));
                     });
    QObject::connect(controller, &CatalogImportController::selectionFailed, screen,
                     [](std::exception_ptr error) {
                         // One logger serves all the connections and is created at the first
                         // failure.
                         static const NelvoLogger logger("catalog_import");
                         logger.warning("catalog_import_selection_failed", nullptr, errorText(error));
                     });
}

}  // namespace catalog_import_ui

// ---- Detail -----------------------------------------------------------------------------------

CatalogImportDetail::CatalogImportDetail(CatalogImportController* controller, catalog_import_ui::Look look,
                                         std::vector<PosTaxProfile> taxProfiles, FormatContext format,
                                         int twoColumnsAbove, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      look_(look),
      taxProfiles_(std::move(taxProfiles)),
      format_(std::move(format)),
      twoColumnsAbove_(twoColumnsAbove) {
    setObjectName(QStringLiteral("catalogImportDetail"));
    const AppLocalizations& l10n = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The stack holds two pages, the prompt and the scroll area. refresh() finds it again as the
    // parent widget of scroll_, so the scroll area has to stay a direct page of this stack.
    auto* stack = new QStackedWidget(this);
    outer->addWidget(stack);

    auto* promptIcon = new QLabel;
    promptIcon->setPixmap(nelvoIcon(NelvoIconName::box).pixmap(56, 56));
    auto* promptText = wrapped(l10n.catalogImportSelectProduct(), nullptr);
    promptText->setObjectName(QStringLiteral("catalogImportSelectPrompt"));
    prompt_ = centred(stack, {promptIcon, promptText});
    stack->addWidget(prompt_);

    scroll_ = new QScrollArea(stack);
    scroll_->setObjectName(QStringLiteral("catalogImportDetailScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    content_ = new QWidget(scroll_);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    // The product's own widgets get a separate container, so rebuildProduct() can empty its column
    // without touching the form below.
    productInfo_ = new QWidget(content_);
    productInfoColumn_ = new QVBoxLayout(productInfo_);
    productInfoColumn_->setContentsMargins(0, 0, 0, 0);
    productInfoColumn_->setSpacing(16);
    column->addWidget(productInfo_);

    // section() is called twice in this constructor and records the heading count each time. Both
    // calls agree because the look does not change between them.
    QVBoxLayout* overrides = nullptr;
    column->addWidget(section(QStringLiteral("catalogImportOverridesCard"),
                              l10n.catalogImportStoreOverrides(), &overrides, content_));
    grid_ = new QWidget(content_);
    grid_->setObjectName(QStringLiteral("catalogImportOverridesGrid"));
    // The grid starts with an empty layout. The fields are only created as its children here;
    // layoutGrid() gives them their cells.
    new QGridLayout(grid_);
    overrides->addWidget(grid_);
    name_ = textField("catalogImportNameOverride", l10n.catalogImportDisplayNameOverride(),
                      controller_->nameOverride(), grid_);
    sku_ = textField("catalogImportSkuOverride", l10n.catalogImportLocalSku(), controller_->skuOverride(),
                     grid_);
    NelvoInputFrame* reference =
        textField("catalogImportReferenceOverride", l10n.catalogImportLocalReferenceCode(),
                  controller_->localReferenceCode(), grid_);
    taxProfile_ = new NelvoDropdown(grid_);
    taxProfile_->setObjectName(QStringLiteral("catalogImportTaxProfile"));
    taxProfile_->setLabel(l10n.productsTaxProfile());
    // The first item carries a null value, which stands for the store's default, ahead of one item
    // for each tax profile.
    QList<NelvoDropdownItem> taxItems{{QVariant(), l10n.catalogImportStoreDefault(), {}}};
    for (const PosTaxProfile& profile : taxProfiles_) {
        taxItems.push_back({QString::fromStdString(profile.id), QString::fromStdString(profile.name), {}});
    }
    taxProfile_->setItems(taxItems);
    taxProfile_->setOnChanged([this](const QVariant& value) {
        // Null has to be tested before the conversion: as a string it would become "" and set an
        // empty id instead of no id. refresh() makes the opposite conversion.
        controller_->setTaxProfileId(
            value.isNull() ? std::nullopt : std::optional<std::string>(value.toString().toStdString()));
    });
    price_ = numberField("catalogImportPriceOverride", l10n.catalogImportPriceOverride(),
                         controller_->priceOverride(), grid_);
    FormattedNumberField* compareAt =
        numberField("catalogImportCompareAtOverride", l10n.catalogImportCompareAtOverride(),
                    controller_->compareAtPriceOverride(), grid_);
    cost_ = numberField("catalogImportCostOverride", l10n.catalogImportCostOverride(),
                        controller_->costOverride(), grid_);
    FormattedNumberField* low =
        numberField("catalogImportLowThreshold", l10n.catalogImportLowStockThreshold(),
                    controller_->stockThresholdLow(), grid_);
    FormattedNumberField* high =
        numberField("catalogImportHighThreshold", l10n.catalogImportHighStockThreshold(),
                    controller_->stockThresholdHigh(), grid_);
    // The order of this list is the order on screen, row by row. With two columns the name and the
    // SKU share the first row. The fields without a member of their own are reached for layout
    // only through this list, so a new field has to be added to it.
    gridFields_ = {name_, sku_, reference, taxProfile_, price_, compareAt, cost_, low, high};

    // Barcodes, notes and chips go straight into the section's column and not the grid, so they
    // keep the full width when the fields above form two columns.
    NelvoInputFrame* barcodes =
        textField("catalogImportStoreBarcodes", l10n.catalogImportStoreAddedBarcodes(),
                  controller_->additionalBarcodes(), content_);
    barcodes->setPrefixIcon(nelvoIcon(NelvoIconName::box));
    barcodes->setSupportingText(l10n.catalogImportStoreAddedBarcodesHelp());
    overrides->addWidget(barcodes);
    auto* notesLabel = muted(l10n.catalogImportLocalNotes(), content_);
    overrides->addWidget(notesLabel);
    auto* notes = new QPlainTextEdit(content_);
    notes->setObjectName(QStringLiteral("catalogImportLocalNotes"));
    notes->setPlaceholderText(l10n.catalogImportLocalNotes());
    // The limits follow the font: between two and four lines plus 16 pixels. With a line spacing
    // of 15 the editor is 46 to 76 pixels high.
    const int line = notes->fontMetrics().lineSpacing();
    notes->setMinimumHeight(line * 2 + 16);
    notes->setMaximumHeight(line * 4 + 16);
    bind(notes, controller_->localNotes());
    overrides->addWidget(notes);
    auto* chips = new QHBoxLayout;
    activeChip_ = new QPushButton(l10n.commonActive(), content_);
    activeChip_->setObjectName(QStringLiteral("catalogImportActiveChip"));
    sellableChip_ = new QPushButton(l10n.catalogImportSellable(), content_);
    sellableChip_->setObjectName(QStringLiteral("catalogImportSellableChip"));
    for (QPushButton* chip : {activeChip_, sellableChip_}) {
        chip->setCheckable(true);
        chip->setStyleSheet(chipStyle());
        chips->addWidget(chip);
    }
    chips->addStretch();
    // The chips listen to clicked and not toggled. refresh() calls setChecked(), which emits
    // toggled but not clicked, so showing the controller's state does not write it back.
    connect(activeChip_, &QPushButton::clicked, this, [this](bool on) { controller_->setActive(on); });
    connect(sellableChip_, &QPushButton::clicked, this, [this](bool on) { controller_->setSellable(on); });
    overrides->addLayout(chips);

    // The column is kept as a member because rebuildStructure() refills it for each new product,
    // below the heading that stays.
    structure_ = section(QStringLiteral("catalogImportStructureCard"),
                         l10n.catalogImportSharedStructurePreview(), &structureColumn_, content_);
    column->addWidget(structure_);

    import_ = new QPushButton(content_);
    import_->setObjectName(QStringLiteral("catalogImportImport"));
    import_->setFixedHeight(52);
    // Keeps the product's block at its natural height, so the stretch at the end of the column
    // takes the spare room.
    productInfo_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    import_->setStyleSheet(buttonStyle(true));
    // There is no check in this handler. refresh() enables the button only while canImport()
    // holds, so whatever changes that answer has to lead to the controller's changed signal.
    connect(import_, &QPushButton::clicked, this, [this] { controller_->importSelected(); });
    // While importing, a small ring stands where the icon was, beside the button's words.
    importBusy_ = new QWidget(import_);
    importBusy_->setObjectName(QStringLiteral("catalogImportImporting"));
    // The overlay covers the button, so it has to let mouse events through to it.
    importBusy_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* busyRow = new QHBoxLayout(importBusy_);
    busyRow->setContentsMargins(0, 0, 0, 0);
    busyRow->setSpacing(8);
    busyRow->addStretch();
    busyRow->addWidget(
        new ProgressRing(16, 2, QColor::fromRgba(NelvoTheme::current().colorScheme.outline), importBusy_));
    importBusyText_ = new QLabel(l10n.catalogImportImporting(), importBusy_);
    importBusyText_->setStyleSheet(QStringLiteral("color:%1;font-weight:bold;")
                                       .arg(colorName(NelvoTheme::current().colorScheme.outline)));
    busyRow->addWidget(importBusyText_);
    busyRow->addStretch();
    // A layout on the button itself stretches the overlay over its whole area, and the stretches
    // on both sides of the row centre the ring and its text.
    auto* busyFill = new QHBoxLayout(import_);
    busyFill->setContentsMargins(0, 0, 0, 0);
    busyFill->addWidget(importBusy_);
    importBusy_->hide();
    column->addWidget(import_);
    column->addStretch();
    // The content gets its layout and children before it is handed over, since QScrollArea expects
    // the layout to be in place by then.
    scroll_->setWidget(content_);
    stack->addWidget(scroll_);

    connect(controller_, &CatalogImportController::changed, this, &CatalogImportDetail::refresh);
    // gridColumns_ starts at 0, which matches neither one nor two columns, so this first call
    // places the fields whatever the width is. The refresh after it fills in the controller's
    // present state without waiting for a signal.
    layoutGrid();
    refresh();
}

// Picks the frame that suits the look and records how many items stand above its rows: 1 for the
// sheet's title, 2 for the card's title and divider. A count too low would let rebuildStructure()
// delete the heading, one too high would leave an old row behind.
QFrame* CatalogImportDetail::section(const QString& objectName, const QString& title, QVBoxLayout** body,
                                     QWidget* parent) {
    if (look_ == catalog_import_ui::Look::sheet) {
        sectionHeading_ = 1;
        return titledBlock(objectName, title, body, parent);
    }
    sectionHeading_ = 2;
    return detailCard(objectName, title, body, parent);
}

// Turning off the panel's own scrolling also means it must be tall enough to show its whole
// content, so the minimum height is worked out again here.
void CatalogImportDetail::setScrollsItself(bool scrolls) {
    scrollsItself_ = scrolls;
    scroll_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    fitHeight();
}

void CatalogImportDetail::fitHeight() {
    if (scrollsItself_) {
        // Clears a minimum left from a time when the screen did the scrolling; otherwise the panel
        // could not shrink below it.
        setMinimumHeight(0);
        return;
    }
    // Only the page on view is measured, so a long form hidden behind the prompt does not make the
    // panel tall.
    const QWidget* shownNow = controller_->selected() ? content_ : prompt_;
    // A prompt that asks for 120 pixels still gets 200, while a form that asks for 900 gets 900.
    setMinimumHeight(std::max(shownNow->sizeHint().height(), 200));
}

void CatalogImportDetail::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Cheap to call on each resize, because layoutGrid() returns at once while the number of
    // columns stays the same.
    layoutGrid();
}

void CatalogImportDetail::layoutGrid() {
    // The grid sits inside the card's and the panel's margins.
    const int available = width() - 2 * 20 - 2 * 16;
    // The margins take 72 pixels and the limit itself still counts as narrow. With a limit of 600,
    // a panel 672 wide leaves 600 and gets one column, and one 673 wide leaves 601 and gets two.
    const int columns = available > twoColumnsAbove_ ? 2 : 1;
    if (columns == gridColumns_) {
        return;
    }
    gridColumns_ = columns;
    auto* layout = static_cast<QGridLayout*>(grid_->layout());
    // removeWidget() only takes a field out of the layout. It remains a child of the grid with its
    // text intact, and can then be added at its new cell.
    for (QWidget* field : gridFields_) {
        layout->removeWidget(field);
    }
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(10);
    for (std::size_t i = 0; i < gridFields_.size(); ++i) {
        // Index 5 lands in row 2, column 1 with two columns, and in row 5, column 0 with one. Nine
        // fields in two columns make five rows, the last holding a single field.
        layout->addWidget(gridFields_[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    }
    layout->setColumnStretch(0, 1);
    // QGridLayout keeps a column it once had, so the second one is set back to no stretch, or it
    // would go on claiming half the width after a return to one column.
    layout->setColumnStretch(1, columns == 2 ? 1 : 0);
    grid_->setProperty("columns", columns);
}

// Runs once at construction and then on each change of the controller. It reads the whole state
// anew, so it does not matter what changed or how often it is called.
void CatalogImportDetail::refresh() {
    const AppLocalizations& l10n = localizationsOf(this);
    auto* stack = static_cast<QStackedWidget*>(scroll_->parentWidget());
    const std::optional<CatalogProductSnapshot>& selected = controller_->selected();
    stack->setCurrentWidget(selected ? static_cast<QWidget*>(scroll_) : prompt_);
    // Snapshots are compared by value. A change that leaves the product alone keeps its widgets,
    // and the same product with new data is built again.
    if (selected && (!shownProduct_ || *shownProduct_ != *selected)) {
        // The copy has to be stored first, because rebuildProduct() reads the product from
        // shownProduct_.
        shownProduct_ = *selected;
        rebuildProduct();
    } else if (!selected) {
        // Forgetting the product makes a later selection rebuild, even if it is the same one. The
        // old widgets stay in place behind the prompt until then.
        shownProduct_.reset();
    }
    // A null value selects the first item, the store's default.
    taxProfile_->setValue(controller_->taxProfileId()
                              ? QVariant(QString::fromStdString(*controller_->taxProfileId()))
                              : QVariant());
    activeChip_->setChecked(controller_->active());
    sellableChip_->setChecked(controller_->sellable());
    import_->setEnabled(controller_->canImport());
    const bool importing = controller_->importing();
    // The button's own text and icon are emptied during an import because the overlay draws its
    // ring and words in the same place.
    import_->setText(importing ? QString() : l10n.catalogImportImportIntoStore());
    import_->setIcon(importing ? QIcon() : nelvoIcon(NelvoIconName::arrowForward));
    importBusyText_->setText(l10n.catalogImportImporting());
    importBusy_->setVisible(importing);
    // Comes last because the height depends on the selected product and on the rows just rebuilt.
    fitHeight();
}

// Adds the page look's header and information card to productInfoColumn_, which rebuildProduct()
// has just emptied. Optional values that are missing show a dash, a missing category its own text,
// and a missing description adds no row.
void CatalogImportDetail::addPageHeader(const CatalogProductSnapshot& product) {
    const AppLocalizations& l10n = localizationsOf(this);
    const auto& scheme = NelvoTheme::current().colorScheme;
    const QString dash = QStringLiteral("-");

    auto* header = new QWidget(productInfo_);
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(14);
    auto* square = new QLabel(header);
    square->setFixedSize(72, 72);
    square->setAlignment(Qt::AlignCenter);
    square->setPixmap(nelvoIcon(NelvoIconName::box).pixmap(32, 32));
    square->setStyleSheet(
        QStringLiteral("background:%1;border:1px solid %2;border-radius:14px;")
            .arg(colorName(scheme.surfaceContainerHighest), colorName(scheme.outlineVariant)));
    headerRow->addWidget(square, 0, Qt::AlignTop);
    auto* headerTexts = new QVBoxLayout;
    auto* name = new QLabel(QString::fromStdString(product.name), header);
    name->setObjectName(QStringLiteral("catalogImportProductName"));
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;"));
    headerTexts->addWidget(name);
    headerTexts->addWidget(
        muted(shown(product.categoryName).value_or(l10n.catalogImportUncategorized()), header));
    auto* pills = new QWidget(header);
    auto* pillRow = new WrapLayout(pills);
    pillRow->setContentsMargins(0, 4, 0, 0);
    // These are keys for stateLabel() and stateTone(), not texts to show. An active, private,
    // unpublished product gives "active", "private" and "not_published"; the customizable pill
    // appears only when it applies, while one of the two publishing words is present in either
    // case.
    std::vector<std::string> words{product.status, product.visibility};
    if (product.isCustomizable) {
        words.emplace_back("customizable");
    }
    words.emplace_back(product.isPublished ? "published" : "not_published");
    for (const std::string& word : words) {
        pillRow->addWidget(
            pill(catalog_import_ui::stateLabel(this, word), catalog_import_ui::stateTone(word), pills));
    }
    headerTexts->addWidget(pills);
    // The texts take the width left beside the square, which gives the name and the pills room to
    // wrap.
    headerRow->addLayout(headerTexts, 1);
    productInfoColumn_->addWidget(header);

    QVBoxLayout* info = nullptr;
    productInfoColumn_->addWidget(detailCard(QStringLiteral("catalogImportInfoCard"),
                                             l10n.catalogImportCatalogInformation(), &info, productInfo_));
    info->addWidget(infoRow(l10n.catalogImportCentralSku(), shown(product.sku).value_or(dash), productInfo_));
    info->addWidget(infoRow(l10n.docReference(), shown(product.referenceCode).value_or(dash), productInfo_));
    info->addWidget(infoRow(l10n.catalogImportBarcodeLabel(), shown(product.primaryBarcode).value_or(dash),
                            productInfo_));
    info->addWidget(
        infoRow(l10n.catalogImportDefaultPrice(), formatMoney(format_, product.defaultPrice), productInfo_));
    info->addWidget(
        infoRow(l10n.catalogImportDefaultCost(), formatMoney(format_, product.defaultCost), productInfo_));
    if (const std::optional<QString> description = shown(product.description)) {
        QLabel* text = muted(*description, productInfo_);
        text->setWordWrap(true);
        info->addWidget(text);
    }
}

// Needs shownProduct_ to be set, which refresh() sees to. It replaces the product's block and the
// structure rows but only changes the hints of the form's fields.
void CatalogImportDetail::rebuildProduct() {
    const CatalogProductSnapshot& product = *shownProduct_;
    clearLayout(productInfoColumn_);
    if (look_ == catalog_import_ui::Look::sheet) {
        catalog_import_ui::addSheetPreview(productInfoColumn_, product, format_, productInfo_);
    } else {
        addPageHeader(product);
    }
    // The catalogue's values go in as hints and not as text, so they show what applies without an
    // override and are not mistaken for one.
    name_->setHint(QString::fromStdString(product.name));
    sku_->setHint(QString::fromStdString(product.sku.value_or("")));
    // Rounding matters because the price is a floating-point number: 0.29 * 100 gives
    // 28.999999999999996, which llround() turns into 29 where a plain cast would give 28.
    price_->setHintText(QString::fromStdString(product_editor::moneyTextFromMinor(
        static_cast<std::int64_t>(std::llround(product.defaultPrice * 100.0)))));
    cost_->setHintText(QString::fromStdString(product_editor::moneyTextFromMinor(
        static_cast<std::int64_t>(std::llround(product.defaultCost * 100.0)))));

    rebuildStructure(product);
}

void CatalogImportDetail::rebuildStructure(const CatalogProductSnapshot& product) {
    using catalog_import_ui::Look;
    const AppLocalizations& l10n = localizationsOf(this);
    const auto& scheme = NelvoTheme::current().colorScheme;
    // Everything under the section's heading is this product's.
    while (structureColumn_->count() > sectionHeading_) {
        // Taking an item moves the next one up, so the index stays the same. A card with five
        // items loses the one at index 2 three times and keeps its title and divider.
        QLayoutItem* item = structureColumn_->takeAt(sectionHeading_);
        if (QWidget* widget = item->widget()) {
            // deleteLater() waits for the event loop, so the old row is hidden at once; otherwise
            // it could still be painted among the new ones.
            widget->hide();
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            // A layout is its own item: the delete below is its only one.
            clearLayout(inner);
        }
        // For a widget this frees only the layout's wrapper item; the widget itself goes through
        // deleteLater() above.
        delete item;
    }
    // The page leaves out a section with nothing in it; the sheet always shows its heading.
    structure_->setVisible(look_ == Look::sheet || !product.units.empty() || !product.variants.empty());
    if (!product.units.empty()) {
        // Only the page puts captions over the units and the variants. The sheet goes straight
        // from the section's title to the rows.
        if (look_ == Look::page) {
            structureColumn_->addWidget(muted(l10n.catalogImportUnits(), structure_));
        }
        auto* units = new QWidget(structure_);
        auto* unitRow = new WrapLayout(units);
        unitRow->setContentsMargins(0, 0, 0, 0);
        for (const PosUnit& unit : product.units) {
            QLabel* chip = pill(catalog_import_ui::unitChipText(unit, look_), scheme.primary, units);
            chip->setObjectName(QStringLiteral("catalogImportUnitChip"));
            unitRow->addWidget(chip);
        }
        structureColumn_->addWidget(units);
    }
    if (!product.variants.empty() && look_ == Look::page) {
        structureColumn_->addWidget(muted(l10n.catalogImportVariants(), structure_));
    }
    // One row for each variant, in the order the product lists them; a product without variants
    // adds none.
    for (const PosVariant& variant : product.variants) {
        auto* row = new QWidget(structure_);
        row->setObjectName(QStringLiteral("catalogImportVariantRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* name = new QLabel(QString::fromStdString(variant.name), row);
        QLabel* options = muted(catalog_import_ui::variantOptionsText(variant, look_), row);
        options->setObjectName(QStringLiteral("catalogImportVariantOptions"));
        if (look_ == Look::sheet) {
            // A compact list row: the name over its options, the adjustment at the end.
            auto* texts = new QVBoxLayout;
            texts->setSpacing(0);
            texts->addWidget(name);
            texts->addWidget(options);
            line->addLayout(texts, 1);
        } else {
            // Name and options share the width 3 to 4 in each row, which keeps the columns roughly
            // in line although every row has its own layout.
            line->addWidget(name, 3);
            line->addWidget(options, 4);
        }
        // The adjustment is already in minor units, so it needs none of the rounding used for the
        // default price and cost.
        auto* adjustment = new QLabel(
            QString::fromStdString(MoneyMinor(variant.priceAdjustmentMinor).toDecimalString()), row);
        // Trailing alignment follows the layout direction, so the amount stays at the end of the
        // row in right-to-left languages too.
        adjustment->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        line->addWidget(adjustment);
        structureColumn_->addWidget(row);
    }
}

}  // namespace nelvo
