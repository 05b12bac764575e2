#pragma once

#include "core/session/app_session.h"
#include "features/marketplace/data/datasources/marketplace_remote_data_source.h"
#include "features/marketplace/domain/models/marketplace_records.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QDialog;

namespace nelvo {

class MarketplaceActions;
class MarketplaceDetailSheet;
class MarketplacePage;
struct MarketplaceDetailAction;
class MarketplaceRepository;
class ProviderContainer;

// What the marketplace page opens over itself: the detail sheets of listings, requests, offers,
// orders and merchants, the conversation sheet, and the four trades (an offer, the answer to one,
// a direct buy, a new conversation), each one write to the service followed by the lists it
// changed and the object it produced. Every operation returns once what it showed has closed, and
// reports its own failures.
class MarketplaceTrading final : public QObject {
    Q_OBJECT
public:
    // Sets the page's openers to the operations of a new object that lives as long as the page.
    static MarketplaceTrading* install(MarketplacePage* page, ProviderContainer* container);

    QCoro::Task<void> openListing(MarketplaceListingRecord listing);
    QCoro::Task<void> openRequest(MarketplaceRequestRecord request);
    QCoro::Task<void> openOffer(MarketplaceOfferRecord offer);
    QCoro::Task<void> openOrder(MarketplaceOrderRecord order);
    QCoro::Task<void> showMerchantProfile(MarketplaceMerchantProfileRecord merchant);
    QCoro::Task<void> openThread(MarketplaceThreadRecord thread);
    // On the listing when there is one, else on the request.
    QCoro::Task<void> showOfferComposer(std::optional<MarketplaceListingRecord> listing,
                                        std::optional<MarketplaceRequestRecord> request);
    QCoro::Task<void> respondToOffer(MarketplaceOfferRecord offer);
    QCoro::Task<void> startDirectBuy(MarketplaceListingRecord listing);
    QCoro::Task<void> showNewConversationComposer();

private:
    MarketplaceTrading(MarketplacePage* page, ProviderContainer* container);

    bool live() const;
    std::shared_ptr<MarketplaceRepository> repository() const;
    std::shared_ptr<MarketplaceActions> actions() const;
    std::optional<AppSession> session() const;
    std::optional<std::string> myProfileId() const;
    void notifyError(const std::exception_ptr& error) const;
    void notify(const QString& message, bool success) const;
    // Starts an operation from a sheet's button; its failure becomes an error notification.
    void start(QCoro::Task<void> task, const char* what);
    // A detail sheet's button that starts `operation` as one of this object's operations.
    MarketplaceDetailAction action(QString name, QString label, bool filled,
                                   std::function<QCoro::Task<void>(MarketplaceTrading&)> operation,
                                   const char* what);
    MarketplaceDetailAction conversationAction(QString name, QString label,
                                               QPointer<MarketplaceDetailSheet> from,
                                               std::optional<MarketplaceThreadRecord> carried,
                                               MarketplaceThreadContext context);
    // Opens the conversation of a record: the thread it carries, else the one the service finds or
    // starts for `context`. The sheet that asked is closed first, when it is still open.
    QCoro::Task<void> converse(QPointer<QDialog> from, std::optional<MarketplaceThreadRecord> carried,
                               MarketplaceThreadContext context);
    static QCoro::Task<bool> sendReply(QPointer<MarketplaceTrading> self, std::string threadId, QString text);

    QPointer<MarketplacePage> page_;
    ProviderContainer* container_;
};

}  // namespace nelvo
