/*
 * Builds the form for a store's document texts and logo, and saves it through the operations
 * passed in. showStore() puts a customization into the fields, and
 * currentCustomizationFromFields() turns the fields back into one for saving. A raw copy of the
 * fields is taken before a save or clear, so a failure can put the typing back. A picked or
 * dropped logo file is read into memory and uploaded, and the URL that comes back is saved with
 * the rest of the form. The flags saving_ and uploading_ gate these paths, and refreshEnabling()
 * must follow a change of either so that the controls match.
 */
#include "features/settings/presentation/pages/store_document_customization_card.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/network/server_media_url.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/progress_ring.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/snack_bar.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_text_style.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/printing/printing.h"
#include "features/products/presentation/widgets/pos_thumbnail_cache.h"
#include "features/security/security.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <array>
#include <stdexcept>

namespace nelvo {

namespace {

constexpr int kPreviewWidth = 156;
constexpr double kPreviewAspect = 1.8;

// Mixes two colours channel by channel, alpha included: t = 0 gives from, t = 1 gives to, and t =
// 0.5 the midpoint. Keep t within 0 to 1, since fromRgbF() expects channels in that range.
QColor blend(QRgb from, QRgb to, double t) {
    const QColor a = QColor::fromRgba(from);
    const QColor b = QColor::fromRgba(to);
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t,
                            a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// Blank input becomes "no value" instead of an empty string: "  Main St " gives "Main St", while "
// " gives nullopt. textOf() goes the other way and shows nullopt as an empty field.
std::optional<std::string> normalized(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<std::string>(trimmed.toStdString());
}

QString textOf(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

// The eleven texts of a customization by JSON key, so the fields can be filled and read in a loop.
std::array<std::optional<std::string> StoreDocumentCustomization::*, 11> textMembers() {
    return {&StoreDocumentCustomization::storeDisplayName,
            &StoreDocumentCustomization::logoUrl,
            &StoreDocumentCustomization::headerTagline,
            &StoreDocumentCustomization::address,
            &StoreDocumentCustomization::phone,
            &StoreDocumentCustomization::email,
            &StoreDocumentCustomization::website,
            &StoreDocumentCustomization::taxIdentityLine,
            &StoreDocumentCustomization::footerText,
            &StoreDocumentCustomization::marketingLine,
            &StoreDocumentCustomization::supportLine};
}

// A labelled field of one or two lines. Two-line fields always show both lines and take returns.
class CustomizationField final : public QWidget {
public:
    CustomizationField(const QString& label, const QString& hint, int lines, QWidget* parent)
        : QWidget(parent) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        auto* title = NelvoText::label(label, NelvoTextStyle::labelLarge, this);
        keepStartAligned(title);
        column->addWidget(title);
        if (lines > 1) {
            multi_ = new QPlainTextEdit(this);
            multi_->setPlaceholderText(hint);
            // Tab moves on to the next field as it does in the one-line fields, instead of typing
            // a tab character into the text.
            multi_->setTabChangesFocus(true);
            // Both lines always show: the height is taken after the theme's font and padding apply.
            multi_->ensurePolished();
            const int line = multi_->fontMetrics().lineSpacing();
            // The height is the text lines, the document margin above and below, and a fixed 36
            // pixels. With a line spacing of 16, a margin of 4 and two lines that is 32 + 8 + 36 =
            // 76.
            multi_->setFixedHeight(line * lines + 2 * static_cast<int>(multi_->document()->documentMargin()) +
                                   36);
            column->addWidget(multi_);
        } else {
            single_ = new QLineEdit(this);
            single_->setPlaceholderText(hint);
            single_->setMinimumHeight(36);
            column->addWidget(single_);
        }
    }
    QString text() const { return single_ ? single_->text() : multi_->toPlainText(); }
    void setText(const QString& text) {
        if (single_) {
            single_->setText(text);
        } else {
            multi_->setPlainText(text);
        }
    }
    QWidget* editor() const { return single_ ? static_cast<QWidget*>(single_) : multi_; }

private:
    QLineEdit* single_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
};

// The cast is unchecked, so it is valid only for widgets that were made as CustomizationField.
// fields_ meets this because the add helper in the card's constructor is what fills it.
CustomizationField* fieldOf(QWidget* widget) {
    return static_cast<CustomizationField*>(widget);
}

}  // namespace

// Judges by the ending of the name alone and ignores case: "LOGO.PNG" passes and "logo.png.txt"
// does not. The content of the file is not looked at.
bool isSupportedLogoFile(const QString& fileName) {
    const QString lower = fileName.toLower();
    for (const char* ending : {".png", ".jpg", ".jpeg", ".webp", ".gif", ".svg"}) {
        if (lower.endsWith(QLatin1String(ending))) {
            return true;
        }
    }
    return false;
}

// ---- LogoPreview

LogoPreview::LogoPreview(QUrl serviceBaseUrl, QWidget* parent)
    : QWidget(parent),
      serviceBaseUrl_(std::move(serviceBaseUrl)),
      images_(new PosThumbnailCache(this, 512)),
      ring_(new ProgressRing(28, 3, QColor(Qt::white), this)) {
    setObjectName(QStringLiteral("logoPreview"));
    // 156 / 1.8 is 86.67, which the cast cuts to 86, so the widget is 156 by 86 pixels.
    setFixedSize(kPreviewWidth, static_cast<int>(kPreviewWidth / kPreviewAspect));
    ring_->hide();
    // Images arrive later than the paint that first asks for them. This connection repaints the
    // preview once one is ready, and the new paint then finds it.
    connect(images_, &PosThumbnailCache::ready, this, qOverload<>(&QWidget::update));
}

void LogoPreview::setUrl(const QString& url) {
    if (url == url_) {
        return;
    }
    url_ = url;
    update();
}

void LogoPreview::setUploading(bool uploading) {
    uploading_ = uploading;
    ring_->setVisible(uploading);
    update();
}

// Works out the state afresh on each call from the URL and the cache, so no stored state can go
// stale. paintEvent() bases its drawing on the result.
LogoPreview::Shown LogoPreview::shown() const {
    const QString trimmed = url_.trimmed();
    if (trimmed.isEmpty()) {
        return Shown::empty;
    }
    // When the resolver yields nothing, the trimmed text itself is tried as the address. Whatever
    // comes out must be http or https, so a "file:" address ends as unavailable.
    const QUrl address(resolveServerMediaUrl(trimmed, serviceBaseUrl_).value_or(trimmed));
    if (!address.isValid() ||
        (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))) {
        return Shown::unavailable;
    }
    PosThumbnailSource source;
    source.url = address;
    // Failure is tested before the image, because a null image alone reads as loading and a failed
    // address would then stay in that state.
    if (images_->failed(source)) {
        return Shown::unavailable;
    }
    return images_->image(source).isNull() ? Shown::loading : Shown::image;
}

void LogoPreview::resizeEvent(QResizeEvent*) {
    ring_->move((width() - ring_->width()) / 2, (height() - ring_->height()) / 2);
}

void LogoPreview::paintEvent(QPaintEvent*) {
    const auto& scheme = NelvoTheme::current().colorScheme;
    const AppLocalizations& texts = localizationsOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The box keeps its aspect ratio inside whatever height the layout gives.
    QRectF box(rect());
    // Shrinks whichever side is too long for the 1.8 ratio. At 156 by 86, 86 * 1.8 = 154.8 is not
    // above 156, so the width drops to 154.8 and the height stays 86.
    if (box.height() * kPreviewAspect > box.width()) {
        box.setHeight(box.width() / kPreviewAspect);
    } else {
        box.setWidth(box.height() * kPreviewAspect);
    }
    box.moveCenter(QRectF(rect()).center());
    QPainterPath clip;
    clip.addRoundedRect(box, 12, 12);
    painter.fillPath(clip, QColor::fromRgba(scheme.surfaceContainerHighest));
    painter.setClipPath(clip);
    const Shown now = shown();
    if (now == Shown::image) {
        const QString trimmed = url_.trimmed();
        PosThumbnailSource source;
        // The address must be built exactly as in shown(), so that the cache is asked for the same
        // source that was just found to have an image.
        source.url = QUrl(resolveServerMediaUrl(trimmed, serviceBaseUrl_).value_or(trimmed));
        const QImage image = images_->image(source);
        const QRectF inner = box.adjusted(8, 8, -8, -8);
        // Fits the whole logo inside the padded box without cropping. A 400 by 100 image in a box
        // of 138.8 by 70 is limited by its width and is drawn at 138.8 by 34.7.
        QSizeF fitted = QSizeF(image.size()).scaled(inner.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), fitted);
        target.moveCenter(inner.center());
        // While an image is loading neither branch runs, so only the background shows and the
        // "unavailable" line does not flash up first.
        painter.drawImage(target, image);
    } else if (now != Shown::loading) {
        painter.setPen(QColor::fromRgba(scheme.outline));
        painter.setFont(scaledFont(painter.font(), 0.9));
        const QString line = now == Shown::empty ? texts.settingsDoctypesettingsLogoEmptyPreview()
                                                 : texts.settingsDoctypesettingsLogoPreviewUnavailable();
        painter.drawText(box.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, line);
    }
    // Drawn last so that it dims the logo or text beneath. The clip path is still set, which keeps
    // the dark layer inside the rounded corners.
    if (uploading_) {
        painter.fillRect(box, QColor(0, 0, 0, 110));
    }
}

// ---- LogoUploadPanel

LogoUploadPanel::LogoUploadPanel(QUrl serviceBaseUrl, QWidget* parent)
    : QFrame(parent), highlight_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("logoUploadPanel"));
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    const AppLocalizations& texts = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    row_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    row_->setContentsMargins(16, 16, 16, 16);
    row_->setSpacing(16);
    preview_ = new LogoPreview(std::move(serviceBaseUrl), this);
    // Lets clicks on the preview fall through to the panel, whose mouseReleaseEvent() opens the
    // picker. Without it the preview would be the widget that receives them first.
    preview_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row_->addWidget(preview_, 0, Qt::AlignTop);

    auto* details = new QWidget(this);
    auto* lines = new QVBoxLayout(details);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(6);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto* title =
        NelvoText::label(texts.settingsDoctypesettingsStoreLogo(), NelvoTextStyle::titleSmall, details);
    keepStartAligned(title);
    titleRow->addWidget(title, 1);
    auto* clear = new QToolButton(details);
    clear->setObjectName(QStringLiteral("logoClearButton"));
    clear->setIcon(tintedIcon(nelvoIcon(NelvoIconName::close),
                              QColor::fromRgba(NelvoTheme::current().colorScheme.onSurface), QSize(20, 20)));
    clear->setToolTip(texts.settingsDoctypesettingsClearLogo());
    clear->setAutoRaise(true);
    connect(clear, &QToolButton::clicked, this, [this] {
        // The state is read at click time, not when the connection is made, so a clear during an
        // upload or while the panel is not accepting has no effect.
        if (accepting_ && !uploading_ && onClear_) {
            onClear_();
        }
    });
    clear_ = clear;
    titleRow->addWidget(clear);
    lines->addLayout(titleRow);
    status_ =
        NelvoText::label(texts.settingsDoctypesettingsLogoDropHint(), NelvoTextStyle::bodyMedium, details);
    status_->setObjectName(QStringLiteral("logoStatusLine"));
    status_->setWordWrap(true);
    keepStartAligned(status_);
    lines->addWidget(status_);
    auto* hint =
        NelvoText::label(texts.settingsDoctypesettingsLogoBestSizeHint(), NelvoTextStyle::bodySmall, details);
    NelvoText::setTone(hint, NelvoTextTone::secondary);
    hint->setWordWrap(true);
    keepStartAligned(hint);
    lines->addWidget(hint);
    pick_ = new NelvoButton(texts.settingsDoctypesettingsPickFromDevice(), NelvoButtonVariant::secondary,
                            NelvoButtonSize::sm, details);
    pick_->setObjectName(QStringLiteral("logoPickButton"));
    pick_->setIcon(shellIcon(QStringLiteral("image")));
    pick_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lines->addWidget(pick_, 0, Qt::AlignLeading);
    lines->addStretch(1);
    row_->addWidget(details, 1);

    // Runs from 0 to 1 in 160 ms, and each step repaints the panel. paintEvent() uses the value as
    // the strength of the drag highlight.
    highlight_->setDuration(160);
    highlight_->setStartValue(0.0);
    highlight_->setEndValue(1.0);
    connect(highlight_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // Must stay at the end of the constructor: refresh() uses the preview, the clear button, the
    // status line and the pick button without null checks.
    refresh();
}

bool LogoUploadPanel::previewBesideDetails() const {
    return row_->direction() == QBoxLayout::LeftToRight;
}

void LogoUploadPanel::setUrl(const QString& url) {
    url_ = url;
    preview_->setUrl(url);
    refresh();
}

void LogoUploadPanel::setState(bool accepting, bool uploading) {
    accepting_ = accepting;
    uploading_ = uploading;
    // A drag may be hovering when the panel stops being usable. Dropping the highlight here keeps
    // it from inviting a drop that dropEvent() would refuse.
    if (!accepting_ || uploading_) {
        setDragging(false);
    }
    refresh();
}

void LogoUploadPanel::refresh() {
    const AppLocalizations& texts = localizationsOf(this);
    const bool usable = accepting_ && !uploading_;
    preview_->setUploading(uploading_);
    // Visibility follows the URL and enabling follows the state, so during an upload the button of
    // an existing logo stays in place but cannot be used. A URL of only spaces counts as no logo.
    clear_->setVisible(!url_.trimmed().isEmpty());
    clear_->setEnabled(usable);
    status_->setText(uploading_ ? texts.settingsDoctypesettingsLogoUploading()
                                : texts.settingsDoctypesettingsLogoDropHint());
    // The outer function is chosen by state, while onPick_ is looked up at press time. A callback
    // set after construction therefore works without another refresh.
    pick_->setOnPressed(usable ? std::function<void()>([this] {
        if (onPick_) {
            onPick_();
        }
    })
                               : std::function<void()>());
    setCursor(usable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void LogoUploadPanel::setDragging(bool dragging) {
    // Without this check a repeated call with the same value would restart the fade and make the
    // highlight flicker.
    if (dragging_ == dragging) {
        return;
    }
    dragging_ = dragging;
    // The direction is set while the animation is stopped, so start() begins at the matching end:
    // at 0 when fading in and at 1 when fading out.
    highlight_->stop();
    highlight_->setDirection(dragging ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    highlight_->start();
}

void LogoUploadPanel::dragEnterEvent(QDragEnterEvent* event) {
    if (accepting_ && !uploading_ && event->mimeData()->hasUrls()) {
        setDragging(true);
        // Qt delivers the later drop only to a widget that accepted the enter event, so refusing
        // here also rules out the drop.
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void LogoUploadPanel::dragLeaveEvent(QDragLeaveEvent* event) {
    setDragging(false);
    QFrame::dragLeaveEvent(event);
}

void LogoUploadPanel::dropEvent(QDropEvent* event) {
    // A drop is not followed by a leave event, so the highlight has to be ended here, even when
    // the drop is then refused.
    setDragging(false);
    // Tested again although dragEnterEvent() tested the same, because an upload or save may have
    // started while the files were held over the panel.
    if (!accepting_ || uploading_ || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (onDrop_) {
        onDrop_(event->mimeData()->urls());
    }
}

void LogoUploadPanel::mouseReleaseEvent(QMouseEvent* event) {
    // The release has to happen inside the panel, so a user can press, move off it and let go
    // without opening the picker.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && accepting_ &&
        !uploading_ && onPick_) {
        onPick_();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void LogoUploadPanel::resizeEvent(QResizeEvent* event) {
    const QBoxLayout::Direction wanted =
        width() >= kSideBySideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Acts only when the width crosses the limit, so ordinary resizing does not rearrange the row.
    // The preview's alignment changes with the direction: to the top beside the details, to the
    // leading edge above them.
    if (row_->direction() != wanted) {
        row_->setDirection(wanted);
        row_->setAlignment(preview_, wanted == QBoxLayout::LeftToRight ? Qt::AlignTop : Qt::AlignLeading);
    }
    QFrame::resizeEvent(event);
}

void LogoUploadPanel::paintEvent(QPaintEvent*) {
    const auto& scheme = NelvoTheme::current().colorScheme;
    // The animated value counts only while the fade runs. At rest dragging_ decides, so the panel
    // is drawn correctly even before the animation has run for the first time.
    const double t = highlight_->state() == QAbstractAnimation::Running
                         ? highlight_->currentValue().toDouble()
                         : (dragging_ ? 1.0 : 0.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres a one-pixel line on whole pixels and keeps it from being cut
    // off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor tint = QColor::fromRgba(scheme.primary);
    tint.setAlphaF(0.08 * t);
    painter.setBrush(QColor::fromRgba(scheme.surfaceContainerLow));
    // The border changes colour and grows together: halfway, at t = 0.5, it is 1.5 wide and the
    // tint below has an alpha of 0.04. At full strength these are 2 and 0.08.
    painter.setPen(QPen(blend(scheme.outlineVariant, scheme.primary, t), 1 + t));
    painter.drawRoundedRect(box, 14, 14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(box, 14, 14);
}

// ---- StoreDocumentCustomizationCard

const std::vector<std::string>& StoreDocumentCustomizationCard::textKeys() {
    // Position i here belongs to position i in textMembers(); index 1, for example, is "logo_url"
    // and logoUrl. Adding, removing or moving an entry in just one of the two lists would put
    // texts into the wrong members.
    static const std::vector<std::string> keys{
        "store_display_name", "logo_url",    "header_tagline", "address",     "phone", "email", "website",
        "tax_identity_line",  "footer_text", "marketing_line", "support_line"};
    return keys;
}

StoreDocumentCustomizationCard::StoreDocumentCustomizationCard(
    StoreDocumentCustomizationOperations operations, QUrl serviceBaseUrl, QWidget* parent)
    : QWidget(parent), operations_(std::move(operations)) {
    setObjectName(QStringLiteral("storeDocumentCustomizationCard"));
    const AppLocalizations& texts = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* branding = new SettingSwitch(
        texts.settingsDoctypesettingsPreferStoreBranding(),
        texts.settingsDoctypesettingsWhenDisabledAllDocumentsForceNelvoBrandingEvenIf(), body);
    branding_ = branding->box();
    branding_->setObjectName(QStringLiteral("preferStoreBrandingSwitch"));
    branding_->setChecked(true);
    column->addWidget(branding);

    // Creates a field and registers it in fields_ under its JSON key, which is how the loops below
    // find it. The logo has no such field: "logo_url" is missing from fields_ and lives in
    // logoUrl_ instead.
    const auto add = [this, body](const std::string& key, const QString& label, const QString& hint,
                                  int lines) {
        auto* made = new CustomizationField(label, hint, lines, body);
        made->setObjectName(QString::fromStdString("customizationField_" + key));
        made->editor()->setObjectName(QString::fromStdString("customizationEdit_" + key));
        fields_[key] = made;
        return made;
    };
    column->addWidget(add("store_display_name", texts.settingsDoctypesettingsStoreDisplayName(), {}, 1));

    logo_ = new LogoUploadPanel(std::move(serviceBaseUrl), body);
    logo_->setOnPick([this] { pickAndUploadLogo(); });
    logo_->setOnDrop([this](const QList<QUrl>& files) { handleLogoDrop(files); });
    // Clearing the logo changes only the card. The empty value is stored with the next save.
    logo_->setOnClear([this] { setLogoUrl({}); });
    column->addWidget(logo_);

    column->addWidget(add("header_tagline", texts.settingsDoctypesettingsHeaderTagline(),
                          texts.settingsDoctypesettingsWholesaleAndRetailSolutions(), 1));
    column->addWidget(add("address", texts.invoicesDocumenteditorAddress(), {}, 2));
    const auto pair = [column](QWidget* first, QWidget* second) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(first, 1);
        row->addWidget(second, 1);
        column->addLayout(row);
    };
    pair(add("phone", texts.suppliersPhone(), {}, 1), add("email", texts.suppliersEmail(), {}, 1));
    pair(add("website", texts.settingsDoctypesettingsWebsite(), {}, 1),
         add("tax_identity_line", texts.settingsDoctypesettingsTaxIdentityLine(),
             texts.settingsDoctypeTinVatHint(), 1));
    column->addWidget(add("footer_text", texts.settingsDoctypesettingsFooterText(), {}, 2));
    column->addWidget(add("marketing_line", texts.settingsDoctypesettingsMarketingLine(),
                          texts.settingsDoctypeMarketingHint(), 1));
    column->addWidget(add("support_line", texts.settingsDoctypesettingsSupportLine(), {}, 1));

    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    clear_ = new NelvoButton(texts.settingsDoctypesettingsClearStoreOverrides(),
                             NelvoButtonVariant::secondary, NelvoButtonSize::md, body);
    clear_->setObjectName(QStringLiteral("clearStoreOverridesButton"));
    clear_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    save_ = new NelvoButton(texts.commonSave(), NelvoButtonVariant::primary, NelvoButtonSize::md, body);
    save_->setObjectName(QStringLiteral("saveCustomizationButton"));
    save_->setIcon(shellIcon(QStringLiteral("check")));
    save_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    actions->addWidget(clear_);
    actions->addStretch(1);
    actions->addWidget(save_);
    column->addLayout(actions);

    panel_ = new SecurityPanel(texts.settingsDoctypesettingsDocumentCustomization(), {},
                               shellIcon(QStringLiteral("storefront")), body);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel_);
    // Comes last because it writes to the branding box, both buttons and the logo panel, which
    // must all exist by then.
    refreshEnabling();
}

void StoreDocumentCustomizationCard::showStore(const QString& storeLabel,
                                               const StoreDocumentCustomization& customization,
                                               bool canUpload) {
    const AppLocalizations& texts = localizationsOf(this);
    // Another store's card never keeps the typing meant for the previous one.
    const bool storeChanged = storeLabel != storeLabel_;
    // hasShown_ covers the first call, where an empty label would equal the initial storeLabel_
    // and the subtitle would otherwise be left out.
    if (storeChanged || !hasShown_) {
        storeLabel_ = storeLabel;
        panel_->setSubtitle(texts.settingsDoctypesettingsAppliedToValueUseTheStoreLogoAndFooter(storeLabel));
        auto* name = static_cast<QLineEdit*>(fieldOf(fields_.at("store_display_name"))->editor());
        name->setPlaceholderText(storeLabel);
    }
    canUpload_ = canUpload;
    // shown_ is the last customization passed in, not what the fields hold. A repeated call with
    // an equal value for the same store therefore leaves unsaved typing alone, while a different
    // value replaces it.
    if (!hasShown_ || storeChanged || !(customization == shown_)) {
        hasShown_ = true;
        shown_ = customization;
        syncFromCustomization(customization);
    }
    refreshEnabling();
}

// Converts to a Snapshot first so that filling the form and rolling it back share the one path
// through restore().
void StoreDocumentCustomizationCard::syncFromCustomization(const StoreDocumentCustomization& customization) {
    Snapshot from;
    from.useStoreBranding = customization.useStoreBranding;
    from.showPoweredBy = customization.showPoweredBy;
    const auto members = textMembers();
    for (std::size_t i = 0; i < members.size(); ++i) {
        from.texts[textKeys()[i]] = textOf(customization.*members[i]);
    }
    // restore() reads the logo from logoUrl alone, since it walks fields_ and no field has the key
    // "logo_url". Without this copy the logo would come out empty.
    from.logoUrl = from.texts["logo_url"];
    restore(from);
}

// Keeps the texts exactly as typed, spaces included, unlike currentCustomizationFromFields(),
// which trims them. A rollback thus returns what the user had in front of them.
StoreDocumentCustomizationCard::Snapshot StoreDocumentCustomizationCard::snapshot() const {
    Snapshot now;
    now.useStoreBranding = branding_->isChecked();
    now.showPoweredBy = showPoweredBy_;
    now.logoUrl = logoUrl_;
    for (const auto& [key, widget] : fields_) {
        now.texts[key] = fieldOf(widget)->text();
    }
    return now;
}

void StoreDocumentCustomizationCard::restore(const Snapshot& from) {
    branding_->setChecked(from.useStoreBranding);
    showPoweredBy_ = from.showPoweredBy;
    for (const auto& [key, widget] : fields_) {
        const auto it = from.texts.find(key);
        // A key the snapshot lacks empties its field, so no text from an earlier state is left
        // behind.
        fieldOf(widget)->setText(it == from.texts.end() ? QString() : it->second);
    }
    setLogoUrl(from.logoUrl);
}

StoreDocumentCustomization StoreDocumentCustomizationCard::currentCustomizationFromFields() const {
    StoreDocumentCustomization made;
    // showPoweredBy has no control on this card. It is carried along in showPoweredBy_ so that
    // saving does not reset it.
    made.useStoreBranding = branding_->isChecked();
    made.showPoweredBy = showPoweredBy_;
    const auto members = textMembers();
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::string& key = textKeys()[i];
        // The logo needs its own case because fields_.at("logo_url") would throw
        // std::out_of_range. The texts are trimmed here, and blank ones become "no value".
        made.*members[i] = normalized(key == "logo_url" ? logoUrl_ : fieldOf(fields_.at(key))->text());
    }
    return made;
}

QString StoreDocumentCustomizationCard::fieldText(const std::string& key) const {
    return key == "logo_url" ? logoUrl_ : fieldOf(fields_.at(key))->text();
}

void StoreDocumentCustomizationCard::setFieldText(const std::string& key, const QString& text) {
    if (key == "logo_url") {
        setLogoUrl(text);
    } else {
        fieldOf(fields_.at(key))->setText(text);
    }
}

// Returns null for an unknown key and also for "logo_url", which has no editor. fieldText() and
// setFieldText() do handle the logo, but throw std::out_of_range on an unknown key.
QWidget* StoreDocumentCustomizationCard::field(const std::string& key) const {
    const auto it = fields_.find(key);
    return it == fields_.end() ? nullptr : fieldOf(it->second)->editor();
}

// The one place that changes logoUrl_, so the value to be saved and the preview on screen stay the
// same.
void StoreDocumentCustomizationCard::setLogoUrl(const QString& url) {
    logoUrl_ = url;
    logo_->setUrl(url);
}

// Must run after saving_, uploading_ or canUpload_ changes, as nothing watches these flags. The
// upload flag goes to the logo panel alone, while a save also blocks the branding box and both
// buttons.
void StoreDocumentCustomizationCard::refreshEnabling() {
    branding_->setEnabled(!saving_);
    clear_->setOnPressed(saving_ ? std::function<void()>() : [this] { clearOverrides(); });
    save_->setOnPressed(saving_ ? std::function<void()>() : [this] { save(); });
    save_->setLoading(saving_);
    logo_->setState(canUpload_ && operations_.upload && !saving_, uploading_);
}

void StoreDocumentCustomizationCard::save() {
    if (saving_ || !operations_.save) {
        return;
    }
    saving_ = true;
    refreshEnabling();
    // Taken before the operation is called, because the call may lead to showStore() refilling the
    // fields before the outcome is known.
    const Snapshot before = snapshot();
    // A copy, so the success message names the store that was saved even if another one is on show
    // by then.
    const QString label = storeLabel_;
    startGuarded(
        this, operations_.save(currentCustomizationFromFields()),
        [this, label] {
            saving_ = false;
            refreshEnabling();
            SnackBar::show(
                this, localizationsOf(this).settingsDoctypesettingsDocumentCustomizationSavedForValue(label));
        },
        [this, before](std::exception_ptr error) {
            // The controller already holds the new value although it was not stored: the edits stay
            // in the fields so the user can try again.
            saving_ = false;
            restore(before);
            refreshEnabling();
            SnackBar::showError(
                this, localizationsOf(this).settingsFailedToSaveValue(NelvoErrorText::of(this, error)));
        },
        "StoreDocumentCustomizationCard.save");
}

void StoreDocumentCustomizationCard::clearOverrides() {
    if (saving_ || !operations_.clear) {
        return;
    }
    saving_ = true;
    refreshEnabling();
    const Snapshot before = snapshot();
    startGuarded(
        this, operations_.clear(),
        [this] {
            saving_ = false;
            // Fills the form from a default customization straight away, so that it shows the
            // cleared state without waiting for showStore().
            syncFromCustomization(StoreDocumentCustomization{});
            refreshEnabling();
            SnackBar::show(
                this,
                localizationsOf(this).settingsDoctypesettingsStoreSpecificDocumentCustomizationWasCleared());
        },
        [this, before](std::exception_ptr error) {
            saving_ = false;
            restore(before);
            refreshEnabling();
            SnackBar::showError(
                this, localizationsOf(this).settingsFailedToSaveValue(NelvoErrorText::of(this, error)));
        },
        "StoreDocumentCustomizationCard.clear");
}

void StoreDocumentCustomizationCard::pickAndUploadLogo() {
    if (!canUpload_ || !operations_.upload || !operations_.pickImage || uploading_ || saving_) {
        return;
    }
    QPointer<StoreDocumentCustomizationCard> self(this);
    startGuarded<std::optional<QString>>(
        this, operations_.pickImage(this),
        [self](std::optional<QString> path) {
            // The picker may stay open for long, so the card can be gone by the time it answers.
            // An empty path means nothing was chosen and ends quietly, without a message.
            if (!self || !path) {
                return;
            }
            QFile file(*path);
            if (!file.open(QIODevice::ReadOnly)) {
                SnackBar::showError(
                    self, localizationsOf(self).settingsDoctypeLogoUploadFailed(file.errorString()));
                return;
            }
            self->uploadLogoFile(file.readAll(), QFileInfo(*path).fileName());
        },
        {}, "StoreDocumentCustomizationCard.pick");
}

void StoreDocumentCustomizationCard::handleLogoDrop(const QList<QUrl>& files) {
    if (files.isEmpty() || !canUpload_ || !operations_.upload || uploading_ || saving_) {
        return;
    }
    // Only the first of several dropped files is used. A URL that is not local is kept as text, so
    // its name can still be checked.
    const QString path = files.front().isLocalFile() ? files.front().toLocalFile() : files.front().toString();
    QString name = QFileInfo(path).fileName();
    // Cuts off a path written with backslashes, which QFileInfo does not split on every platform:
    // "C:\logos\a.png" becomes "a.png". With no backslash lastIndexOf() gives -1, and mid(0) keeps
    // the whole name.
    name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    if (!isSupportedLogoFile(name)) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SnackBar::showError(this, localizationsOf(this).settingsDoctypeLogoUploadFailed(file.errorString()));
        return;
    }
    uploadLogoFile(file.readAll(), name);
}

void StoreDocumentCustomizationCard::uploadLogoFile(QByteArray bytes, QString fileName) {
    // Checked again because the picker leaves time for the permission to change or for another
    // upload to begin after pickAndUploadLogo() made its own check.
    if (!canUpload_ || !operations_.upload || uploading_) {
        return;
    }
    // Stays set until both the upload and the save that follows it in runUpload() have ended, so a
    // second logo cannot start in between. An error from either step reaches the same handler
    // below.
    uploading_ = true;
    refreshEnabling();
    startGuarded(
        this, runUpload(std::move(bytes), std::move(fileName)),
        [this] {
            uploading_ = false;
            refreshEnabling();
        },
        [this](std::exception_ptr error) {
            uploading_ = false;
            refreshEnabling();
            SnackBar::showError(
                this, localizationsOf(this).settingsDoctypeLogoUploadFailed(NelvoErrorText::of(this, error)));
        },
        "StoreDocumentCustomizationCard.upload");
}

// The bytes and the name are taken by value so that they live in the coroutine's own frame.
// References could dangle once it suspends.
QCoro::Task<void> StoreDocumentCustomizationCard::runUpload(QByteArray bytes, QString fileName) {
    QPointer<StoreDocumentCustomizationCard> self(this);
    auto uploading = operations_.upload(std::move(bytes), std::move(fileName));
    const std::string url = co_await std::move(uploading);
    // The card may have been destroyed during the upload, and touching a member would then be
    // invalid. The second wait needs no such check, as nothing uses the card after it.
    if (!self) {
        co_return;
    }
    // Set before the save is built, because currentCustomizationFromFields() reads logoUrl_. If
    // that save fails, the new logo stays in the card and goes out with the next one.
    setLogoUrl(QString::fromStdString(url));
    // An upload stores every other value too, edited or not, so the new logo never waits for Save.
    auto saving = operations_.save(currentCustomizationFromFields());
    co_await std::move(saving);
}

}  // namespace nelvo
