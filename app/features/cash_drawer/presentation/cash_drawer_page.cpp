/*
 * Shows the cash drawer of the signed-in store and runs its actions: open, pay-in, pay-out, drop,
 * count and close, and approving variances. Clicks go through start into coroutines, which ask the
 * user through hooks_, check the typed amount, send the request and store the answer. What is on
 * screen follows from loading_, error_, session_, reviews_ and busy_; render turns them into
 * widgets and rebuilds the body each time it gets past the loading and error states. Widgets
 * inside the body are therefore short-lived, and the typed float is carried over in floatText_.
 * The page can be destroyed during an await, so the coroutines hold a QPointer to it and test that
 * before they touch members again.
 */
#include "features/cash_drawer/presentation/cash_drawer_page.h"

#include "design_system/controls/number_field_rules.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/nelvo_api_exception.h"
#include "core/format/date_time_format.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/cash_drawer/data/cash_drawer_providers.h"
#include "features/cash_drawer/domain/cash_amount_text.h"
#include "features/cash_drawer/presentation/cash_figure_text.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

constexpr int kBodyWidth = 640;

// Keeps the alpha channel and writes it first, the order Qt style sheets read: opaque red gives
// #ffff0000.
QString hex(QRgb color) {
    return QColor::fromRgba(color).name(QColor::HexArgb);
}

// The style is bound to the object name, so the border and background apply to the frame and not
// to the labels placed inside it. The name must therefore be usable as a style sheet id; several
// cards may share one.
QFrame* card(QWidget* parent, const char* name) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setStyleSheet(QStringLiteral("QFrame#%1{background:%2;border:1px solid %3;border-radius:12px;}")
                             .arg(QString::fromLatin1(name), hex(tokens.surface), hex(tokens.border)));
    return frame;
}

// A null container reads as nobody signed in.
std::optional<AppSession> sessionOf(ProviderContainer* container) {
    return container ? container->read(signedInSessionProvider) : std::nullopt;
}

}  // namespace

// Builds the fixed frame of the page once; the changing part is left to render. Hooks that the
// caller filled in are kept, and each empty one gets the real dialog, so the action methods can
// call them without a check.
CashDrawerPage::CashDrawerPage(ProviderContainer* container, CashDrawerPageHooks hooks, QWidget* parent)
    : QWidget(parent), container_(container), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("cashDrawerPage"));
    if (!hooks_.askMovement) {
        hooks_.askMovement = askCashMovement;
    }
    if (!hooks_.askCloseWithPendingSales) {
        hooks_.askCloseWithPendingSales = askCloseWithPendingSales;
    }
    if (!hooks_.askBlindCount) {
        hooks_.askBlindCount = nelvo::askBlindCount;
    }
    if (!hooks_.showSummary) {
        hooks_.showSummary = showCashClosedSummary;
    }
    if (!hooks_.askApproval) {
        hooks_.askApproval = askVarianceApproval;
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 12);
    auto* bar = new QHBoxLayout;
    title_ = NelvoText::label(QString(), NelvoTextStyle::titleLarge, this);
    title_->setObjectName(QStringLiteral("cashDrawerTitle"));
    bar->addWidget(title_, 1);
    refresh_ = new QToolButton(this);
    refresh_->setObjectName(QStringLiteral("cashRefreshButton"));
    refresh_->setIcon(tintedIcon(nelvoIcon(NelvoIconName::refresh),
                                 QColor::fromRgba(NelvoTheme::current().tokens.textPrimary), QSize(18, 18)));
    refresh_->setAutoRaise(true);
    connect(refresh_, &QToolButton::clicked, this, [this] { start(load(), "cash_drawer.load"); });
    bar->addWidget(refresh_);
    outer->addLayout(bar);

    // The order in which views are added here is a contract with render, which picks them by
    // number: 0 loading, 1 error, 2 content.
    states_ = new QStackedWidget(this);
    auto* loadingView = new QWidget(states_);
    auto* loadingColumn = new QVBoxLayout(loadingView);
    auto* spinner = new QProgressBar(loadingView);
    spinner->setObjectName(QStringLiteral("cashLoading"));
    // An empty range makes Qt draw a moving busy bar instead of a percentage.
    spinner->setRange(0, 0);
    spinner->setMaximumWidth(160);
    spinner->setTextVisible(false);
    loadingColumn->addStretch();
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    loadingColumn->addStretch();
    states_->addWidget(loadingView);

    auto* errorView = new QWidget(states_);
    auto* errorColumn = new QVBoxLayout(errorView);
    errorLabel_ = NelvoText::label(QString(), NelvoTextStyle::bodyLarge, errorView);
    errorLabel_->setObjectName(QStringLiteral("cashErrorText"));
    errorLabel_->setAlignment(Qt::AlignCenter);
    errorLabel_->setWordWrap(true);
    retry_ = new QPushButton(errorView);
    retry_->setObjectName(QStringLiteral("cashRetryButton"));
    connect(retry_, &QPushButton::clicked, this, [this] { start(load(), "cash_drawer.load"); });
    errorColumn->addStretch();
    errorColumn->addWidget(errorLabel_);
    errorColumn->addWidget(retry_, 0, Qt::AlignCenter);
    errorColumn->addStretch();
    states_->addWidget(errorView);

    auto* scroll = new QScrollArea(states_);
    scroll->setObjectName(QStringLiteral("cashScroll"));
    // Lets content_ follow the width of the viewport; without it the stretches below would have no
    // spare room to share out.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    content_ = new QWidget(scroll);
    auto* centring = new QHBoxLayout(content_);
    centring->addStretch();
    auto* holder = new QWidget(content_);
    holder->setMaximumWidth(kBodyWidth);
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    contentColumn_ = new QVBoxLayout(holder);
    contentColumn_->setContentsMargins(0, 0, 0, 0);
    // The holder takes the width first because the stretches beside it have factor 0. In a row
    // 1000 pixels wide it grows to its limit of 640, and the two sides share the remaining 360 or
    // so, which centres it; in a narrow window it simply fills the row.
    centring->addWidget(holder, 100);
    centring->addStretch();
    scroll->setWidget(content_);
    states_->addWidget(scroll);
    outer->addWidget(states_, 1);

    // Must come after all the widgets above, since render writes to title_, refresh_, retry_ and
    // states_ without null checks. It also sets the texts, which were created empty.
    render();
    start(load(), "cash_drawer.load");
}

// Texts are set only while rendering, so a language change needs a new render. A float being typed
// survives it, because render saves the field's text before replacing the field.
void CashDrawerPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        render();
    }
}

// The bridge from plain click handlers, which cannot await, to the coroutines. The name passed
// along identifies the action.
void CashDrawerPage::start(QCoro::Task<void> task, const char* what) {
    startGuarded(this, std::move(task), {}, {}, what);
}

// Carries only the language of the page and is used for money. Times use screenFormat instead.
std::string CashDrawerPage::formattingLocale() const {
    FormatContext format;
    format.locale = NelvoLocale::parse(localizationsOf(this).localeName.toStdString());
    return nelvoFormattingLocale(format);
}

// An API error with a non-blank message is shown in its own words. An API error whose message is
// only spaces, and every other kind of exception, gets the general connection text.
QString CashDrawerPage::messageFor(std::exception_ptr error) const {
    if (const auto api = asNelvoApiException(error); api && !api->message().trimmed().isEmpty()) {
        return api->message();
    }
    return localizationsOf(this).cashDrawerNeedsConnection();
}

// Any type other than pay_in and pay_out gets the drop label, including one this page does not
// know.
QString CashDrawerPage::typeLabel(const std::string& type) const {
    const AppLocalizations& t = localizationsOf(this);
    if (type == "pay_in") {
        return t.cashDrawerPayIn();
    }
    if (type == "pay_out") {
        return t.cashDrawerPayOut();
    }
    return t.cashDrawerDrop();
}

// Null while the body shows an open session, and before the first body is built. Do not keep the
// pointer: the next rebuild replaces the field.
QLineEdit* CashDrawerPage::floatField() const {
    return floatField_;
}

QToolButton* CashDrawerPage::refreshButton() const {
    return refresh_;
}

// Tests in the same order as render, so the answer matches the visible view: loading hides an
// error, and an error hides the session.
QString CashDrawerPage::shownState() const {
    if (loading_) {
        return QStringLiteral("loading");
    }
    if (error_) {
        return QStringLiteral("error");
    }
    return session_ ? QStringLiteral("open") : QStringLiteral("closed");
}

// The label keeps the text of the last failure even after a good load, because render writes it
// only in the error state.
QString CashDrawerPage::errorText() const {
    return errorLabel_->text();
}

// Searches the current body only, so buttons of a replaced body that still waits for deletion are
// not found. Review cards share one button name; with several cards this returns just one of their
// buttons.
QPushButton* CashDrawerPage::button(const QString& name) const {
    return body_ ? body_->findChild<QPushButton*>(name) : nullptr;
}

// Buttons take their enabled state from busy_ when they are built, so changing the flag has no
// effect without the render. Any pointer into the body is stale afterwards.
void CashDrawerPage::setBusy(bool busy) {
    busy_ = busy;
    render();
}

// Fetches the current session and, for a user who may approve variances, the pending reviews. Both
// are kept in locals and stored together once the awaits are over, so a new session never appears
// beside an old review list.
QCoro::Task<void> CashDrawerPage::load() {
    QPointer<CashDrawerPage> self(this);
    loading_ = true;
    // Cleared up front so that the render after a successful load gets past the error branch.
    error_.reset();
    render();
    const auto source = container_->read(cashDrawerRemoteDataSourceProvider);
    try {
        QCoro::Task<std::optional<CashSessionView>> asking = source->current();
        std::optional<CashSessionView> current = co_await std::move(asking);
        std::vector<CashSessionView> reviews;
        // Testing self first matters: container_ is a member and must not be read if the page went
        // away during the first await.
        if (self && canApproveCashVariance(sessionOf(container_))) {
            try {
                QCoro::Task<std::vector<CashSessionView>> listing = source->pendingReviews();
                reviews = co_await std::move(listing);
            } catch (...) {
                // A failed review list does not fail the load; the drawer is still usable and the
                // section stays hidden.
                reviews.clear();
            }
        }
        if (!self) {
            co_return;
        }
        session_ = std::move(current);
        reviews_ = std::move(reviews);
        loading_ = false;
        render();
    } catch (...) {
        if (!self) {
            co_return;
        }
        // session_ and reviews_ keep their earlier values here, but they stay out of sight until a
        // later load succeeds.
        error_ = messageFor(std::current_exception());
        loading_ = false;
        render();
    }
}

// The shared path for requests that answer with the current session: busy on, await, store, busy
// off. Failures end here as a toast, so callers only need to see that the result is empty and must
// not report it again.
QCoro::Task<std::optional<CashSessionView>> CashDrawerPage::run(QCoro::Task<CashSessionView> request) {
    QPointer<CashDrawerPage> self(this);
    setBusy(true);
    std::optional<CashSessionView> result;
    try {
        CashSessionView answered = co_await std::move(request);
        if (self) {
            // A session that is no longer open becomes an empty session_, which makes the next
            // render show the closed view. The full answer still goes back to the caller, and
            // closeDrawer needs it for the summary.
            session_ = answered.isOpen() ? std::optional<CashSessionView>(answered) : std::nullopt;
        }
        result = std::move(answered);
    } catch (...) {
        if (self) {
            NelvoToast::error(this, messageFor(std::current_exception()));
        }
    }
    if (self) {
        setBusy(false);
    }
    co_return result;
}

QCoro::Task<void> CashDrawerPage::openDrawer() {
    QPointer<CashDrawerPage> self(this);
    // Only unreadable text is refused here; unlike recordMovement there is no test against zero,
    // so a float of 0 can be sent.
    const std::optional<double> amount =
        parseCashAmount(floatField_ ? floatField_->text() : floatText_, numberMarksOf(this));
    if (!amount) {
        NelvoToast::error(this, localizationsOf(this).cashDrawerInvalidAmount());
        co_return;
    }
    const auto source = container_->read(cashDrawerRemoteDataSourceProvider);
    QCoro::Task<std::optional<CashSessionView>> running = run(source->open(*amount));
    const std::optional<CashSessionView> opened = co_await std::move(running);
    // Has to follow run, whose renders copy the field into floatText_. With 50 typed, a failed
    // request leaves 50 in the rebuilt field for another try; after success it is cleared so that
    // the next opening starts empty.
    if (self && opened) {
        floatText_.clear();
        if (floatField_) {
            floatField_->clear();
        }
    }
}

// The type is taken by value on purpose: run rebuilds the body, which deletes the clicked button
// and the string its handler captured, while this coroutine still needs it.
QCoro::Task<void> CashDrawerPage::recordMovement(std::string type) {
    QPointer<CashDrawerPage> self(this);
    if (!session_) {
        co_return;
    }
    // Copied before the dialog opens, since a load that finishes meanwhile may replace or clear
    // session_.
    const std::string sessionId = session_->id;
    QCoro::Task<std::optional<CashMovementEntry>> asking = hooks_.askMovement(this, typeLabel(type));
    const std::optional<CashMovementEntry> entry = co_await std::move(asking);
    if (!self || !entry) {
        co_return;
    }
    const std::optional<double> amount = parseCashAmount(entry->amount, numberMarksOf(this));
    const QString reason = entry->reason.trimmed();
    const AppLocalizations& t = localizationsOf(this);
    // Zero is refused as well: the amount is a size, and the direction comes from the type.
    if (!amount || *amount <= 0) {
        NelvoToast::error(this, t.cashDrawerInvalidAmount());
        co_return;
    }
    // Only a pay-in may go without a reason. The text was trimmed above, so one made of spaces
    // counts as empty.
    if (type != "pay_in" && reason.isEmpty()) {
        NelvoToast::error(this, t.cashDrawerReasonRequired());
        co_return;
    }
    const auto source = container_->read(cashDrawerRemoteDataSourceProvider);
    QCoro::Task<std::optional<CashSessionView>> running =
        run(source->recordMovement(sessionId, type, *amount, reason.toStdString()));
    // The result is not needed: run has already stored the new session or shown the error.
    co_await std::move(running);
}

// Runs in a fixed order: sync waiting sales, warn about those left, ask for the count, close, show
// the summary. Cancelling either dialog ends it before the close request is made.
QCoro::Task<void> CashDrawerPage::closeDrawer() {
    QPointer<CashDrawerPage> self(this);
    if (!session_) {
        co_return;
    }
    const std::string sessionId = session_->id;
    std::int64_t pending = 0;
    try {
        const std::optional<AppSession> signedIn = sessionOf(container_);
        const std::optional<std::string> tenant =
            signedIn && signedIn->tenant ? std::optional<std::string>(signedIn->tenant->code) : std::nullopt;
        const std::optional<std::string> store =
            signedIn && signedIn->store ? std::optional<std::string>(signedIn->store->id) : std::nullopt;
        const auto repository = container_->read(posRepositoryProvider);
        // Syncing comes before counting, so the warning covers only what is still waiting. If
        // three sales were queued and two went through, the user is asked about one; if none are
        // left, the question is skipped.
        QCoro::Task<std::int64_t> pushing = repository->syncPendingSales(tenant, store);
        co_await std::move(pushing);
        QCoro::Task<std::vector<PosSaleRecord>> counting = repository->sales()->pendingSales(store);
        const std::vector<PosSaleRecord> left = co_await std::move(counting);
        pending = std::int64_t(left.size());
    } catch (...) {
        // The close goes on: the service counts what reached it.
        pending = 0;
    }
    if (!self) {
        co_return;
    }
    if (pending > 0) {
        QCoro::Task<bool> asking = hooks_.askCloseWithPendingSales(this, pending);
        const bool goOn = co_await std::move(asking);
        if (!self || !goOn) {
            co_return;
        }
    }
    QCoro::Task<std::optional<QString>> counting = hooks_.askBlindCount(this);
    const std::optional<QString> countedText = co_await std::move(counting);
    if (!self || !countedText) {
        co_return;
    }
    // A count of 0 is allowed, as a drawer can be empty. Text that cannot be read ends the whole
    // flow, and the user starts again from the close button.
    const std::optional<double> counted = parseCashAmount(*countedText, numberMarksOf(this));
    if (!counted) {
        NelvoToast::error(this, localizationsOf(this).cashDrawerInvalidAmount());
        co_return;
    }
    const auto source = container_->read(cashDrawerRemoteDataSourceProvider);
    QCoro::Task<std::optional<CashSessionView>> running = run(source->close(sessionId, *counted));
    const std::optional<CashSessionView> closed = co_await std::move(running);
    // Uses the answer returned by run, because session_ is already empty by now and the closed
    // view is showing behind the summary.
    if (self && closed) {
        QCoro::Task<void> showing = hooks_.showSummary(this, *closed, formattingLocale());
        co_await std::move(showing);
    }
}

// Does not go through run, which would store the answer in session_. The review belongs to an
// earlier session, so that could replace the open drawer on screen with the closed view.
QCoro::Task<void> CashDrawerPage::approve(std::string sessionId) {
    QPointer<CashDrawerPage> self(this);
    const auto review = std::find_if(reviews_.begin(), reviews_.end(),
                                     [&](const CashSessionView& s) { return s.id == sessionId; });
    // The list may have been reloaded since the button was built, so the id can be gone; then
    // nothing happens.
    if (review == reviews_.end()) {
        co_return;
    }
    QCoro::Task<std::optional<QString>> asking = hooks_.askApproval(this, *review, formattingLocale());
    const std::optional<QString> note = co_await std::move(asking);
    if (!self || !note) {
        co_return;
    }
    setBusy(true);
    try {
        const auto source = container_->read(cashDrawerRemoteDataSourceProvider);
        QCoro::Task<CashSessionView> approving = source->approveVariance(sessionId, note->toStdString());
        co_await std::move(approving);
        if (self) {
            // Matches by id again instead of reusing the iterator, which a load during the awaits
            // would have invalidated. The card itself disappears with the render in setBusy below.
            std::erase_if(reviews_, [&](const CashSessionView& s) { return s.id == sessionId; });
            NelvoToast::success(this, localizationsOf(this).cashDrawerApproved());
        }
    } catch (...) {
        if (self) {
            NelvoToast::error(this, messageFor(std::current_exception()));
        }
    }
    if (self) {
        setBusy(false);
    }
}

// The tonal form is the soft one for side actions, the other the filled one for the main action.
// The button is enabled or disabled once, from busy_ at this moment.
QPushButton* CashDrawerPage::actionButton(const QString& text, const char* name, bool tonal,
                                          QWidget* parent) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setEnabled(!busy_);
    button->setMinimumHeight(38);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        tonal ? QStringLiteral(
                    "QPushButton{background:%1;color:%2;border:none;border-radius:8px;padding:6px 14px;}"
                    "QPushButton:disabled{color:%3;}")
                    .arg(hex(tokens.brandSoft), hex(tokens.brand), hex(tokens.textMuted))
              : QStringLiteral(
                    "QPushButton{background:%1;color:white;border:none;border-radius:8px;padding:6px "
                    "14px;font-weight:600;}QPushButton:disabled{background:%2;color:%3;}")
                    .arg(hex(tokens.brand), hex(tokens.border), hex(tokens.textMuted)));
    return button;
}

// Loading and error return early and leave the old body untouched behind their view. Otherwise the
// body is built anew from the current state.
void CashDrawerPage::render() {
    const AppLocalizations& t = localizationsOf(this);
    title_->setText(t.cashDrawerTitle());
    refresh_->setToolTip(t.cashDrawerRetry());
    refresh_->setEnabled(!busy_ && !loading_);
    retry_->setText(t.cashDrawerRetry());
    if (loading_) {
        states_->setCurrentIndex(0);
        return;
    }
    if (error_) {
        errorLabel_->setText(*error_);
        states_->setCurrentIndex(1);
        return;
    }
    // Must happen before the old body is dropped; buildClosed puts this text into the new field.
    if (floatField_) {
        floatText_ = floatField_->text();
    }
    if (body_) {
        // Later: the button that asked for this render may still be inside its click.
        contentColumn_->removeWidget(body_);
        // Deletion waits for the event loop, so without hiding it the old body could be drawn
        // together with the new one.
        body_->hide();
        body_->deleteLater();
    }
    // The old field goes with its body. Only buildClosed sets this pointer again, so it stays null
    // while a session is open.
    floatField_ = nullptr;
    auto* body = new QWidget(contentColumn_->parentWidget());
    body->setObjectName(QStringLiteral("cashBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(buildReviews(body));
    // buildOpen reads session_ without a check, so it may be called only when there is one.
    column->addWidget(session_ ? buildOpen(body) : buildClosed(body));
    column->addStretch();
    contentColumn_->addWidget(body);
    body_ = body;
    states_->setCurrentIndex(2);
}

QWidget* CashDrawerPage::buildReviews(QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("cashReviews"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    // A hidden section is returned instead of null, so render can add it in every case; layouts
    // give hidden widgets no space.
    if (reviews_.empty()) {
        section->hide();
        return section;
    }
    auto* heading = NelvoText::label(t.cashDrawerReviewsTitle() + QStringLiteral(" (") +
                                         QString::number(reviews_.size()) + QStringLiteral(")"),
                                     NelvoTextStyle::titleSmall, section);
    heading->setObjectName(QStringLiteral("cashReviewsHeading"));
    NelvoText::setTone(heading, NelvoTextTone::danger);
    column->addWidget(heading);
    // The screen's format: times in the store's zone.
    const FormatContext format = screenFormat(this, container_);
    for (const CashSessionView& review : reviews_) {
        QFrame* box = card(section, "cashReviewCard");
        // The cards share one object name, and this property tells them apart.
        box->setProperty("sessionId", QString::fromStdString(review.id));
        auto* row = new QHBoxLayout(box);
        auto* texts = new QVBoxLayout;
        const QString closed = review.closedAt ? formatDateTime(format, review.closedAt) : QString();
        auto* line =
            NelvoText::label(t.cashDrawerReviewLine(
                                 QString::fromStdString(review.openedByName.value_or(std::string())), closed),
                             NelvoTextStyle::bodyMedium, box);
        keepStartAligned(line);
        texts->addWidget(line);
        texts->addWidget(
            cashFigureLine(t.cashDrawerVariance(), review.variance, true, false, formattingLocale(), box));
        row->addLayout(texts, 1);
        QPushButton* approveButton = actionButton(t.cashDrawerApprove(), "cashApproveButton", true, box);
        // The handler needs its own copy, because reviews_ can be replaced while the button
        // exists. approve takes the id by value too, so it outlives the button when the body is
        // rebuilt.
        const std::string id = review.id;
        connect(approveButton, &QPushButton::clicked, this,
                [this, id] { start(approve(id), "cash_drawer.approve"); });
        row->addWidget(approveButton);
        column->addWidget(box);
    }
    return section;
}

QWidget* CashDrawerPage::buildClosed(QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    auto* view = new QWidget(parent);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* subtitle = NelvoText::label(t.cashDrawerSubtitle(), NelvoTextStyle::bodyMedium, view);
    subtitle->setWordWrap(true);
    NelvoText::setTone(subtitle, NelvoTextTone::secondary);
    column->addWidget(subtitle);
    auto* none = NelvoText::label(t.cashDrawerNoOpenSession(), NelvoTextStyle::titleMedium, view);
    none->setObjectName(QStringLiteral("cashNoSession"));
    none->setWordWrap(true);
    column->addWidget(none);
    auto* field = new QLineEdit(view);
    field->setObjectName(QStringLiteral("cashFloatField"));
    field->setPlaceholderText(t.cashDrawerOpeningFloat());
    field->setAccessibleName(t.cashDrawerOpeningFloat());
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Restores what was typed before the rebuild, for example after a failed request.
    field->setText(floatText_);
    field->setEnabled(!busy_);
    field->setMinimumHeight(36);
    // Enter does the same as the open button. The field is disabled while busy, so it cannot send
    // a second request then.
    connect(field, &QLineEdit::returnPressed, this, [this] { start(openDrawer(), "cash_drawer.open"); });
    floatField_ = field;
    column->addWidget(field);
    QPushButton* open = actionButton(t.cashDrawerOpen(), "cashOpenButton", false, view);
    connect(open, &QPushButton::clicked, this, [this] { start(openDrawer(), "cash_drawer.open"); });
    column->addWidget(open);
    return view;
}

QWidget* CashDrawerPage::buildOpen(QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    const std::string locale = formattingLocale();
    const FormatContext format = screenFormat(this, container_);
    auto* view = new QWidget(parent);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    QFrame* summary = card(view, "cashSessionCard");
    auto* summaryColumn = new QVBoxLayout(summary);
    auto* opened = NelvoText::label(
        t.cashDrawerOpenedAt(session_->openedAt ? formatDateTime(format, session_->openedAt) : QString()),
        NelvoTextStyle::titleSmall, summary);
    opened->setObjectName(QStringLiteral("cashOpenedAt"));
    summaryColumn->addWidget(opened);
    summaryColumn->addWidget(
        cashFigureLine(t.cashDrawerOpeningFloat(), session_->openingFloat, false, false, locale, summary));
    // The expected amount is optional in the session, and without it the line is left out instead
    // of showing an empty figure.
    if (session_->expectedCash) {
        QWidget* expected =
            cashFigureLine(t.cashDrawerExpected(), session_->expectedCash, false, true, locale, summary);
        expected->setObjectName(QStringLiteral("cashExpectedLine"));
        summaryColumn->addWidget(expected);
    }
    column->addWidget(summary);

    auto* actions = new QHBoxLayout;
    // Pairs the type sent with the request with the object name of its button.
    const std::pair<const char*, const char*> kinds[] = {
        {"pay_in", "cashPayInButton"}, {"pay_out", "cashPayOutButton"}, {"drop", "cashDropButton"}};
    for (const auto& [type, name] : kinds) {
        QPushButton* b = actionButton(typeLabel(type), name, true, view);
        const std::string kind = type;
        connect(b, &QPushButton::clicked, this,
                [this, kind] { start(recordMovement(kind), "cash_drawer.movement"); });
        actions->addWidget(b);
    }
    column->addLayout(actions);

    column->addWidget(NelvoText::label(t.cashDrawerMovements(), NelvoTextStyle::titleSmall, view));
    if (session_->movements.empty()) {
        auto* none = NelvoText::label(t.cashDrawerNoMovements(), NelvoTextStyle::bodyMedium, view);
        none->setObjectName(QStringLiteral("cashNoMovements"));
        NelvoText::setTone(none, NelvoTextTone::muted);
        column->addWidget(none);
    }
    for (const CashMovementView& movement : session_->movements) {
        QFrame* rowCard = card(view, "cashMovementRow");
        auto* row = new QHBoxLayout(rowCard);
        // Everything but pay_in counts as money out, for both the icon and the sign.
        const bool in = movement.type == "pay_in";
        auto* icon = new QLabel(rowCard);
        // Money out leaves along the reading direction.
        const QPixmap glyph =
            tintedIcon(nelvoIcon(in ? NelvoIconName::add : NelvoIconName::arrowForward),
                       QColor::fromRgba(NelvoTheme::current().tokens.textSecondary), QSize(18, 18))
                .pixmap(18, 18);
        // Only the arrow is mirrored for right-to-left layouts; the plus sign looks the same both
        // ways.
        icon->setPixmap(!in && layoutDirection() == Qt::RightToLeft
                            ? glyph.transformed(QTransform().scale(-1, 1))
                            : glyph);
        row->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->addWidget(NelvoText::label(typeLabel(movement.type), NelvoTextStyle::bodyMedium, rowCard));
        if (movement.reason && !movement.reason->empty()) {
            auto* reason = NelvoText::label(QString::fromStdString(*movement.reason),
                                            NelvoTextStyle::bodySmall, rowCard);
            NelvoText::setTone(reason, NelvoTextTone::muted);
            keepStartAligned(reason);
            texts->addWidget(reason);
        }
        row->addLayout(texts, 1);
        // The sign comes from the type, not from the amount: a pay_out of 12.5 shows a true minus
        // sign (U+2212) before the formatted 12.5, and a pay_in shows a plus.
        auto* amount = NelvoText::label(
            (in ? QStringLiteral("+") : QString(QChar(0x2212))) + cashMoneyText(movement.amount, locale),
            NelvoTextStyle::titleSmall, rowCard);
        amount->setObjectName(QStringLiteral("cashMovementAmount"));
        row->addWidget(amount);
        column->addWidget(rowCard);
    }
    QPushButton* close = actionButton(t.cashDrawerCountAndClose(), "cashCloseButton", false, view);
    connect(close, &QPushButton::clicked, this, [this] { start(closeDrawer(), "cash_drawer.close"); });
    column->addWidget(close);
    return view;
}

namespace {

// Constructing this constant at program start registers the page under its name, with no call
// needed from elsewhere. Only the container is passed, and the caller receives a new page each
// time.
const PageRegistration kCashDrawerPage{"CashDrawerPage", [](const PageContext& context) -> QWidget* {
                                           return new CashDrawerPage(context.container);
                                       }};

}  // namespace

}  // namespace nelvo
