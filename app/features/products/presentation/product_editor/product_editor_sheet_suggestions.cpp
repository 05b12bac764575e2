// The hits under a new product's name: a catalogue hit offers the product for import, a web hit
// fills what the form still lacks.
#include "core/async/start_guarded.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/progress_ring.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/barcodes/barcodes.h"
#include "features/catalog/presentation/catalog_import_sheet.h"
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "features/products/presentation/product_editor/product_media_widgets.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// fromRgba keeps the alpha channel, which the plain QColor constructor for a QRgb ignores, and
// HexArgb writes it first: 0x80FF0000 becomes "#80ff0000", a form that style sheets accept.
QString color(QRgb rgb) {
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

bool blank(const std::string& text) {
    return QString::fromStdString(text).trimmed().isEmpty();
}

// Folds missing and blank text into one empty string, so callers need a single empty() test. Text
// with content is returned untrimmed.
std::string filled(const std::optional<std::string>& text) {
    return text && !blank(*text) ? *text : std::string();
}

QPushButton* hitTile(const QString& title, const QString& subtitle, const std::optional<std::string>& image,
                     PosThumbnailCache* images, const QUrl& serviceBaseUrl, QWidget* parent) {
    const auto& scheme = NelvoTheme::current().colorScheme;
    auto* tile = new QPushButton(parent);
    tile->setObjectName(QStringLiteral("productEditorNameSuggestion"));
    tile->setCursor(Qt::PointingHandCursor);
    tile->setStyleSheet(QStringLiteral("QPushButton{text-align:left;border:none;border-radius:8px;background:"
                                       "transparent;}QPushButton:hover{background:%1;}")
                            .arg(color(scheme.surfaceContainerHighest)));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(8, 4, 8, 4);
    auto* picture = new MediaPreviewTile(images, serviceBaseUrl, 32, tile);
    picture->setObjectName(QStringLiteral("productEditorNameSuggestionImage"));
    picture->setImage(QString::fromStdString(filled(image)), std::nullopt);
    // Lets a press on the picture fall through to the button beneath it, so the whole tile is
    // clickable.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(picture);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* name = new QLabel(title, tile);
    name->setObjectName(QStringLiteral("productEditorNameSuggestionTitle"));
    keepStartAligned(name);
    texts->addWidget(name);
    // Without a category or brand the second label is left out, so no empty line takes up height.
    if (!subtitle.trimmed().isEmpty()) {
        auto* sub = new QLabel(subtitle, tile);
        sub->setStyleSheet(QStringLiteral("color:%1;font-size:11px;")
                               .arg(color(NelvoTheme::current().tokens.textSecondary)));
        keepStartAligned(sub);
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    // A push button sizes itself by its own text and icon, not by a layout placed on it, so the
    // height has to be set for the picture and labels to fit.
    tile->setMinimumHeight(44);
    return tile;
}

QLabel* sourceLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text.toUpper(), parent);
    label->setStyleSheet(QStringLiteral("color:%1;font-size:11px;font-weight:bold;")
                             .arg(color(NelvoTheme::current().colorScheme.primary)));
    return label;
}

}  // namespace

// Returns null when an existing product is edited or when either search is not supplied, and the
// caller must allow for that. name_ has to exist already, because its editor is connected here.
QWidget* ProductEditorSheet::buildNameSuggestions(QWidget* parent) {
    if (!state_->creating() || !hooks_.nameSearch.catalogue || !hooks_.nameSearch.web) {
        return nullptr;
    }
    suggestions_ = new ProductNameSuggestions(hooks_.nameSearch, hooks_.timers, this);
    suggestionsHost_ = new QWidget(parent);
    suggestionsHost_->setObjectName(QStringLiteral("productEditorNameSuggestions"));
    auto* column = new QVBoxLayout(suggestionsHost_);
    column->setContentsMargins(0, 0, 0, 0);
    suggestionsHost_->hide();
    QLineEdit* name = name_->editor();
    // Cursor moves also report the current text, so a keystroke can deliver the same name twice
    // and a mere click in the field delivers it once more. With suggestions_ as the context
    // object, both connections end when it is destroyed.
    connect(name, &QLineEdit::textChanged, suggestions_,
            [this](const QString& text) { suggestions_->nameChanged(text.toStdString()); });
    connect(name, &QLineEdit::cursorPositionChanged, suggestions_,
            [this, name] { suggestions_->nameChanged(name->text().toStdString()); });
    connect(suggestions_, &ProductNameSuggestions::changed, this,
            &ProductEditorSheet::refreshNameSuggestions);
    return suggestionsHost_;
}

// Rebuilds the area from nothing on each change and ends in one of three states: a progress line
// while searching, hidden without hits, or the list. Earlier hits are thus not shown during a new
// search.
void ProductEditorSheet::refreshNameSuggestions() {
    // The cast relies on buildNameSuggestions, which gives the host a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(suggestionsHost_->layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        // A tile's click handler clears the suggestions, and a rebuild reached from there must not
        // destroy the button that is still handling its click. Deletion is therefore deferred, and
        // hiding removes the old widget from view in the meantime.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands over the layout item but not its widget, so the item is freed separately,
        // after its widget has been read.
        delete item;
    }
    const AppLocalizations& l10n = localizationsOf(this);
    if (suggestions_->searching()) {
        auto* line = new QWidget(suggestionsHost_);
        line->setObjectName(QStringLiteral("productEditorNameSearching"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new ProgressRing(14, 2, std::nullopt, line));
        auto* text = new QLabel(l10n.catalogMatchSearching(), line);
        text->setStyleSheet(QStringLiteral("color:%1;font-size:12px;")
                                .arg(color(NelvoTheme::current().tokens.textSecondary)));
        row->addWidget(text, 1);
        column->addWidget(line);
        suggestionsHost_->show();
        return;
    }
    if (suggestions_->catalogueHits().empty() && suggestions_->webHits().empty()) {
        suggestionsHost_->hide();
        return;
    }
    auto* panel = new QScrollArea(suggestionsHost_);
    panel->setObjectName(QStringLiteral("productEditorNameSuggestionList"));
    panel->setWidgetResizable(true);
    panel->setMaximumHeight(320);
    panel->setStyleSheet(QStringLiteral("QScrollArea{border:1px solid %1;border-radius:10px;}")
                             .arg(color(NelvoTheme::current().colorScheme.outlineVariant)));
    auto* content = new QWidget(panel);
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(8, 8, 8, 8);
    rows->setSpacing(2);
    if (!suggestions_->catalogueHits().empty()) {
        rows->addWidget(sourceLabel(l10n.productMediaSearchSourceCatalog(), content));
        for (const CatalogProductSnapshot& hit : suggestions_->catalogueHits()) {
            // The featured picture wins if its address has content; a missing or blank one falls
            // back to the thumbnail.
            QPushButton* tile = hitTile(QString::fromStdString(hit.name),
                                        QString::fromStdString(hit.categoryName.value_or("")),
                                        filled(hit.featuredUrl).empty() ? hit.thumbnailUrl : hit.featuredUrl,
                                        mediaImages_, hooks_.serviceBaseUrl, content);
            tile->setProperty("source", QStringLiteral("catalog"));
            // The hit is captured by copy because useCatalogueHit clears the suggestions first and
            // reads the hit afterwards; a reference into the list could dangle by then.
            connect(tile, &QPushButton::clicked, this, [this, hit] { useCatalogueHit(hit); });
            rows->addWidget(tile);
        }
    }
    if (!suggestions_->webHits().empty()) {
        rows->addWidget(sourceLabel(l10n.productMediaSearchSourceInternet(), content));
        for (const ExternalProductSuggestion& hit : suggestions_->webHits()) {
            QPushButton* tile =
                hitTile(QString::fromStdString(hit.name), QString::fromStdString(hit.brand.value_or("")),
                        hit.imageUrl, mediaImages_, hooks_.serviceBaseUrl, content);
            tile->setProperty("source", QStringLiteral("web"));
            connect(tile, &QPushButton::clicked, this, [this, hit] { useWebHit(hit); });
            rows->addWidget(tile);
        }
    }
    // The content gets its layout before it is handed to the scroll area, as Qt requires for it to
    // be shown properly. The area then owns it.
    panel->setWidget(content);
    column->addWidget(panel);
    suggestionsHost_->show();
}

// The suggestions are cleared even if no import hook is set, in which case nothing else happens.
void ProductEditorSheet::useCatalogueHit(const CatalogProductSnapshot& hit) {
    suggestions_->clear();
    if (!hooks_.openCatalogImport) {
        return;
    }
    CatalogImportSheetInputs inputs;
    inputs.storeId = state_->inputs().storeId;
    inputs.taxProfiles = state_->inputs().taxProfiles;
    const std::string barcode = filled(hit.primaryBarcode);
    inputs.initialBarcode = barcode;
    // A barcode identifies the product more exactly than its name, so the name is searched only
    // without one. A barcode of spaces counts as none: initialBarcode is then empty and
    // initialSearch holds the name.
    if (barcode.empty()) {
        inputs.initialSearch = hit.name;
    }
    startGuarded<bool>(
        this, hooks_.openCatalogImport(this, std::move(inputs)),
        [this](bool imported) {
            // A false result leaves the editor open with its contents untouched. After an import,
            // onImported takes over if it is set; otherwise the sheet asks to be closed.
            if (!imported) {
                return;
            }
            if (hooks_.onImported) {
                hooks_.onImported();
            } else {
                emit closeRequested(true);
            }
        },
        hooks_.handleError, "product editor catalogue import");
}

// Name, brand and picture replace what the form holds, the last two only if the hit has them.
// Category, description and barcode are filled only where the form is blank, so a typed
// description stays.
void ProductEditorSheet::useWebHit(const ExternalProductSuggestion& hit) {
    // Filling the name is no typing: it must not look the name up again.
    suggestions_->setSuppressed(true);
    suggestions_->clear();
    state_->name = hit.name;
    // setText emits textChanged at once, so this call has to sit between the two setSuppressed
    // calls.
    name_->editor()->setText(QString::fromStdString(hit.name));
    if (const std::string brand = filled(hit.brand); !brand.empty()) {
        state_->brand = brand;
        // The input is looked up by object name and may be absent; the state has the brand either
        // way.
        if (auto* field = findChild<NelvoInputFrame*>(QStringLiteral("productEditorBrand"))) {
            field->editor()->setText(QString::fromStdString(brand));
        }
    }
    if (const std::string category = filled(hit.category); !category.empty() && blank(state_->categoryName)) {
        state_->categoryName = category;
        categoryName_->editor()->setText(QString::fromStdString(category));
    }
    if (const std::string description = filled(hit.description);
        !description.empty() && blank(state_->description)) {
        state_->description = description;
        if (auto* field = findChild<QPlainTextEdit*>(QStringLiteral("productEditorDescription"))) {
            field->setPlainText(QString::fromStdString(description));
        }
    }
    if (const std::string image = filled(hit.imageUrl); !image.empty()) {
        state_->featuredImage.url = image;
        // A picture picked earlier is dropped so that the state does not hold its bytes next to
        // the address of another picture.
        state_->featuredImage.pickedBytes.reset();
    }
    if (const std::string code = filled(hit.barcode); !code.empty() && blank(state_->barcode)) {
        state_->setBarcodeText(code);
    }
    // Lifted only after all fields are filled; if it stayed on, later typing in the name would
    // remain suppressed.
    suggestions_->setSuppressed(false);
    state_->markDirty();
    // Picture and barcode were written to the state alone, with no input updated above, so the
    // form is refreshed once everything is in place.
    refresh();
}

}  // namespace nelvo
