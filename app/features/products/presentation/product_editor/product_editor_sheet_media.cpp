// The Media section of the product editor: the featured image, the gallery, the previews, picked
// files and the online image search.
#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/progress_ring.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/products/presentation/product_editor/picked_image_file.h"
#include "features/products/presentation/product_editor/product_editor_barcodes.h"
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "features/products/presentation/product_editor/product_editor_widgets.h"
#include "features/products/presentation/product_editor/product_media_widgets.h"
#include "features/products/presentation/widgets/pos_thumbnail_cache.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "platform/files/open_image_file_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {

using namespace product_editor_ui;
using product_editor::MediaSlot;

namespace {

// Writes the colour as #AARRGGBB, a form that style sheets accept, so transparency survives:
// 0x80FF0000 becomes "#80ff0000".
QString colorName(QRgb rgb) {
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

QIcon imageGlyphIcon(QRgb rgb) {
    QPixmap glyph(36, 36);
    // A new pixmap has undefined content, so it is cleared before the glyph is drawn on it.
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    paintImageGlyph(painter, QRectF(0, 0, 36, 36), QColor::fromRgba(rgb), false);
    // The painter must let go of the pixmap before the icon takes its copy.
    painter.end();
    return QIcon(glyph);
}

QToolButton* outlinedIconButton(const QString& objectName, const QIcon& icon, const QString& tooltip,
                                std::function<void()> pressed, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(icon);
    button->setToolTip(tooltip);
    button->setFixedSize(40, 40);
    // The theme colours are written into the style when the button is made, so a later theme
    // change does not reach an existing button.
    button->setStyleSheet(
        QStringLiteral("QToolButton{border:1px solid %1;border-radius:10px;background:transparent;}"
                       "QToolButton:hover{background:%2;}")
            .arg(colorName(NelvoTheme::current().colorScheme.outlineVariant),
                 colorName(NelvoTheme::current().colorScheme.surfaceContainerHighest)));
    // The callback is owned by the connection and goes away with the button. It must not be empty,
    // because calling an empty std::function throws.
    QObject::connect(button, &QToolButton::clicked, button, [pressed = std::move(pressed)] { pressed(); });
    return button;
}

// Used to decide whether a slot has an address at all: one made up of spaces counts as empty.
QString trimmedText(const std::string& text) {
    return QString::fromStdString(text).trimmed();
}

// One gallery image: its preview, the address field, and the upload and remove buttons.
class GalleryMediaRow final : public QWidget {
public:
    // The row knows its slot but not its place in the gallery, so uploading, removing and
    // previewing are left to callbacks. It shares ownership of the slot, because the text field
    // points into slot_->url and must stay valid until the row is deleted, even when the slot has
    // already left the gallery.
    GalleryMediaRow(std::shared_ptr<MediaSlot> slot, PosThumbnailCache* cache, const QUrl& serviceBaseUrl,
                    std::function<void()> edited, std::function<void()> pick, std::function<void()> remove,
                    std::function<void()> preview, QWidget* parent)
        : QWidget(parent), slot_(std::move(slot)) {
        setObjectName(QStringLiteral("productMediaGalleryRow"));
        const AppLocalizations& l10n = localizationsOf(parent);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        tile_ = new MediaPreviewTile(cache, serviceBaseUrl, 76, this);
        tile_->setObjectName(QStringLiteral("productMediaGalleryPreview"));
        // The tap checks the address as it is at that moment, so an entry without one does
        // nothing.
        tile_->setOnTap([this, preview = std::move(preview)] {
            if (!trimmedText(slot_->url).isEmpty()) {
                preview();
            }
        });
        row->addWidget(tile_);
        field_ = textField(QStringLiteral("productMediaGalleryUrl"), QString(), &slot_->url,
                           std::move(edited), this);
        field_->setHint(l10n.productMediaUploadImageHint());
        field_->setPrefixIcon(imageGlyphIcon(NelvoTheme::current().colorScheme.outline));
        field_->setDense(true);
        row->addWidget(field_, 1);
        row->addWidget(outlinedIconButton(QStringLiteral("productMediaGalleryUpload"),
                                          nelvoIcon(NelvoIconName::add), l10n.productMediaUpload(),
                                          std::move(pick), this));
        row->addWidget(outlinedIconButton(QStringLiteral("productMediaGalleryRemove"),
                                          nelvoIcon(NelvoIconName::close), l10n.productMediaRemove(),
                                          std::move(remove), this));
        // A child made after its parent is already on screen starts hidden, so the row shows
        // itself.
        show();
    }

    // Copies the slot into the widgets. It runs for each listed row on a media refresh, including
    // those caused by typing in this very field.
    void refresh() {
        tile_->setImage(QString::fromStdString(slot_->url), slot_->pickedBytes);
        const QString text = QString::fromStdString(slot_->url);
        // Setting the text moves the cursor to the end, so it is left alone when it already
        // matches. While the user types, the slot holds the same text and the cursor stays put;
        // after a file is picked, the texts differ and the field is rewritten.
        if (field_->editor()->text() != text) {
            field_->editor()->setText(text);
            field_->editor()->deselect();
        }
    }

private:
    std::shared_ptr<MediaSlot> slot_;
    MediaPreviewTile* tile_;
    NelvoInputFrame* field_;
};

}  // namespace

// Builds the fixed parts of the section and returns a holder with the media error line below it.
// Images, the busy state and gallery rows are not set here; refreshMedia supplies them from state_
// and relies on the members assigned in this method.
QWidget* ProductEditorSheet::buildMedia() {
    const AppLocalizations& l10n = localizationsOf(this);
    const auto& scheme = NelvoTheme::current().colorScheme;
    auto* holder = new QWidget(content_);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* section = new Section(QStringLiteral("productEditorMedia"), l10n.productMedia(),
                                l10n.productMediaDescription(), {}, {}, holder);
    auto* searchRow = new QHBoxLayout;
    mediaSearch_ = outlinedButton(
        QStringLiteral("productMediaSearchButton"), l10n.productMediaSearchButton(),
        [this] { searchMediaOnline(); }, section);
    mediaSearch_->setIcon(nelvoIcon(NelvoIconName::search));
    searchRow->addWidget(mediaSearch_);
    mediaSearchRing_ = new ProgressRing(16, 2, std::nullopt, section);
    mediaSearchRing_->setObjectName(QStringLiteral("productMediaSearchBusy"));
    // Hidden until a search runs; refreshMedia then shows it from state_->searchingMedia.
    mediaSearchRing_->hide();
    searchRow->addWidget(mediaSearchRing_);
    searchRow->addStretch(1);
    section->body()->addLayout(searchRow);

    auto* featuredRow = new QHBoxLayout;
    featuredRow->setSpacing(14);
    auto* frame = new QFrame(section);
    frame->setObjectName(QStringLiteral("productMediaThumbnailFrame"));
    // The frame leaves room for the 80 pixel tile inside: 92 less a 1 pixel border and a 5 pixel
    // margin on both sides gives 92 - 2 - 10 = 80.
    frame->setFixedSize(92, 92);
    frame->setStyleSheet(
        QStringLiteral("QFrame#productMediaThumbnailFrame{border:1px solid %1;border-radius:14px;}")
            .arg(colorName(scheme.outlineVariant)));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(5, 5, 5, 5);
    featuredBox_ = new MediaPreviewTile(mediaImages_, hooks_.serviceBaseUrl, 80, frame);
    featuredBox_->setObjectName(QStringLiteral("productMediaThumbnailBox"));
    // This tile passes true, so it opens a preview even if the image has picked bytes but no
    // address. The smaller tile below passes false and needs an address.
    featuredBox_->setOnTap([this] { previewMedia(state_->featuredImage, true); });
    frameLayout->addWidget(featuredBox_);
    featuredRow->addWidget(frame);
    auto* featuredColumn = new QVBoxLayout;
    featuredColumn->setSpacing(8);
    featuredTile_ = new MediaPreviewTile(mediaImages_, hooks_.serviceBaseUrl, 72, section);
    featuredTile_->setObjectName(QStringLiteral("productMediaThumbnailTile"));
    featuredTile_->setOnTap([this] { previewMedia(state_->featuredImage, false); });
    featuredColumn->addWidget(featuredTile_);
    auto* upload = new QPushButton(l10n.productMediaUploadThumbnail(), section);
    upload->setObjectName(QStringLiteral("productMediaUploadThumbnail"));
    upload->setCursor(Qt::PointingHandCursor);
    upload->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:10px;"
                       "padding:8px 14px;font-weight:bold;}")
            .arg(colorName(scheme.primary)));
    // A null slot stands for the featured image; gallery rows pass their own slot instead.
    connect(upload, &QPushButton::clicked, this, [this] { pickMediaFile(nullptr); });
    featuredColumn->addWidget(upload, 0, Qt::AlignLeft);
    featuredRow->addLayout(featuredColumn);
    featuredRow->addStretch(1);
    section->body()->addLayout(featuredRow);

    galleryLabel_ = new QLabel(l10n.productMediaGalleryImages(), section);
    galleryLabel_->setObjectName(QStringLiteral("productMediaGalleryImages"));
    galleryLabel_->setStyleSheet(QStringLiteral("font-weight:bold;"));
    section->body()->addWidget(galleryLabel_);
    // The gallery rows get a widget and layout to themselves, so a row's position in the layout
    // can equal its position in state_->galleryImages. refreshMedia depends on that when it orders
    // them.
    auto* rows = new QWidget(section);
    galleryRows_ = new QVBoxLayout(rows);
    galleryRows_->setContentsMargins(0, 0, 0, 0);
    galleryRows_->setSpacing(8);
    section->body()->addWidget(rows);
    // Adds an entry to the state; its row is made by refreshMedia once the entry is listed.
    QPushButton* add = outlinedButton(
        QStringLiteral("productMediaAddGalleryImage"), l10n.productMediaAddGalleryImage(),
        [this] { state_->addGalleryEntry(); }, section);
    add->setIcon(nelvoIcon(NelvoIconName::add));
    section->body()->addWidget(add, 0, Qt::AlignLeft);

    column->addWidget(section);
    mediaError_ = errorLine(QStringLiteral("productEditorMediaError"), holder);
    column->addWidget(mediaError_);
    return holder;
}

// Shows the current media state in the section. Gallery rows are matched to slots by address: rows
// whose slot is still listed are kept, new slots get a row, and the rest are dropped. A row shares
// ownership of its slot, so that address cannot be reused for another slot while the row exists.
void ProductEditorSheet::refreshMedia() {
    // The tiles do not exist before buildMedia has run, so an early call has nothing to update.
    if (!featuredBox_) {
        return;
    }
    const QString featured = trimmedText(state_->featuredImage.url);
    featuredBox_->setImage(featured, state_->featuredImage.pickedBytes);
    featuredTile_->setImage(featured, state_->featuredImage.pickedBytes);
    mediaSearch_->setEnabled(!state_->searchingMedia);
    mediaSearchRing_->setVisible(state_->searchingMedia);
    galleryLabel_->setVisible(!state_->galleryImages.empty());

    // Rows are made once per image and kept while it is listed, so a removed row above costs no
    // other row its typed text or focus.
    std::map<const MediaSlot*, QPointer<QWidget>> kept;
    for (const std::shared_ptr<MediaSlot>& slot : state_->galleryImages) {
        auto found = galleryCards_.find(slot.get());
        // The pointer to the row turns null if the widget was destroyed elsewhere; the slot then
        // gets a new row.
        if (found != galleryCards_.end() && found->second) {
            kept[slot.get()] = found->second;
            // Taking kept rows out of the old map leaves behind exactly those whose slot is no
            // longer listed.
            galleryCards_.erase(found);
            continue;
        }
        // The callbacks hold the slot weakly and lock it when they run, so they do not keep it
        // alive on their own.
        std::weak_ptr<MediaSlot> weak = slot;
        auto* row = new GalleryMediaRow(
            slot, mediaImages_, hooks_.serviceBaseUrl,
            [this] {
                // Typing an address has to update the preview too, hence the refresh. It finds
                // this row among the kept ones and does not rebuild it.
                state_->markDirty();
                refreshMedia();
            },
            [this, weak] {
                if (auto picked = weak.lock()) {
                    pickMediaFile(picked);
                }
            },
            [this, weak] {
                // The index is searched for at the click because earlier removals may have shifted
                // it. If the slot is gone from the list, nothing happens.
                const auto it = std::find_if(state_->galleryImages.begin(), state_->galleryImages.end(),
                                             [&](const auto& entry) { return entry == weak.lock(); });
                if (it != state_->galleryImages.end()) {
                    state_->removeGalleryEntry(std::size_t(it - state_->galleryImages.begin()));
                }
            },
            [this, weak] {
                if (auto shown = weak.lock()) {
                    previewMedia(*shown, false);
                }
            },
            galleryRows_->parentWidget());
        kept[slot.get()] = row;
    }
    for (auto& [slot, row] : galleryCards_) {
        if (row) {
            // The remove button of this row may still be handling its click, so the row is hidden
            // now and deleted once control is back in the event loop.
            row->hide();
            row->deleteLater();
        }
    }
    galleryCards_ = std::move(kept);
    // Puts the rows in gallery order. With A, B, C laid out and A removed, B is found at 1 and
    // moved to 0, giving B, A, C; then C moves from 2 to 1, giving B, C, A. The hidden A ends up
    // last until it is deleted. A new row is found at -1 and is therefore inserted.
    for (std::size_t i = 0; i < state_->galleryImages.size(); ++i) {
        QWidget* row = galleryCards_[state_->galleryImages[i].get()];
        if (galleryRows_->indexOf(row) != int(i)) {
            galleryRows_->removeWidget(row);
            galleryRows_->insertWidget(int(i), row);
        }
        // The cast holds because the rows this method puts into galleryCards_ are GalleryMediaRow
        // objects; another widget type in that map would break it.
        static_cast<GalleryMediaRow*>(row)->refresh();
    }
}

// Opens the preview if there is an address, or, when opensForBytes is set, if there are picked
// bytes. For a slot with bytes and a blank address, true opens the dialog and false returns.
void ProductEditorSheet::previewMedia(const MediaSlot& slot, bool opensForBytes) {
    const QString text = trimmedText(slot.url);
    if (text.isEmpty() && !(opensForBytes && slot.pickedBytes)) {
        return;
    }
    startGuarded(this, showMediaPreviewDialog(this, text, slot.pickedBytes, hooks_.serviceBaseUrl), {}, {},
                 "product media preview");
}

// Lets the user choose an image file and puts it into the given slot, or into the featured image
// when slot is null. The dialog is asynchronous, so sheet and gallery may both have changed by the
// time the path arrives and are checked again then.
void ProductEditorSheet::pickMediaFile(std::shared_ptr<MediaSlot> slot) {
    if (!hooks_.pickImageFile) {
        return;
    }
    QPointer<ProductEditorSheet> self(this);
    startGuarded<std::optional<QString>>(
        this, hooks_.pickImageFile(this),
        [self, slot](std::optional<QString> path) {
            // The sheet may have closed in the meantime, and a cancelled dialog gives no path.
            // Both end here without a message.
            if (!self || !path || path->isEmpty()) {
                return;
            }
            auto read = product_editor::readPickedImageFile(*path, product_editor::kMaxPickedImageBytes);
            if (const auto* refusal = std::get_if<product_editor::PickedImageRefusal>(&read)) {
                const AppLocalizations& l10n = localizationsOf(self.data());
                // Integer division drops the remainder, so a limit of 5 * 1024 * 1024 bytes would
                // read "5 MB".
                const QString cap =
                    QStringLiteral("%1 MB").arg(product_editor::kMaxPickedImageBytes / (1024 * 1024));
                NelvoToast::error(self, *refusal == product_editor::PickedImageRefusal::tooLarge
                                            ? l10n.posCoreProductcustomizationMaximumAllowedValue(cap)
                                            : l10n.errorGeneral());
                return;
            }
            auto& picked = std::get<product_editor::PickedImageFile>(read);
            // The closure shares ownership of the slot, so the pointer is valid even if the slot
            // was removed. Being alive therefore does not prove it is still in the gallery, which
            // is why the list is searched below before anything is written.
            MediaSlot* target = slot ? slot.get() : &self->state_->featuredImage;
            // A slot removed while the dialog was open takes nothing.
            if (slot && std::find(self->state_->galleryImages.begin(), self->state_->galleryImages.end(),
                                  slot) == self->state_->galleryImages.end()) {
                return;
            }
            // The local path goes where a web address would stand, and the bytes are stored with
            // it so the tiles can draw the image from them.
            target->url = picked.path.toStdString();
            target->pickedBytes = std::move(picked.bytes);
            self->state_->markDirty();
            self->refreshMedia();
        },
        hooks_.handleError, "product media pick");
}

// Starts one search at a time; clicks during a running search are ignored. Barcode and name are
// both handed over, and one of them is enough: a product named "Tea" without a barcode is still
// searched for.
void ProductEditorSheet::searchMediaOnline() {
    if (state_->searchingMedia) {
        return;
    }
    const std::string barcode = product_editor::currentBarcodeValue(state_->barcodeDrafts, state_->barcode);
    // Taken from the editor and trimmed, so a name of nothing but spaces counts as missing.
    const std::string name = name_->editor()->text().trimmed().toStdString();
    const AppLocalizations& l10n = localizationsOf(this);
    if (barcode.empty() && name.empty()) {
        NelvoToast::error(this, l10n.productMediaSearchNoBarcode());
        return;
    }
    // Set and shown before the search starts, so the button is already disabled and the ring
    // visible while the first request is under way.
    state_->searchingMedia = true;
    refreshMedia();
    startGuarded(this, runMediaSearch(QPointer<ProductEditorSheet>(this), barcode, name), {},
                 hooks_.handleError, "product media search");
}

QCoro::Task<void> ProductEditorSheet::runMediaSearch(QPointer<ProductEditorSheet> self, std::string barcode,
                                                     std::string name) {
    // Copied out of the sheet, because the search goes on using the ports after the sheet may have
    // been destroyed.
    const product_editor::ProductMediaSearchPorts ports = self->hooks_.mediaSearch;
    std::vector<product_editor::MediaCandidate> found;
    // The search needs the three ports together. If one is missing, the list stays empty and the
    // user gets the "not found" message.
    if (ports.catalogue && ports.lookup && ports.search) {
        QCoro::Task<std::vector<product_editor::MediaCandidate>> searching =
            product_editor::searchProductMedia(ports, std::move(barcode), std::move(name));
        found = co_await std::move(searching);
    }
    // The sheet may have closed during the wait, and then there is neither a state to update nor a
    // widget to show results in.
    if (!self) {
        co_return;
    }
    // A failure while offering or applying the results is held here, so the busy state can be
    // cleared first and the error passed on afterwards.
    std::exception_ptr failure;
    try {
        if (found.empty()) {
            NelvoToast::error(self, localizationsOf(self.data()).productMediaSearchNotFound());
        } else {
            product_editor::MediaCandidateList offered;
            for (const auto& candidate : found) {
                offered.add(candidate.imageUrl, candidate.productName, candidate.source);
            }
            // A chooser supplied through the hooks takes the place of the built-in sheet. Both
            // give back the chosen candidates, or nothing if the user made no choice.
            QCoro::Task<std::optional<std::vector<product_editor::MediaCandidate>>> choosing =
                self->hooks_.chooseMedia
                    ? self->hooks_.chooseMedia(self, offered.offered())
                    : showMediaSearchSheet(self, offered.offered(), self->hooks_.serviceBaseUrl);
            const std::optional<std::vector<product_editor::MediaCandidate>> chosen =
                co_await std::move(choosing);
            // The sheet is checked again because it can close while the chooser is open. No choice
            // and an empty choice both leave the product's media as they were.
            if (self && chosen && !chosen->empty()) {
                product_editor::applyChosenMedia(*self->state_, *chosen);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        // Reached after a choice, a cancel, an empty result or a held failure, so the search
        // button becomes usable again.
        self->state_->searchingMedia = false;
        self->refreshMedia();
    }
    if (failure) {
        // Rethrown so that startGuarded can give the error to the handler set in
        // searchMediaOnline.
        std::rethrow_exception(failure);
    }
}

// Binds the search ports to the repository. It is read from the container at each call, not
// stored, so a port uses the one in place at that time. The container is a raw pointer and must
// outlive the ports.
product_editor::ProductMediaSearchPorts productMediaSearchPorts(ProviderContainer* container) {
    product_editor::ProductMediaSearchPorts ports;
    ports.catalogue = [container](CatalogProductFilter filter) {
        return container->read(posRepositoryProvider)->catalogProducts(std::move(filter));
    };
    ports.lookup = [container](std::string barcode) {
        return container->read(posRepositoryProvider)->externalProductInfo(std::move(barcode));
    };
    // The limit comes from the search code and is passed on unchanged.
    ports.search = [container](std::string query, int limit) {
        return container->read(posRepositoryProvider)->externalProductSuggestions(std::move(query), limit);
    };
    return ports;
}

// Returns the function behind hooks_.pickImageFile. The dialog is looked up when a file is asked
// for, and the sheet passed in serves both as its parent and as the source of the title's
// language.
std::function<QCoro::Task<std::optional<QString>>(QWidget*)> productImageFilePicker(
    ProviderContainer* container) {
    return [container](QWidget* sheet) {
        const std::shared_ptr<OpenImageFileDialog> dialog = container->read(openImageFileDialogProvider);
        return dialog->chooseImage(sheet, localizationsOf(sheet).productMediaUploadThumbnail());
    };
}

}  // namespace nelvo
