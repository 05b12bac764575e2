#include "checkout_store_fixture.h"
#include "features/sale/data/datasources/owed_receipt_store.h"
#include "local_stores.h"
#include "platform/preferences_store.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

namespace nelvo {
namespace {

using test::runTask;

constexpr char kCrashFolderVariable[] = "NELVO_CHECKOUT_CRASH_DIR";

// The till's preferences, kept in the shop's folder beside its database.
OwedReceiptStore owedReceipts(const QString& folder) {
    return OwedReceiptStore(std::make_shared<QSettingsPreferencesStore>(folder + "/preferences.ini"));
}

PosCart soldCart() {
    PosCart cart;
    cart.id = "active-cart::crash";
    cart.storeId = "s-1";
    cart.branchId = "br-1";
    cart.lines = {test::lineOf(test::stockedProduct("p-crash", 40), 3)};
    return cart;
}

// Runs only as the child of the test below, in the folder it names.
class CheckoutCrashChild : public test::CheckoutStoreTest {
protected:
    QString databaseFolder() const override { return qEnvironmentVariable(kCrashFolderVariable); }
};

TEST_F(CheckoutCrashChild, DISABLED_KilledRightAfterTheCommit) {
    ASSERT_FALSE(databaseFolder().isEmpty());
    storeProduct(test::stockedProduct("p-crash", 40));
    runTask(nelvo::test::localStoresBeside(local).carts->saveCart(soldCart()));
    // Its receipt is to print once the sale is stored.
    saleAboutToCommit = [owed = owedReceipts(databaseFolder())](const std::string& id) { owed.owe(id); };
    repository = makeRepository();
    // The change notice is posted once the checkout's transaction has committed.
    QObject::connect(database.get(), &AppDatabase::tablesChanged, [](const QStringList& tables) {
        if (tables.contains(QStringLiteral("sync_outbox_entries"))) {
            std::raise(SIGKILL);
        }
    });
    checkout(soldCart());
    FAIL() << "the process outlived its checkout";
}

class CheckoutCrashTest : public test::CheckoutStoreTest {
protected:
    QString databaseFolder() const override { return path() + "/shop"; }
};

TEST_F(CheckoutCrashTest, AKillRightAfterTheCommitLeavesExactlyOneSaleAndOneOutboxRowAndNoCart) {
    // The child opens the file itself; this test's own database stays closed until it is gone.
    database.reset();
    ASSERT_TRUE(QDir().mkpath(databaseFolder()));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kCrashFolderVariable), databaseFolder());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=CheckoutCrashChild.DISABLED_KilledRightAfterTheCommit")});
    ASSERT_TRUE(child.waitForFinished(120'000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();

    // The next start.
    database = file->open();
    local = std::make_shared<CatalogueLocalStore>(database, CatalogueLocalStore::IdGenerator{}, clock);
    const auto sales = saleRows();
    const auto queued = outboxRows();
    ASSERT_EQ(sales.size(), 1u);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].idempotencyKey, sales[0].localId);
    EXPECT_EQ(queued[0].status, "pending");
    EXPECT_DOUBLE_EQ(storedProduct("p-crash")->stockOnHand, 37);
    // The sold cart left with the commit: the next start cannot offer it for a second sale.
    EXPECT_FALSE(cartRow(soldCart().id));
    // The receipt that never printed is known to be owed, for that sale, and offered once.
    const OwedReceiptStore owed = owedReceipts(databaseFolder());
    EXPECT_EQ(owed.take(), sales[0].localId);
    EXPECT_EQ(owed.take(), std::nullopt);
}

}  // namespace
}  // namespace nelvo
