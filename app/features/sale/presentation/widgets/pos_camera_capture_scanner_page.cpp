/*
 * Draws the camera scanner and turns presses into calls on a CameraScannerSession, which holds the
 * camera, permission, orientation and feedback state. Control runs one way: buttons call the
 * session, the session emits changed, and refresh() rereads its whole state into the widgets. The
 * widgets overlap, so placeChildren() positions them by hand after each refresh and resize instead
 * of using a page-wide layout. The session starts when the page is first shown, not when it is
 * built. Typed codes come from the manual entry sheet and enter the same session.
 */
#include "features/sale/presentation/widgets/pos_camera_capture_scanner_page.h"

#include "core/async/start_guarded.h"
#include "features/sale/domain/scanner/scanner_layout.h"
#include "features/sale/presentation/widgets/camera_preview_view.h"
#include "features/sale/presentation/widgets/manual_barcode_entry_sheet.h"
#include "features/sale/presentation/widgets/scanner_cart_panel.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// Plain text format keeps QLabel from guessing at rich text, so a title or message containing
// "<b>" appears exactly as written.
QLabel* plainLabel(QWidget* parent, const QString& style) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

// Builds a round button: a radius of 22 on a fixed 44 by 44 square gives a circle. The highlighted
// look hangs on the dynamic property "active", which setActive() changes, not on Qt's checked
// state.
QToolButton* topButton(QWidget* parent, const QString& glyph, const QString& tooltip, const QString& name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(glyph);
    button->setToolTip(tooltip);
    button->setFixedSize(44, 44);
    button->setCheckable(false);
    button->setStyleSheet(QStringLiteral(
        "QToolButton{color:white;background:rgba(0,0,0,87);border:none;border-radius:22px;font-size:18px;}"
        "QToolButton[active=\"true\"]{background:rgba(255,255,255,82);}"
        "QToolButton:disabled{color:rgba(255,255,255,138);background:rgba(255,255,255,20);}"));
    return button;
}

// Qt does not re-evaluate property selectors in a style sheet when a dynamic property changes, so
// the button is unpolished and polished again. The comparison skips that work when nothing
// changed; a property never set reads as false, so a first call with false does nothing.
void setActive(QToolButton* button, bool active) {
    if (button->property("active").toBool() != active) {
        button->setProperty("active", active);
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

// The texts are matched to the fields of CameraScannerTexts by position, so their order here must
// follow the order of that struct.
CameraScannerTexts scannerTexts(const AppLocalizations& l10n) {
    return {l10n.posCorePoscamerascannerBarcodeNotFound(),
            l10n.posCorePoscamerascannerNoBarcodeFoundInThatPhotoTryAgain(),
            l10n.posCorePoscamerascannerScannerError(),
            l10n.posCorePoscamerascannerTheCameraCouldNotStartOnThisDevice()};
}

}  // namespace

PosCameraCaptureScannerPage::PosCameraCaptureScannerPage(CameraScannerPageInputs inputs,
                                                         CameraScannerPageServices services, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), services_(std::move(services)) {
    setObjectName(QStringLiteral("posCameraCaptureScannerPage"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    const AppLocalizations& l10n = localizationsOf(parent ? static_cast<QObject*>(parent) : this);

    // Created before the buttons because their connections below need it as receiver. It reads
    // from inputs_ and services_, as the constructor's parameters have already been moved from.
    // `preferences` is dereferenced here, so an opener must set it although the struct defaults it
    // to null.
    session_ = new CameraScannerSession(services_.cameras, *services_.preferences, inputs_.onCodeCaptured,
                                        scannerTexts(l10n), services_.timers, services_.reportError, this);

    preview_ = new CameraPreviewView(this);
    progress_ = plainLabel(this, QStringLiteral("color:white;"));
    progress_->setText(QStringLiteral("\u231B"));
    progress_->setAlignment(Qt::AlignCenter);

    stateCard_ = new QWidget(this);
    stateCard_->setObjectName(QStringLiteral("scannerStateCard"));
    stateCard_->setAttribute(Qt::WA_StyledBackground);
    stateCard_->setStyleSheet(
        QStringLiteral("#scannerStateCard{background:rgba(0,0,0,158);border-radius:28px;}"));
    auto* card = new QVBoxLayout(stateCard_);
    card->setContentsMargins(24, 24, 24, 24);
    auto* cardIcon = plainLabel(stateCard_, QStringLiteral("color:white;font-size:28px;"));
    cardIcon->setText(QStringLiteral("\u26A0"));
    cardIcon->setAlignment(Qt::AlignCenter);
    stateTitle_ = plainLabel(stateCard_, QStringLiteral("color:white;font-size:20px;font-weight:bold;"));
    stateTitle_->setObjectName(QStringLiteral("stateTitle"));
    stateTitle_->setAlignment(Qt::AlignCenter);
    stateTitle_->setWordWrap(true);
    stateMessage_ = plainLabel(stateCard_, QStringLiteral("color:rgba(255,255,255,179);"));
    stateMessage_->setObjectName(QStringLiteral("stateMessage"));
    stateMessage_->setAlignment(Qt::AlignCenter);
    stateMessage_->setWordWrap(true);
    stateButton_ = new QPushButton(stateCard_);
    stateButton_->setObjectName(QStringLiteral("stateButton"));
    card->addWidget(cardIcon);
    card->addWidget(stateTitle_);
    card->addWidget(stateMessage_);
    card->addSpacing(16);
    card->addWidget(stateButton_, 0, Qt::AlignCenter);
    // One button serves two cases: it closes the page when scanning is unsupported and retries
    // otherwise. The state is read at the time of the click, and refresh() picks the matching
    // label, so both places must change together.
    connect(stateButton_, &QPushButton::clicked, this, [this] {
        if (session_->permissionState() == CameraScannerPermissionState::unsupported) {
            emit closeRequested();
        } else {
            session_->retry();
        }
    });

    topBar_ = new QWidget(this);
    auto* bar = new QHBoxLayout(topBar_);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    auto* close = topButton(topBar_, QStringLiteral("\u2715"), l10n.posCorePoscamerascannerCloseScanner(),
                            QStringLiteral("closeScanner"));
    auto* pill = new QWidget(topBar_);
    pill->setObjectName(QStringLiteral("scannerStatusPill"));
    pill->setAttribute(Qt::WA_StyledBackground);
    pill->setStyleSheet(
        QStringLiteral("#scannerStatusPill{background:rgba(0,0,0,87);border:1px solid "
                       "rgba(255,255,255,36);border-radius:20px;}"));
    auto* pillLayout = new QVBoxLayout(pill);
    pillLayout->setContentsMargins(14, 6, 14, 6);
    pillLayout->setSpacing(0);
    pillTitle_ = plainLabel(pill, QStringLiteral("color:white;font-weight:bold;"));
    pillTitle_->setText(inputs_.title);
    pillSubtitle_ = plainLabel(pill, QStringLiteral("color:rgba(255,255,255,179);"));
    pillSubtitle_->setObjectName(QStringLiteral("statusSubtitle"));
    pillSubtitle_->setWordWrap(true);
    pillLayout->addWidget(pillTitle_);
    pillLayout->addWidget(pillSubtitle_);
    auto* manual = topButton(topBar_, QStringLiteral("\u2328"),
                             l10n.posCorePoscamerascannerManualBarcodeEntry(), QStringLiteral("manualEntry"));
    switchButton_ = topButton(topBar_, QStringLiteral("\u21C4"), l10n.posCorePoscamerascannerSwitchCamera(),
                              QStringLiteral("switchCamera"));
    rotateButton_ = topButton(topBar_, QStringLiteral("\u21BB"), l10n.posCorePoscamerascannerRotatePreview(),
                              QStringLiteral("rotatePreview"));
    flipButton_ = topButton(topBar_, QStringLiteral("\u21C6"), l10n.posCorePoscamerascannerFlipPreview(),
                            QStringLiteral("flipPreview"));
    bar->addWidget(close);
    bar->addSpacing(10);
    bar->addWidget(pill, 1);
    bar->addSpacing(10);
    bar->addWidget(manual);
    bar->addSpacing(8);
    bar->addWidget(switchButton_);
    bar->addSpacing(8);
    bar->addWidget(rotateButton_);
    bar->addSpacing(8);
    bar->addWidget(flipButton_);
    connect(close, &QToolButton::clicked, this, &PosCameraCaptureScannerPage::closeRequested);
    connect(manual, &QToolButton::clicked, this, &PosCameraCaptureScannerPage::openManualEntry);
    connect(switchButton_, &QToolButton::clicked, session_, &CameraScannerSession::switchCamera);
    connect(rotateButton_, &QToolButton::clicked, session_, &CameraScannerSession::rotate);
    connect(flipButton_, &QToolButton::clicked, session_, &CameraScannerSession::toggleMirror);

    banner_ = new QWidget(this);
    banner_->setObjectName(QStringLiteral("scannerFeedbackBanner"));
    banner_->setAttribute(Qt::WA_StyledBackground);
    auto* bannerRow = new QHBoxLayout(banner_);
    bannerRow->setContentsMargins(16, 12, 16, 12);
    bannerIcon_ = plainLabel(banner_, {});
    bannerRow->addWidget(bannerIcon_);
    auto* bannerTexts = new QVBoxLayout;
    bannerTitle_ = plainLabel(banner_, QStringLiteral("color:white;font-weight:bold;"));
    bannerTitle_->setObjectName(QStringLiteral("bannerTitle"));
    bannerMessage_ = plainLabel(banner_, QStringLiteral("color:rgba(255,255,255,179);"));
    bannerMessage_->setObjectName(QStringLiteral("bannerMessage"));
    bannerMessage_->setWordWrap(true);
    bannerTexts->addWidget(bannerTitle_);
    bannerTexts->addWidget(bannerMessage_);
    bannerRow->addLayout(bannerTexts, 1);
    banner_->hide();

    // The panel needs both the flag and the cart actions. With either missing cartPanel_ stays
    // null, which is why each later use tests the pointer and not the flag.
    if (inputs_.showCartPanel && services_.cartActions) {
        cartPanel_ = new ScannerCartPanel(*services_.cartActions, services_.format, this);
    }

    captureButton_ = new QPushButton(this);
    captureButton_->setObjectName(QStringLiteral("captureButton"));
    captureButton_->setMinimumHeight(52);
    captureButton_->setStyleSheet(QStringLiteral(
        "QPushButton{background:white;color:black;border-radius:26px;font-weight:bold;padding:0 24px;}"
        "QPushButton:disabled{background:rgba(255,255,255,90);color:rgba(0,0,0,120);}"));
    connect(captureButton_, &QPushButton::clicked, session_, &CameraScannerSession::capture);

    connect(session_, &CameraScannerSession::changed, this, &PosCameraCaptureScannerPage::refresh);
    connect(session_, &CameraScannerSession::closeRequested, this,
            &PosCameraCaptureScannerPage::closeRequested);
    // Fills the state-dependent texts and visibility once by hand, since the session has not been
    // started yet and the page would otherwise wait for its first change.
    refresh();
}

PosCameraCaptureScannerPage::~PosCameraCaptureScannerPage() = default;

void PosCameraCaptureScannerPage::setCart(const AsyncValue<PosCart>& cart) {
    if (cartPanel_) {
        cartPanel_->setCart(cart);
    }
}

void PosCameraCaptureScannerPage::openManualEntry() {
    // The page can be destroyed while the sheet is open; the callback then finds a null pointer
    // and drops the code. A dismissed or empty sheet yields no code and leaves the session
    // untouched.
    QPointer<PosCameraCaptureScannerPage> self(this);
    startGuarded<std::optional<QString>>(
        this, showManualBarcodeEntrySheet(this),
        [self](std::optional<QString> code) {
            if (self && code) {
                self->session_->submitTypedCode(*code);
            }
        },
        services_.reportError, "manual barcode entry");
}

void PosCameraCaptureScannerPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event every time the page reappears after being hidden. The flag limits
    // start() to the first one.
    if (!started_) {
        started_ = true;
        session_->start();
    }
}

void PosCameraCaptureScannerPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

// Rewrites each state-dependent widget from the session and keeps no earlier state to compare
// with, so it can run at any time and any number of times.
void PosCameraCaptureScannerPage::refresh() {
    const AppLocalizations& l10n = localizationsOf(this);
    const CameraScannerPermissionState state = session_->permissionState();
    CameraController* controller = session_->controller();
    // Permission alone is not enough: the controller may still be null or not yet initialised. The
    // order of the tests keeps isInitialized() from being called on a null pointer.
    const bool live =
        state == CameraScannerPermissionState::granted && controller && controller->isInitialized();
    if (live) {
        // The sink is set again on every refresh with a live camera, so whichever controller the
        // session then holds feeds the preview. It captures a QPointer because the controller may
        // keep the sink longer than the view exists; later frames are then ignored.
        QPointer<CameraPreviewView> preview = preview_;
        controller->setFrameSink([preview](const QImage& frame) {
            if (preview) {
                preview->setFrame(frame);
            }
        });
    }
    preview_->setShowWindow(live);
    preview_->setOrientation(session_->rotationQuarterTurns(), session_->mirrored());
    // The hourglass covers the permission check and the time between permission and a ready
    // camera. It and the state card never show together, as they depend on different permission
    // states.
    progress_->setVisible(state == CameraScannerPermissionState::checking ||
                          (state == CameraScannerPermissionState::granted && !live));

    const bool card =
        state == CameraScannerPermissionState::denied || state == CameraScannerPermissionState::unsupported;
    stateCard_->setVisible(card);
    // Only the two states that show the card set its texts; in the others it is hidden and keeps
    // its old ones.
    if (state == CameraScannerPermissionState::unsupported) {
        stateTitle_->setText(l10n.posCorePoscamerascannerCameraScanningIsNotAvailable());
        stateMessage_->setText(l10n.posCorePoscamerascannerUseAnAndroidPhoneOrIphoneBuildOfNelvo());
        stateButton_->setText(l10n.commonClose());
    } else if (state == CameraScannerPermissionState::denied) {
        stateTitle_->setText(l10n.posCorePoscamerascannerScannerUnavailable());
        stateMessage_->setText(l10n.posCorePoscamerascannerTheCameraCouldNotStartOnThisDevice());
        stateButton_->setText(l10n.posCorePoscamerascannerTryAgain());
    }
    switch (state) {
        case CameraScannerPermissionState::granted:
            pillSubtitle_->setText(inputs_.subtitle);
            break;
        case CameraScannerPermissionState::checking:
            pillSubtitle_->setText(l10n.posCorePoscamerascannerPreparingCameraAccess());
            break;
        case CameraScannerPermissionState::denied:
            pillSubtitle_->setText(l10n.posCorePoscamerascannerCameraPermissionIsNeededToScan());
            break;
        case CameraScannerPermissionState::unsupported:
            pillSubtitle_->setText(l10n.posCorePoscamerascannerCameraScanningIsNotAvailableOnThisDevice());
            break;
    }

    switchButton_->setEnabled(session_->canSwitchCamera());
    setActive(rotateButton_, session_->rotationQuarterTurns() != 0);
    setActive(flipButton_, session_->mirrored());

    // The session decides how long feedback lasts: the banner shows while the session holds one
    // and is hidden by the first refresh that finds none. Any tone other than success is drawn as
    // an error.
    if (const auto& feedback = session_->banner()) {
        const bool success = feedback->tone == CameraScannerFeedbackTone::success;
        banner_->setProperty("tone", success ? "success" : "error");
        banner_->setStyleSheet(
            success ? QStringLiteral("#scannerFeedbackBanner{background:rgba(18,49,34,240);"
                                     "border:1px solid rgba(30,142,90,209);border-radius:20px;}")
                    : QStringLiteral("#scannerFeedbackBanner{background:rgba(52,24,26,240);"
                                     "border:1px solid rgba(210,104,104,209);border-radius:20px;}"));
        bannerIcon_->setText(success ? QStringLiteral("\u2714") : QStringLiteral("\u26A0"));
        bannerIcon_->setStyleSheet(success ? QStringLiteral("color:#7EF0B8;font-size:20px;")
                                           : QStringLiteral("color:#FFA8A8;font-size:20px;"));
        bannerTitle_->setText(feedback->title);
        bannerMessage_->setText(feedback->message);
        banner_->show();
        banner_->raise();
    } else {
        banner_->hide();
    }
    if (cartPanel_) {
        cartPanel_->setHighlightLineKey(session_->highlightLineKey());
    }

    // canCapture() decides whether a press is accepted, while capturing() only picks the label.
    captureButton_->setEnabled(session_->canCapture());
    captureButton_->setText(
        session_->capturing()
            ? QStringLiteral("\u23F3  ") + l10n.posCorePoscamerascannerDecodingPhoto()
            // A button reads "&" as the mark of its shortcut key.
            : QStringLiteral("\u25C9  ") +
                  l10n.posCorePoscamerascannerCaptureAndDecode().replace(u'&', QStringLiteral("&&")));
    // New texts change the size hints that the positions are computed from, so the children are
    // placed again even though the page kept its size.
    placeChildren();
}

// The steps depend on each other: the top bar is placed first because the state card's position is
// derived from its geometry, and the button's top is computed before the card because it bounds
// the space below.
void PosCameraCaptureScannerPage::placeChildren() {
    const int w = width();
    const int h = height();
    // Asks for the actual panel, not the opener's flag, so no room is reserved for a panel that
    // was never created.
    const ScannerLayout layout = ScannerLayout::forScreen(h, cartPanel_ != nullptr);
    preview_->setGeometry(rect());
    progress_->setGeometry(rect());
    // 44 matches the fixed size of the round buttons; a subtitle wrapping over more lines can make
    // the bar taller.
    topBar_->setGeometry(16, 12, w - 32, std::max(44, topBar_->sizeHint().height()));
    const int buttonHeight = std::max(captureButton_->minimumHeight(), captureButton_->sizeHint().height());
    const int buttonTop = h - int(layout.captureButtonBottom) - buttonHeight;
    // The card is centred in the free space between the top bar and the capture button, so the
    // button and the cart panel never cover it.
    const int cardWidth = std::min(440, w - 56);
    const int cardHeight = stateCard_->sizeHint().height();
    const int freeTop = topBar_->geometry().bottom() + 12;
    // The lower bound keeps the centring offset from going negative, so the card never starts
    // above freeTop. With a 44 high bar freeTop is 67; for a card 200 high and buttonTop at 512,
    // freeBottom is 500 and the card starts at 67 + 233 / 2 = 183.
    const int freeBottom = std::max(freeTop + cardHeight, buttonTop - 12);
    stateCard_->setGeometry((w - cardWidth) / 2, freeTop + (freeBottom - freeTop - cardHeight) / 2, cardWidth,
                            cardHeight);
    const int bannerHeight = banner_->sizeHint().height();
    // The bottom edge is fixed and the height is subtracted from it, so a longer message makes the
    // banner grow upwards.
    banner_->setGeometry(16, h - int(layout.bannerBottom) - bannerHeight, w - 32, bannerHeight);
    if (cartPanel_) {
        // The height is 12 less than the reserved space, which leaves a margin below: on a page
        // 800 high with 300 reserved, the panel runs from 500 to 788.
        cartPanel_->setGeometry(12, h - int(layout.cartPanelHeight), w - 24,
                                int(layout.cartPanelHeight) - 12);
    }
    // At least 260 wide and wider for a long label, but always 20 clear of each side: a page 400
    // wide with a short label gives 260 at x 70, one 280 wide gives 240 at x 20.
    const int buttonWidth = std::min(w - 40, std::max(260, captureButton_->sizeHint().width()));
    captureButton_->setGeometry((w - buttonWidth) / 2, buttonTop, buttonWidth, buttonHeight);
    // The order of these calls is the stacking order. The banner lies over the cart panel and the
    // capture button comes last, so it stays on top and can be pressed where they overlap; the
    // preview, hourglass and state card stay beneath.
    topBar_->raise();
    if (cartPanel_) {
        cartPanel_->raise();
    }
    banner_->raise();
    captureButton_->raise();
}

}  // namespace nelvo
