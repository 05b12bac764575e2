/*
 * Builds the filter bar and result area of the import screens and keeps them in step with a
 * CatalogImportController. User input flows into the controller as filter values, loads and
 * product choices; the display flows back when the controller emits changed() and refresh() reads
 * its state again. refresh() picks one of four stacked pages, then calls rebuildRows(), which
 * replaces the tiles when the ids or the selected id differ from the last build. The controller is
 * a plain pointer that is not owned, so it has to outlive the browser. The constructor starts no
 * load; the controller begins as loading, so the progress page stays up until a first load ends.
 */
#include "features/catalog/presentation/catalog_import_browser.h"

#include "core/errors/nelvo_error_text.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/clear_layout.h"
#include "design_system/display/progress_ring.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/catalog/presentation/catalog_import_controller.h"
#include "features/catalog/presentation/catalog_import_style.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace nelvo {
namespace {

using catalog_import_ui::alpha;
using catalog_import_ui::colorName;
using catalog_import_ui::kToneGood;
using catalog_import_ui::kToneStop;
using catalog_import_ui::kToneWait;
using catalog_import_ui::lowered;
using catalog_import_ui::muted;
using catalog_import_ui::shown;
using catalog_import_ui::textField;

using catalog_import_ui::buttonStyle;
using catalog_import_ui::centred;
using catalog_import_ui::wrapped;

// The page's result row: an icon, the name over the category, the status dot and the SKU.
QPushButton* pageTile(const CatalogProductSnapshot& product, bool selected, QWidget* host) {
    const AppLocalizations& l10n = localizationsOf(host);
    const auto& scheme = NelvoTheme::current().colorScheme;
    auto* tile = new QPushButton(host);
    tile->setObjectName(QStringLiteral("catalogImportRow"));
    tile->setProperty("productId", QString::fromStdString(product.id));
    tile->setProperty("selected", selected);
    tile->setCursor(Qt::PointingHandCursor);
    // The #catalogImportRow selector confines the border and background to the button. A bare
    // property list would be inherited by the labels inside, and each of them would draw its own
    // frame.
    tile->setStyleSheet(QStringLiteral("QPushButton#catalogImportRow{text-align:left;background:%1;"
                                       "border:%2 solid %3;border-radius:12px;}")
                            .arg(selected ? alpha(scheme.primary, 0.10) : QStringLiteral("transparent"),
                                 selected ? QStringLiteral("1.5px") : QStringLiteral("1px"),
                                 selected ? colorName(scheme.primary) : colorName(scheme.outlineVariant)));
    auto* line = new QHBoxLayout(tile);
    line->setContentsMargins(10, 8, 10, 8);
    line->setSpacing(10);
    auto* icon = new QLabel(tile);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(nelvoIcon(NelvoIconName::box).pixmap(20, 20));
    icon->setStyleSheet(
        QStringLiteral("background:%1;border-radius:10px;")
            .arg(selected ? alpha(scheme.primary, 0.15) : colorName(scheme.surfaceContainerHighest)));
    line->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new QLabel(QString::fromStdString(product.name), tile);
    name->setObjectName(QStringLiteral("catalogImportRowName"));
    // Two steps of arg(): the inner one builds the colour rule, the outer one inserts it. An
    // unselected row inserts an empty string and keeps the weight alone, so the label's text
    // colour comes from its surroundings.
    name->setStyleSheet(
        QStringLiteral("font-weight:600;%1")
            .arg(selected ? QStringLiteral("color:%1;").arg(colorName(scheme.primary)) : QString()));
    texts->addWidget(name);
    // A category that shown() turns down gets the "uncategorized" text, so this second line is
    // present on each tile, unlike the SKU below, which is left out when there is none.
    texts->addWidget(muted(shown(product.categoryName).value_or(l10n.catalogImportUncategorized()), tile));
    line->addLayout(texts, 1);
    auto* end = new QVBoxLayout;
    end->setSpacing(2);
    auto* dot = new QLabel(tile);
    dot->setObjectName(QStringLiteral("catalogImportStatusDot"));
    dot->setFixedSize(8, 8);
    // The status is compared in the form lowered() returns, so the literals here have to stay in
    // lower case. A status outside these three falls through to the neutral outline colour instead
    // of being hidden.
    const QString status = lowered(product.status);
    const QRgb dotTone = status == QLatin1String("active")     ? kToneGood
                         : status == QLatin1String("draft")    ? kToneWait
                         : status == QLatin1String("archived") ? kToneStop
                                                               : scheme.outline;
    // The radius is half of the 8 px side, which turns the square label into a circle. Changing
    // the fixed size means changing the radius with it.
    dot->setStyleSheet(QStringLiteral("background:%1;border-radius:4px;").arg(colorName(dotTone)));
    end->addWidget(dot, 0, Qt::AlignTrailing);
    if (const std::optional<QString> sku = shown(product.sku)) {
        end->addWidget(muted(*sku, tile), 0, Qt::AlignTrailing);
    }
    line->addLayout(end);
    // A QPushButton takes its size hint from its own text and icon, not from a layout placed
    // inside it, so without this the row would collapse. The icon needs 40 px plus the 8 px
    // margins above and below, 56 in all, which fits into 60.
    tile->setMinimumHeight(60);
    return tile;
}

}  // namespace

CatalogImportBrowser::CatalogImportBrowser(CatalogImportController* controller, catalog_import_ui::Look look,
                                           QWidget* parent)
    : QFrame(parent), controller_(controller), look_(look) {
    setObjectName(QStringLiteral("catalogImportBrowser"));
    // The texts are looked up through the parent where there is one; refresh() later uses the
    // browser itself.
    const AppLocalizations& l10n = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    const auto& scheme = NelvoTheme::current().colorScheme;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* filters = new QWidget(this);
    filters->setObjectName(QStringLiteral("catalogImportFilters"));
    filters->setAttribute(Qt::WA_StyledBackground);
    filters->setStyleSheet(
        QStringLiteral("#catalogImportFilters{background:%1;}").arg(colorName(scheme.surfaceContainerLow)));
    auto* filterColumn = new QVBoxLayout(filters);
    filterColumn->setContentsMargins(12, 12, 12, 12);
    filterColumn->setSpacing(8);
    auto* first = new QHBoxLayout;
    // The field is given the controller's own TextController, the same object applyFilters()
    // reads, so no separate step copies the typed text before a load.
    search_ = textField("catalogImportSearch", {}, controller_->query(), filters);
    search_->setHint(l10n.commonSearch());
    search_->setDense(true);
    search_->setPrefixIcon(nelvoIcon(NelvoIconName::search));
    clearSearch_ = new QPushButton;
    clearSearch_->setObjectName(QStringLiteral("catalogImportClearSearch"));
    clearSearch_->setIcon(nelvoIcon(NelvoIconName::close));
    clearSearch_->setFlat(true);
    clearSearch_->setCursor(Qt::PointingHandCursor);
    search_->setSuffixWidget(clearSearch_);
    // The text has to be emptied before the load starts, because applyFilters() reads the query at
    // the moment it is called. The barcode and both dropdown filters stay in force.
    connect(clearSearch_, &QPushButton::clicked, this, [this] {
        controller_->query()->setText({});
        controller_->applyFilters();
    });
    connect(search_->editor(), &QLineEdit::returnPressed, this, [this] { controller_->applyFilters(); });
    first->addWidget(search_, 1);
    apply_ = new QPushButton(nelvoIcon(NelvoIconName::filter), l10n.catalogImportApplyFilters(), filters);
    apply_->setObjectName(QStringLiteral("catalogImportApplyFilters"));
    apply_->setStyleSheet(buttonStyle(false));
    connect(apply_, &QPushButton::clicked, this, [this] { controller_->applyFilters(); });
    first->addWidget(apply_);
    filterColumn->addLayout(first);

    auto* second = new QHBoxLayout;
    barcode_ = textField("catalogImportBarcode", {}, controller_->barcode(), filters);
    barcode_->setHint(l10n.catalogImportBarcodeLabel());
    barcode_->setDense(true);
    barcode_->setPrefixIcon(nelvoIcon(NelvoIconName::box));
    connect(barcode_->editor(), &QLineEdit::returnPressed, this, [this] { controller_->applyFilters(); });
    second->addWidget(barcode_, 1);
    status_ = new NelvoDropdown(filters);
    status_->setObjectName(QStringLiteral("catalogImportStatusFilter"));
    // The sheet and the page share this filter and its values; the look changes just the label
    // here and the kind of tile in rebuildRows().
    status_->setLabel(look_ == catalog_import_ui::Look::sheet ? l10n.barcodeManagerStatusTitle()
                                                              : l10n.catalogImportStatus());
    // The null QVariant is the entry for "no filter". The other values are the status strings
    // handed to the controller as they stand, so they are data and must not be translated; the
    // second member is the visible text.
    status_->setItems({{QVariant(), l10n.commonAll(), {}},
                       {QStringLiteral("draft"), l10n.commonDraft(), {}},
                       {QStringLiteral("active"), l10n.commonActive(), {}},
                       {QStringLiteral("archived"), l10n.commonArchived(), {}}});
    status_->setValue(QVariant());
    // A null value becomes nullopt rather than an empty string. The setter emits changed(), so
    // refresh() runs while this callback is still active and writes the stored value back into the
    // dropdown.
    status_->setOnChanged([this](const QVariant& value) {
        controller_->setStatusFilter(
            value.isNull() ? std::nullopt : std::optional<std::string>(value.toString().toStdString()));
    });
    second->addWidget(status_, 1);
    // No items are set here: the categories arrive with the first full load, and refresh() fills
    // the dropdown.
    category_ = new NelvoDropdown(filters);
    category_->setObjectName(QStringLiteral("catalogImportCategoryFilter"));
    category_->setLabel(l10n.catalogImportCategoryLabel());
    category_->setOnChanged([this](const QVariant& value) {
        controller_->setCategoryFilter(
            value.isNull() ? std::nullopt : std::optional<std::string>(value.toString().toStdString()));
    });
    second->addWidget(category_, 1);
    filterColumn->addLayout(second);
    column->addWidget(filters);

    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(colorName(scheme.outlineVariant)));
    column->addWidget(divider);

    // The pages share one stack, so exactly one of them is visible at a time and the filters above
    // stay in place while a load runs or fails.
    auto* results = new QStackedWidget(this);
    results->setObjectName(QStringLiteral("catalogImportResults"));
    progress_ = centred(results, {new ProgressRing(32, 3)});
    progress_->setObjectName(QStringLiteral("catalogImportLoading"));
    results->addWidget(progress_);
    auto* errorIcon = new QLabel;
    errorIcon->setPixmap(nelvoIcon(NelvoIconName::error).pixmap(48, 48));
    failureMessage_ = wrapped({}, nullptr);
    failureMessage_->setObjectName(QStringLiteral("catalogImportLoadError"));
    auto* retry = new QPushButton(nelvoIcon(NelvoIconName::refresh), l10n.commonRefresh());
    retry->setObjectName(QStringLiteral("catalogImportRetry"));
    retry->setStyleSheet(buttonStyle(true));
    // Retry runs load() and not applyFilters(), because a filtered load does not ask for
    // categories. After a failed first load the category dropdown would otherwise keep its single
    // "all" entry.
    connect(retry, &QPushButton::clicked, this, [this] { controller_->load(); });
    failure_ = centred(results, {errorIcon, failureMessage_, retry});
    results->addWidget(failure_);
    auto* emptyIcon = new QLabel;
    emptyIcon->setPixmap(nelvoIcon(NelvoIconName::inbox).pixmap(48, 48));
    auto* emptyText = wrapped(l10n.catalogImportNoMatches(), nullptr);
    emptyText->setObjectName(QStringLiteral("catalogImportNoMatches"));
    empty_ = centred(results, {emptyIcon, emptyText});
    results->addWidget(empty_);
    // The scroll area has to be a direct page of the stack: refresh() finds the stack through
    // list_->parentWidget(). Wrapping it in another widget would make that cast wrong.
    list_ = new QScrollArea(results);
    list_->setObjectName(QStringLiteral("catalogImportList"));
    list_->setWidgetResizable(true);
    list_->setFrameShape(QFrame::NoFrame);
    auto* rowsHost = new QWidget(list_);
    rows_ = new QVBoxLayout(rowsHost);
    rows_->setContentsMargins(8, 8, 8, 8);
    rows_->setSpacing(8);
    list_->setWidget(rowsHost);
    results->addWidget(list_);
    column->addWidget(results, 1);

    connect(controller_, &CatalogImportController::changed, this, &CatalogImportBrowser::refresh);
    connect(controller_->query(), &TextController::textChanged, this,
            [this](const QString& text) { search_->setSuffixVisible(!text.isEmpty()); });
    // textChanged reports later edits, but the controller may already hold an initial search text,
    // so the clear button's first state is set by hand.
    search_->setSuffixVisible(!controller_->query()->text().isEmpty());
    refresh();
}

void CatalogImportBrowser::refresh() {
    const AppLocalizations& l10n = localizationsOf(this);
    // This holds back the Apply button alone. Enter and the clear button can still start a load
    // during another one; the controller then drops the older answer.
    apply_->setEnabled(!controller_->loading());
    // The value comes from the controller, not from what the dropdown last reported, since the
    // setter normalizes the id before storing it.
    status_->setValue(controller_->statusFilter()
                          ? QVariant(QString::fromStdString(*controller_->statusFilter()))
                          : QVariant());
    // The categories are compared by count, which spares the dropdown a refill at each changed().
    // shownCategories_ starts at the largest size_t, so the first refresh() differs from any real
    // count and fills in the "all" entry. When a load then brings 12 categories, 0 differs from 12
    // and the items are built again.
    if (shownCategories_ != controller_->flatCategories().size() || category_->items().isEmpty()) {
        QList<NelvoDropdownItem> items{{QVariant(), l10n.productsAllCategories(), {}}};
        for (const catalog_import::FlatCategory& flat : controller_->flatCategories()) {
            items.push_back({QString::fromStdString(flat.id), QString::fromStdString(flat.label), {}});
        }
        category_->setItems(items);
        shownCategories_ = controller_->flatCategories().size();
    }
    // Set after the items, so that a stored category already has its entry in the dropdown.
    category_->setValue(controller_->categoryFilter()
                            ? QVariant(QString::fromStdString(*controller_->categoryFilter()))
                            : QVariant());
    auto* results = static_cast<QStackedWidget*>(list_->parentWidget());
    // The order of the tests matters. A running load hides whatever came before it, and the error
    // is tested ahead of the products because a failed load leaves the previous products in the
    // controller; they would otherwise be shown as if they were the answer.
    if (controller_->loading()) {
        results->setCurrentWidget(progress_);
    } else if (controller_->loadError()) {
        failureMessage_->setText(NelvoErrorText::of(this, controller_->loadError()));
        results->setCurrentWidget(failure_);
    } else if (controller_->products().empty()) {
        results->setCurrentWidget(empty_);
    } else {
        results->setCurrentWidget(list_);
    }
    // Runs whichever page is visible, so the tiles match the controller before the list page is
    // painted.
    rebuildRows();
}

// Compares the ids, in order, and the selected id with those of the last build and returns early
// when they match. changed() also fires for filter and form changes, and rebuilding then would
// recreate the tiles for nothing.
void CatalogImportBrowser::rebuildRows() {
    std::vector<std::string> ids;
    for (const CatalogProductSnapshot& product : controller_->products()) {
        ids.push_back(product.id);
    }
    const std::string selection = controller_->selected() ? controller_->selected()->id : std::string();
    // shownRows_ is needed for the very first call: with no products and no selection, both
    // comparisons hold against the empty members, and the layout would be left without its
    // stretch.
    if (shownRows_ && ids == shownIds_ && selection == shownSelection_) {
        return;
    }
    shownRows_ = true;
    shownIds_ = ids;
    shownSelection_ = selection;
    clearLayout(rows_);
    QWidget* host = rows_->parentWidget();
    for (const CatalogProductSnapshot& product : controller_->products()) {
        // Compared by id because selected() is a separate copy, which may come from the single
        // product fetch and not from this list.
        const bool selected = controller_->selected() && controller_->selected()->id == product.id;
        QPushButton* tile = look_ == catalog_import_ui::Look::sheet
                                ? catalog_import_ui::sheetTile(product, selected, host)
                                : pageTile(product, selected, host);
        // The handler needs its own copy of the id. product refers into the controller's vector,
        // which the next applied list replaces while the tile may still exist.
        const std::string id = product.id;
        // The highlight does not move at the click. selectProduct() emits changed() at once, but
        // ids and selection are still the same, so rebuildRows() returns early and the clicked
        // tile is not replaced inside its own handler. The tiles are rebuilt when the fetched
        // product becomes the selection.
        connect(tile, &QPushButton::clicked, this, [this, id] { controller_->selectProduct(id); });
        rows_->addWidget(tile);
    }
    // The stretch takes up the spare height, so a short list stays at the top instead of spreading
    // out. It is an item of the same layout and has to be added again after each clearing.
    rows_->addStretch();
}

}  // namespace nelvo
