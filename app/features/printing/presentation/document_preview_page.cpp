/*
 * Shows one PDF full screen with its title, action buttons and viewer. The page owns a controller:
 * button clicks go to it, and its changed() signal brings render(), which derives the visible
 * state from the controller alone. documentPreviewPorts() ties the controller's outside effects to
 * dialogs, the clipboard and notifications. showDocumentPreviewPage() puts page and ports together
 * over a window and waits until the route has closed.
 */
#include "features/printing/presentation/document_preview_page.h"

#include "core/errors/nelvo_error_text.h"
#include "core/state/state.h"
#include "design_system/display/start_alignment.h"
#include "design_system/overlay/full_screen_dialog_route.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/notifications/notifications.h"
#include "features/printing/presentation/print_format_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "platform/files/desktop_file_share.h"
#include "platform/printing/pdf_print_dialog.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoroSignal>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// A small rounded label in the theme's primary colour over a faint tint of it. The text is plain,
// so markup characters in a caller's label show as typed. With a primary of #336699 the style gets
// color:#336699 and background rgba(51,102,153,31), an opacity of about 12 percent. The colour is
// read once, so a chip does not follow a later change of theme.
QLabel* chip(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    const QColor primary = QColor::fromRgba(NelvoTheme::current().colorScheme.primary);
    label->setStyleSheet(QStringLiteral("QLabel{color:%1;background:rgba(%2,%3,%4,31);border-radius:10px;"
                                        "padding:2px 10px;font-weight:600;}")
                             .arg(primary.name())
                             .arg(primary.red())
                             .arg(primary.green())
                             .arg(primary.blue()));
    return label;
}

}  // namespace

DocumentPreviewPage::DocumentPreviewPage(DocumentPreviewRequest request, DocumentPreviewPorts ports,
                                         QWidget* parent)
    : QWidget(parent),
      controller_(new DocumentPreviewController(std::move(request), std::move(ports), this)) {
    setObjectName(QStringLiteral("documentPreviewPage"));
    setAutoFillBackground(true);
    const AppLocalizations& l10n = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    // The constructor's arguments were moved into the controller, so the request must be read back
    // from there.
    const DocumentPreviewRequest& r = controller_->request();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    busyBar_ = new QProgressBar(this);
    busyBar_->setObjectName(QStringLiteral("documentPreviewBusy"));
    // An empty range turns the bar into a moving indicator without a percentage, as an action's
    // progress is unknown.
    busyBar_->setRange(0, 0);
    busyBar_->setTextVisible(false);
    busyBar_->setFixedHeight(2);
    layout->addWidget(busyBar_);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(24, 16, 24, 24);
    body->setSpacing(12);
    layout->addLayout(body, 1);

    auto* header = new QHBoxLayout;
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("documentPreviewClose"));
    close->setText(QStringLiteral("\u2715"));
    close->setToolTip(l10n.commonClose());
    close->setAutoRaise(true);
    // The page does not close itself; whoever shows it must act on this signal.
    connect(close, &QToolButton::clicked, this, &DocumentPreviewPage::closeRequested);
    header->addWidget(close, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    chips->addWidget(chip(r.kindLabel, this));
    if (r.statusLabel) {
        chips->addWidget(chip(*r.statusLabel, this));
    }
    chips->addStretch(1);
    titles->addLayout(chips);
    auto* number = new QLabel(r.documentNumber, this);
    number->setObjectName(QStringLiteral("documentPreviewNumber"));
    number->setTextFormat(Qt::PlainText);
    number->setStyleSheet(QStringLiteral("font-size:24px;font-weight:bold;"));
    keepStartAligned(number);
    titles->addWidget(number);
    if (!r.subtitle.isEmpty()) {
        auto* subtitle = new QLabel(r.subtitle, this);
        subtitle->setObjectName(QStringLiteral("documentPreviewSubtitle"));
        subtitle->setTextFormat(Qt::PlainText);
        keepStartAligned(subtitle);
        titles->addWidget(subtitle);
    }
    header->addLayout(titles, 1);
    body->addLayout(header);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    // Appends to the row at once, so the order of the calls below is the order on screen.
    const auto button = [this, actions](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        actions->addWidget(b);
        return b;
    };
    print_ = button(QStringLiteral("documentPreviewPrint"), l10n.commonPrint());
    print_->setDefault(true);
    share_ = button(QStringLiteral("documentPreviewShare"), l10n.commonShare());
    download_ = button(QStringLiteral("documentPreviewDownload"), l10n.commonDownload());
    copy_ = button(QStringLiteral("documentPreviewCopy"), l10n.commonCopy());
    actions->addStretch(1);
    body->addLayout(actions);
    // The controller checks its own state again in each of these, so correctness does not rest on
    // the buttons being disabled in time.
    connect(print_, &QPushButton::clicked, controller_, &DocumentPreviewController::print);
    connect(share_, &QPushButton::clicked, controller_, &DocumentPreviewController::share);
    connect(download_, &QPushButton::clicked, controller_, &DocumentPreviewController::download);
    connect(copy_, &QPushButton::clicked, controller_, &DocumentPreviewController::copyNumber);

    // The order of the addWidget() calls on this stack fixes the page numbers that render() uses:
    // 0 is the spinner, 1 the error and 2 the document. A page added in between would shift them.
    area_ = new QStackedWidget(this);
    area_->setObjectName(QStringLiteral("documentPreviewArea"));
    auto* spinner = new QProgressBar(area_);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setMaximumWidth(160);
    auto* spinnerHolder = new QWidget(area_);
    auto* spinnerLayout = new QVBoxLayout(spinnerHolder);
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    area_->addWidget(spinnerHolder);
    error_ = new QLabel(area_);
    error_->setObjectName(QStringLiteral("documentPreviewError"));
    error_->setTextFormat(Qt::PlainText);
    error_->setAlignment(Qt::AlignCenter);
    error_->setWordWrap(true);
    area_->addWidget(error_);
    auto* card = new QFrame(area_);
    card->setObjectName(QStringLiteral("documentPreviewCard"));
    card->setStyleSheet(
        QStringLiteral("#documentPreviewCard{border-radius:16px;border:1px solid palette(mid);}"));
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(8, 8, 8, 8);
    // The viewer shows pages only; every action lives in the row above.
    view_ = new QPdfView(card);
    view_->setObjectName(QStringLiteral("documentPreviewView"));
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    cardLayout->addWidget(view_);
    area_->addWidget(card);
    body->addWidget(area_, 1);

    // Connected before load(), which emits changed() while it is still running and can even finish
    // at once if the build never suspends. A later connection would miss those signals and could
    // leave the spinner standing.
    connect(controller_, &DocumentPreviewController::changed, this, &DocumentPreviewPage::render);
    render();
    controller_->load();
}

// Runs on every changed() signal, so it must stay repeatable: apart from the one-time document
// setup it only sets widget states again.
void DocumentPreviewPage::render() {
    const bool busy = controller_->busy();
    busyBar_->setVisible(busy);
    // While the document is being built these three are disabled and Copy stays enabled, as it
    // needs the number only. During an action all four are disabled.
    print_->setEnabled(controller_->canUseDocument());
    share_->setEnabled(controller_->canUseDocument());
    download_->setEnabled(controller_->canUseDocument());
    copy_->setEnabled(controller_->canCopy());
    if (controller_->bytes()) {
        // Each action emits changed() when it starts and when it ends. The flag keeps those calls
        // from loading the PDF again, which would cost time and lose the reader's place.
        if (!documentShown_) {
            documentShown_ = true;
            // The PDF document reads from this device, so the buffer is kept open as a child of
            // the page instead of being a local. The data is set before opening because QBuffer
            // does not accept setData() while open.
            buffer_ = new QBuffer(this);
            buffer_->setData(*controller_->bytes());
            buffer_->open(QIODevice::ReadOnly);
            document_ = new QPdfDocument(this);
            document_->load(buffer_);
            view_->setDocument(document_);
        }
        area_->setCurrentIndex(2);
    } else if (controller_->buildError()) {
        error_->setText(NelvoErrorText::of(this, controller_->buildError()));
        // Neither bytes nor an error: the build is running or has not been started yet.
        area_->setCurrentIndex(1);
    } else {
        area_->setCurrentIndex(0);
    }
}

// The ports are copied into the controller and its running actions, so they can outlive `anchor`.
// They hold it by QPointer, and once it is gone the dialogs and the error text receive a null
// widget instead of a dangling one. Titles are captured as finished strings, so the localisation
// object is not needed later, and a change of language does not reach ports already made.
DocumentPreviewPorts documentPreviewPorts(QWidget* anchor, ProviderContainer& container) {
    QPointer<QWidget> guard(anchor);
    const AppLocalizations& l10n = localizationsOf(anchor);
    DocumentPreviewPorts ports;
    ports.printPdf = [guard, dialog = container.read(pdfPrintDialogProvider)](QString jobName,
                                                                              QByteArray pdf) {
        // The dialog takes a routine that yields the PDF; the bytes already exist, so this one
        // just returns its copy.
        return dialog->printPdf(guard.data(), std::move(jobName), [pdf] { return pdf; });
    };
    ports.chooseSavePath = [guard, dialog = container.read(saveFileDialogProvider)](SaveFileRequest request) {
        return dialog->choosePath(guard.data(), std::move(request));
    };
    ports.writeFile = [](const QString& path, const QByteArray& bytes) { writeFileReplacing(path, bytes); };
    // Sharing with the desktop is a plain call; the coroutine only gives it the awaitable type of
    // the port. The lambda captures nothing, so its own lifetime does not matter to the coroutine.
    ports.share = [](QByteArray pdf, QString fileName) -> QCoro::Task<bool> {
        co_return shareFileWithDesktop(pdf, fileName);
    };
    ports.copyText = [](const QString& text) { QGuiApplication::clipboard()->setText(text); };
    ports.chooseFormat = [guard](QString thermalLabel, QString a4Label) {
        return choosePrintFormat(guard.data(), std::move(thermalLabel), std::move(a4Label));
    };
    ports.reportError = [guard, title = l10n.errorGeneral()](std::exception_ptr error) {
        NotificationService::showError(title, NelvoErrorText::of(guard.data(), error));
    };
    ports.reportCopied = [title = l10n.commonCopy(), message = l10n.commonCopied()] {
        NotificationService::showSuccess(title, message);
    };
    ports.reportSaved = [title = l10n.commonDownload()](const QString& path) {
        NotificationService::showSuccess(title, path);
    };
    ports.downloadTitle = l10n.commonDownload();
    return ports;
}

QCoro::Task<void> showDocumentPreviewPage(QWidget* context, ProviderContainer& container,
                                          DocumentPreviewRequest request) {
    // Everything hangs on the window, not on `context`, so the preview survives if the widget that
    // opened it is removed. With a null `context` the task completes at once and nothing opens,
    // and the document is never built.
    QPointer<QWidget> window = context ? context->window() : nullptr;
    if (!window) {
        co_return;
    }
    // The container is used before the first wait only, so the reference need not stay valid until
    // the preview closes. Creating the page already starts the build.
    auto* page = new DocumentPreviewPage(std::move(request), documentPreviewPorts(window, container), window);
    QPointer<FullScreenDialogRoute> route = new FullScreenDialogRoute(window, page);
    // Connected before the wait below: this is what turns the page's close button into the
    // closed() signal that resumes the task.
    QObject::connect(page, &DocumentPreviewPage::closeRequested, route.data(), &FullScreenDialogRoute::close);
    co_await qCoro(route.data(), &FullScreenDialogRoute::closed);
}

}  // namespace nelvo
