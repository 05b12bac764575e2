#pragma once

#include "core/async/start_guarded.h"
#include "features/marketplace/presentation/pages/marketplace_page.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"

#include "eventually.h"
#include "marketplace_fixture.h"

#include <QStringList>

#include <memory>

namespace nelvo::test {

// The marketplace page of the seeded ACME owner over the pulled snapshot, with its notifications
// collected; the sheets it opens lie over it.
class MarketplaceSheetsTest : public MarketplaceTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MarketplaceTest::SetUp());
        // The fake service seeds its marketplace on the first request; the tests change the seeded
        // objects before they open the page.
        runTask(remote->fetchProfile());
        service.clearRequests();
        NotificationService::attach(&toasts);
    }
    void TearDown() override {
        page.reset();
        NotificationService::attach(nullptr);
        MarketplaceTest::TearDown();
    }

    MarketplacePage* open(QSize size = {1200, 900}) {
        pull();
        page = std::make_unique<MarketplacePage>(&container);
        page->resize(size);
        page->show();
        EXPECT_TRUE(waitUntil([this] {
            return page->providersEnabled() && page->refreshesRunning() == 0 &&
                   container.read(marketplaceProfileProvider).isData() &&
                   container.read(marketplaceMerchantsProvider).isData();
        }));
        service.clearRequests();
        return page.get();
    }

    // Starts one of the page's openers as its tabs do.
    template <class Opener, class... Args>
    void start(const Opener& opener, Args... args) {
        ASSERT_TRUE(static_cast<bool>(opener));
        startGuarded(page.get(), opener(std::move(args)...));
    }

    template <class W>
    W* shown(const char* name = nullptr) const {
        for (W* found : page->findChildren<W*>(name ? QString::fromLatin1(name) : QString())) {
            if (found->isVisible()) {
                return found;
            }
        }
        return nullptr;
    }

    QStringList toastMessages() const {
        QStringList out;
        for (const auto& entry : toasts.entries()) {
            out << entry.message;
        }
        return out;
    }
    std::vector<Json> sent(const QByteArray& method, const QString& path) const {
        std::vector<Json> bodies;
        for (const FakeRequest& request : service.requestsTo(method, path)) {
            bodies.push_back(request.json());
        }
        return bodies;
    }
    template <class Record>
    Record seeded(const char* list, std::size_t at) {
        return Record::fromApi(tenant()[list][at]);
    }
    void delay(const char* route, int milliseconds) {
        service.state()["marketplace"]["delay"][route] = milliseconds;
    }

    NotificationQueueController toasts;
    std::unique_ptr<MarketplacePage> page;
};

}  // namespace nelvo::test
