#pragma once

#include "core/state/state.h"
#include "features/customers/presentation/controllers/debt_providers.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "features/sale/core/pos_sync_fixture.h"

#include "eventually.h"
#include "local_stores.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

namespace nelvo::test {

// The customer screens over the sale data of a signed-in till (tenant ACME, store MAIN, branch
// CITY) and the fake service on loopback; the user may create customers unless told otherwise.
class CustomersScreensTest : public LivePosSyncTest {
protected:
    void SetUp() override {
        LivePosSyncTest::SetUp();
        session.user.id = "u-1";
        session.user.permissionCodes = {"tenant.customers.manage"};
        container.overrideWith(posRepositoryProvider, [this](Ref&) { return repository; });
        container.overrideWith(signedInSessionProvider,
                               [this](Ref&) { return std::optional<AppSession>(session); });
        container.overrideWith(activeStoreIdProvider, [this](Ref&) { return store; });
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>("CITY"));
        fakeCatalog(service)["customers"] = Json::array();
        service.state()["sync"]["records"]["customers"] = Json::array();
    }

    void TearDown() override {
        // Sheets and dialogs left open by a case go before the container.
        QList<QPointer<QDialog>> dialogs;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget)) {
                dialogs.append(dialog);
            }
        }
        for (const QPointer<QDialog>& dialog : dialogs) {
            if (dialog) {
                dialog->reject();
                delete dialog.data();
            }
        }
        LivePosSyncTest::TearDown();
    }

    void withoutCustomerRights() {
        session.user.permissionCodes = {"tenant.products.manage"};
        container.invalidate(signedInSessionProvider);
    }

    // A customer held both here and at the service.
    Json customer(const std::string& id, const std::string& name, double debt,
                  const Json& fields = Json::object()) {
        Json c{{"id", id},
               {"store_id", "MAIN"},
               {"name", name},
               {"customer_code", "C-" + id},
               {"debt_balance", debt},
               {"is_active", true},
               {"updated_at", "2025-12-01T09:00:00.000Z"}};
        for (const auto& [key, value] : fields.items()) {
            c[key] = value;
        }
        fakeCatalog(service)["customers"].push_back(c);
        runTask(nelvo::test::localStoresBeside(local).customers->upsertCustomer(PosCustomer::fromApi(c)));
        return c;
    }

    // A due date `days` whole days before the fixed clock's now.
    std::string dueDaysAgo(int days) const {
        return now().addMicroseconds(-std::int64_t(days) * 86'400'000'000LL).toUtc().toIso8601String();
    }

    std::optional<std::string> store = std::string("MAIN");
    ProviderContainer container;
};

}  // namespace nelvo::test
