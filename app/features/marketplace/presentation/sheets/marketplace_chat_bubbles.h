#pragma once

#include "core/format/format_context.h"
#include "features/marketplace/domain/models/marketplace_records.h"

#include <QFrame>
#include <QWidget>

class QLabel;

namespace nelvo {

class AppLocalizations;

// One message of a conversation, drawn on the own side (the end of the line) or the other's (the
// start), at most 480 wide. The square lower corner stays where it is whatever the text direction:
// lower right for own messages, lower left for the other merchant's.
class MarketplaceChatBubble final : public QFrame {
    Q_OBJECT
public:
    MarketplaceChatBubble(const FormatContext& format, const MarketplaceMessageRecord& message, bool own,
                          QWidget* parent = nullptr);

    bool own() const { return own_; }
    // As wide as its longest line, up to 480.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Null on own messages.
    QLabel* senderLabel() const { return sender_; }
    QLabel* bodyLabel() const { return body_; }
    QLabel* timeLabel() const { return time_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool own_;
    QLabel* sender_ = nullptr;
    QLabel* body_ = nullptr;
    QLabel* time_ = nullptr;
};

// A message of the service: a pill centred across the list with its body in small italic text;
// neither sender nor time.
class MarketplaceSystemBubble final : public QFrame {
    Q_OBJECT
public:
    explicit MarketplaceSystemBubble(const MarketplaceMessageRecord& message, QWidget* parent = nullptr);

    QLabel* bodyLabel() const { return body_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* body_ = nullptr;
};

// The head of a conversation: an icon of what it is about, the subject (or what it is about) in
// bold, and under it what it is about again, with "Closed" beside it for a closed thread.
class MarketplaceConversationHeader final : public QWidget {
    Q_OBJECT
public:
    MarketplaceConversationHeader(const AppLocalizations& texts, const MarketplaceThreadRecord& thread,
                                  QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    QLabel* contextLabel() const { return context_; }
    // Null unless the thread is closed.
    QLabel* closedPill() const { return closed_; }

private:
    QLabel* title_ = nullptr;
    QLabel* context_ = nullptr;
    QLabel* closed_ = nullptr;
};

}  // namespace nelvo
