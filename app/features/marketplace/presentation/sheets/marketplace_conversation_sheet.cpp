/*
 * Shows one conversation in a sheet: its head, its messages and a field to reply with. The
 * constructor builds the layout, then listens to the thread, message and profile providers and
 * shows what they hold at that moment; later changes come back through the same two show methods.
 * Head and messages each live in a stack of pages, of which one is visible, so one can fail or
 * load without the other. A reply goes from the field through the send action in a coroutine that
 * can outlive the sheet. The sheet does not add the sent message itself: the list changes when its
 * provider does.
 */
#include "features/marketplace/presentation/sheets/marketplace_conversation_sheet.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/logging/nelvo_logger.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/clear_layout.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/progress_ring.h"
#include "design_system/display/start_alignment.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/marketplace/presentation/pages/marketplace_widgets.h"
#include "features/marketplace/presentation/sheets/marketplace_chat_bubbles.h"
#include "features/marketplace/presentation/sheets/marketplace_trade_forms.h"
#include "features/operations/operations.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QAbstractTextDocumentLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

constexpr int kMaxReplyLines = 4;

// Makes the label of an error page, empty until a show method fills in the text of a failed read.
QLabel* sentence(QWidget* parent, const char* name, Qt::Alignment alignment) {
    auto* label = NelvoText::label(QString(), NelvoTextStyle::bodyMedium, parent);
    label->setObjectName(QString::fromLatin1(name));
    NelvoText::setTone(label, NelvoTextTone::danger);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    return label;
}

}  // namespace

// Without a usable container the sheet is still laid out but nothing is listened to, so both areas
// stay on their loading pages. `sendAction` may be empty; send() then does nothing.
MarketplaceConversationSheet::MarketplaceConversationSheet(ProviderContainer* container, std::string threadId,
                                                           SendAction sendAction, QWidget* parent)
    : NelvoSheet(QString(), Look::plain(), parent),
      container_(container),
      threadId_(std::move(threadId)),
      action_(std::move(sendAction)) {
    const AppLocalizations& t = localizationsOf(this);
    setObjectName(QStringLiteral("marketplaceConversationSheet"));
    QVBoxLayout* outer = column();
    outer->setContentsMargins(24, 20, 24, 20);
    outer->setSpacing(12);

    // The order of the pages matters: 0 is the loading bar and 1 the error, and the header of a
    // loaded thread is added after them. showThread() and headerForm() rely on these positions.
    header_ = new QStackedWidget(this);
    header_->setObjectName(QStringLiteral("marketplaceConversationHeaderArea"));
    header_->addWidget(marketplaceLoadingBar(header_));
    headerError_ =
        sentence(header_, "marketplaceConversationHeaderError", Qt::AlignLeading | Qt::AlignVCenter);
    header_->addWidget(headerError_);
    // Keeps the head at the height it asks for, leaving spare height to the messages.
    header_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    outer->addWidget(header_);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("QFrame { background: %1; border: none; }")
                               .arg(QColor::fromRgba(NelvoTheme::current().divider).name()));
    outer->addWidget(divider);

    // Pages are added in the order loading, error, empty, list. showMessages() and messagesForm()
    // use the numbers 0 to 3, so a new page belongs at the end or those have to change too.
    messageArea_ = new QStackedWidget(this);
    messageArea_->setObjectName(QStringLiteral("marketplaceConversationMessages"));
    auto* loading = new QWidget(messageArea_);
    auto* loadingColumn = new QVBoxLayout(loading);
    auto* ring = new ProgressRing(32, 3, std::nullopt, loading);
    ring->setFixedSize(32, 32);
    loadingColumn->addWidget(ring, 0, Qt::AlignCenter);
    messageArea_->addWidget(loading);
    messagesError_ = sentence(messageArea_, "marketplaceConversationMessagesError", Qt::AlignCenter);
    messageArea_->addWidget(messagesError_);
    messageArea_->addWidget(marketplaceEmptyState(t.marketplaceNoMessagesYet(), messageArea_));
    scroll_ = sheetScrollArea(messageArea_);
    list_ = new QWidget(scroll_);
    list_->setObjectName(QStringLiteral("marketplaceMessageList"));
    listColumn_ = new QVBoxLayout(list_);
    listColumn_->setContentsMargins(0, 0, 4, 0);
    listColumn_->setSpacing(6);
    scroll_->setWidget(list_);
    messageArea_->addWidget(scroll_);
    outer->addWidget(messageArea_, 1);

    auto* composer = new QHBoxLayout;
    composer->setSpacing(12);
    reply_ = new QPlainTextEdit(this);
    reply_->setObjectName(QStringLiteral("marketplaceReplyField"));
    reply_->setPlaceholderText(t.marketplaceWriteMessageHint());
    // Tab moves on to the send button instead of putting a tab character into the reply.
    reply_->setTabChangesFocus(true);
    connect(reply_, &QPlainTextEdit::textChanged, this, [this] { fitReplyField(); });
    // Wrapping is measured only once the field is laid out, after the text changed.
    connect(reply_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fitReplyField(); });
    // Bottom alignment keeps field and button on one base line while the field grows upwards.
    composer->addWidget(reply_, 1, Qt::AlignBottom);
    send_ = new NelvoButton(t.marketplaceSend(), NelvoButtonVariant::primary, NelvoButtonSize::md, this);
    send_->setObjectName(QStringLiteral("marketplaceReplySend"));
    send_->setIcon(shellIcon(QStringLiteral("arrow_forward")));
    send_->setIconFollowsReadingDirection(true);
    send_->setOnPressed([this] { send(); });
    composer->addWidget(send_, 0, Qt::AlignBottom);
    outer->addLayout(composer);
    fitReplyField();

    if (container_ && !container_->isDisposed()) {
        const auto detail = marketplaceThreadDetailProvider(threadId_);
        const auto messages = marketplaceThreadMessagesProvider(threadId_);
        // The subscriptions are collected so that the destructor can close them. The present
        // values are read further down, once the listeners are in place, so the first display does
        // not wait for a change.
        watching_.push_back(container_->listen(
            detail, this, [this](const AsyncValue<MarketplaceThreadRecord>& value) { showThread(value); }));
        watching_.push_back(container_->listen(
            messages, this, [this](const AsyncValue<MarketplaceRows<MarketplaceMessageRecord>>& value) {
                messages_ = value;
                showMessages();
            }));
        // The own profile decides which side each message is drawn on.
        watching_.push_back(container_->listen(marketplaceProfileProvider, this, [this](const auto&) {
            // Redraws when the id differs from the one the list was drawn with, as when the
            // profile arrives after the messages: no id becomes "p1" and own messages change
            // sides. A profile change that keeps the id leaves the list alone.
            if (myProfileId() != shownProfileId_) {
                showMessages();
            }
        }));
        showThread(container_->read(detail));
        messages_ = container_->read(messages);
        showMessages();
    }
}

// The listeners capture `this`, so they are closed before the members they use are gone.
MarketplaceConversationSheet::~MarketplaceConversationSheet() {
    for (ProviderSubscription& subscription : watching_) {
        subscription.close();
    }
}

QSize MarketplaceConversationSheet::sizeHint() const {
    // As tall as the window lets it be.
    return QSize(720, 4000);
}

// Empty when there is no usable container, when the profile has no value yet or is absent, and
// when its id is an empty string. An empty id thus never counts as an identity to match messages
// against.
std::optional<std::string> MarketplaceConversationSheet::myProfileId() const {
    if (!container_ || container_->isDisposed()) {
        return std::nullopt;
    }
    const auto profile = container_->read(marketplaceProfileProvider);
    if (const auto* held = profile.valueOrNull(); held && *held && !(*held)->id.empty()) {
        return (*held)->id;
    }
    return std::nullopt;
}

// An error is shown even if a thread was displayed before; the earlier header then stays hidden in
// the stack until the next value replaces it.
void MarketplaceConversationSheet::showThread(const AsyncValue<MarketplaceThreadRecord>& value) {
    if (value.hasError()) {
        headerError_->setText(NelvoErrorText::of(this, value.error()));
        header_->setCurrentWidget(headerError_);
        return;
    }
    const MarketplaceThreadRecord* thread = value.valueOrNull();
    if (!thread) {
        header_->setCurrentIndex(0);
        return;
    }
    // removeWidget() takes the page out of the stack without deleting it, so the old header has to
    // be deleted as well, or one would be left behind with each update.
    if (headerThread_) {
        header_->removeWidget(headerThread_);
        headerThread_->deleteLater();
    }
    headerThread_ = new MarketplaceConversationHeader(localizationsOf(this), *thread, header_);
    header_->addWidget(headerThread_);
    header_->setCurrentWidget(headerThread_);
}

// Works from the stored `messages_` and not from an argument, so that the profile listener can
// redraw the same messages with a new own id.
void MarketplaceConversationSheet::showMessages() {
    if (messages_.hasError()) {
        messagesError_->setText(NelvoErrorText::of(this, messages_.error()));
        messageArea_->setCurrentWidget(messagesError_);
        return;
    }
    const MarketplaceRows<MarketplaceMessageRecord>* rows = messages_.valueOrNull();
    if (!rows) {
        messageArea_->setCurrentIndex(0);
        return;
    }
    // A missing list and a list without rows both lead to the empty page.
    if (!*rows || (*rows)->empty()) {
        messageArea_->setCurrentIndex(2);
        return;
    }
    // Reached when there are rows to draw. The column is emptied first, or the messages would
    // appear twice after an update; the other forms return earlier and leave the old rows in
    // place, out of sight.
    clearLayout(listColumn_);
    // Remembered before the loop so that all rows are judged by one id and the profile listener
    // can tell later whether it has changed.
    shownProfileId_ = myProfileId();
    const FormatContext format = purchasingFormat(this, container_);
    for (const MarketplaceMessageRecord& message : **rows) {
        auto* line = new QWidget(list_);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        // The stretches place the bubble: one on each side centres it, one before it pushes it to
        // the end of the line, one after it holds it at the start. The box layout mirrors this in
        // right-to-left languages.
        switch (marketplaceMessageSide(message, shownProfileId_)) {
            case MarketplaceMessageSide::system:
                row->addStretch(1);
                row->addWidget(new MarketplaceSystemBubble(message, line));
                row->addStretch(1);
                break;
            case MarketplaceMessageSide::own:
                row->addStretch(1);
                row->addWidget(new MarketplaceChatBubble(format, message, true, line));
                break;
            case MarketplaceMessageSide::other:
                row->addWidget(new MarketplaceChatBubble(format, message, false, line));
                row->addStretch(1);
                break;
        }
        listColumn_->addWidget(line);
    }
    // Gathers a short conversation at the top instead of spreading its rows over the height.
    listColumn_->addStretch(1);
    messageArea_->setCurrentWidget(scroll_);
}

// Any position past the two fixed pages is a loaded thread.
QString MarketplaceConversationSheet::headerForm() const {
    const int index = header_->currentIndex();
    return index == 0   ? QStringLiteral("loading")
           : index == 1 ? QStringLiteral("error")
                        : QStringLiteral("thread");
}

QString MarketplaceConversationSheet::messagesForm() const {
    switch (messageArea_->currentIndex()) {
        case 0:
            return QStringLiteral("loading");
        case 1:
            return QStringLiteral("error");
        case 2:
            return QStringLiteral("empty");
        default:
            return QStringLiteral("list");
    }
}

void MarketplaceConversationSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a shown field knows what its style puts around the text.
    fitReplyField();
}

// Safe to call repeatedly: the height follows from the text, the font and the style. It runs on
// text changes, on layout changes and when the sheet is shown, because each can alter one of
// these.
void MarketplaceConversationSheet::fitReplyField() {
    // One line at first, growing with what is typed up to four.
    const QFontMetrics metrics(reply_->font());
    // A cleared field's layout still measures the lines it held until it is laid out again.
    const int typed = reply_->document()->isEmpty() ? 1 : int(reply_->document()->size().height());
    // QPlainTextEdit's document layout reports its height in lines, not pixels, and counts wrapped
    // lines too. Three lines give three; seven give four, and the scroll bar is allowed.
    const int lines = std::clamp(typed, 1, kMaxReplyLines);
    // A scroll bar only once the text is taller than the field may grow.
    reply_->setVerticalScrollBarPolicy(typed > kMaxReplyLines ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
    // What the style puts around the text (frame, padding) is what the field holds beyond its viewport.
    const int chrome = std::max(0, reply_->height() - reply_->viewport()->height());
    // Two lines at a spacing of 20, a document margin of 4 and 2 for the frame give 40 + 8 + 2 + 8
    // = 58.
    reply_->setFixedHeight(metrics.lineSpacing() * lines + 2 * int(reply_->document()->documentMargin()) +
                           chrome + 8);
}

// A press does nothing when marketplaceReplyText() finds no text to send, when a reply is still on
// its way or when there is no send action.
void MarketplaceConversationSheet::send() {
    const std::optional<QString> text = marketplaceReplyText(reply_->toPlainText());
    if (!text || sending_ || !action_) {
        return;
    }
    // Has to be set before the coroutine is created: a QCoro task starts running at once and may
    // finish without pausing, and its closing reset would then be overwritten, leaving the button
    // busy.
    sending_ = true;
    send_->setLoading(true);
    startGuarded(this, sendReply(QPointer<MarketplaceConversationSheet>(this), action_, *text), {}, {},
                 "marketplace reply");
}

// Takes everything by value, so text and action live in the coroutine's own frame even if the
// sheet is closed while the reply is being sent. The sheet itself is reached through the guarded
// pointer alone.
QCoro::Task<void> MarketplaceConversationSheet::sendReply(QPointer<MarketplaceConversationSheet> self,
                                                          SendAction action, QString text) {
    bool sent = false;
    try {
        QCoro::Task<bool> sending = action(text);
        sent = co_await std::move(sending);
    } catch (...) {
        // The send action reports its own failures; what escapes it is only logged, and the reply
        // stays in the field to be sent again.
        NelvoLogger("MarketplaceConversationSheet")
            .warning("reply_send_failed", nullptr, errorText(std::current_exception()));
        sent = false;
    }
    // The sheet may have been destroyed during the wait; the pointer is then null and there is no
    // field or button left to update.
    if (!self) {
        co_return;
    }
    // An answer of false keeps the text just as an exception does.
    if (sent) {
        self->reply_->clear();
    }
    // Done after success and failure alike, since send() refuses every further reply while the
    // flag is set.
    self->sending_ = false;
    self->send_->setLoading(false);
}

}  // namespace nelvo
