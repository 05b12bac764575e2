#pragma once

#include "core/state/async_value.h"
#include "core/state/provider_subscription.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/marketplace/presentation/controllers/marketplace_list_providers.h"

#include <QCoroTask>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace nelvo {

class NelvoButton;
class ProviderContainer;

// One conversation: its header, its messages as bubbles, and a reply field with "Send". The thread
// and its messages come from their providers for the thread id, and keep what they showed while
// they are read again. The send action answers whether the reply went out; only then is the field
// cleared. It reports its own failures.
class MarketplaceConversationSheet final : public NelvoSheet {
    Q_OBJECT
public:
    using SendAction = std::function<QCoro::Task<bool>(QString)>;

    MarketplaceConversationSheet(ProviderContainer* container, std::string threadId, SendAction sendAction,
                                 QWidget* parent = nullptr);
    ~MarketplaceConversationSheet() override;

    const std::string& threadId() const { return threadId_; }
    bool sending() const { return sending_; }
    QPlainTextEdit* replyField() const { return reply_; }
    NelvoButton* sendButton() const { return send_; }
    // "loading", "error" or "thread"; the messages: "loading", "error", "empty" or "list".
    QString headerForm() const;
    QString messagesForm() const;
    QWidget* messageList() const { return list_; }
    QSize sizeHint() const override;

    // What a press on "Send" does.
    void send();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showThread(const AsyncValue<MarketplaceThreadRecord>& value);
    void showMessages();
    std::optional<std::string> myProfileId() const;
    void fitReplyField();
    static QCoro::Task<void> sendReply(QPointer<MarketplaceConversationSheet> self, SendAction action,
                                       QString text);

    ProviderContainer* container_;
    std::string threadId_;
    SendAction action_;
    bool sending_ = false;
    AsyncValue<MarketplaceRows<MarketplaceMessageRecord>> messages_ =
        AsyncValue<MarketplaceRows<MarketplaceMessageRecord>>::loading();
    std::optional<std::string> shownProfileId_;

    QStackedWidget* header_ = nullptr;
    QLabel* headerError_ = nullptr;
    QWidget* headerThread_ = nullptr;
    QStackedWidget* messageArea_ = nullptr;
    QLabel* messagesError_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    QPlainTextEdit* reply_ = nullptr;
    NelvoButton* send_ = nullptr;
    std::vector<ProviderSubscription> watching_;
};

}  // namespace nelvo
