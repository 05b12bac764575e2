#include "features/auth/data/auth_local_data_source.h"
#include "core/json/json_decode_error.h"

#include "fixed_clock.h"
#include "run_task.h"
#include "temp_dir.h"
#include "test_secure_store.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <set>

namespace nelvo {
namespace {

using test::runTask;

AppSession sampleSession() {
    AppSession session;
    session.token = "tok-1";
    session.scope = "tenant";
    session.tenant = TenantContextSnapshot{.id = "t1", .code = "ACME", .name = "Acme"};
    session.user = UserProfileSnapshot{.id = "u1", .name = "Ada", .locale = "en", .timezone = "UTC"};
    session.authenticatedAt = DateTime::fromMillisecondsSinceEpoch(1'765'000'000'000, false);
    return session;
}

class AuthLocalDataSourceTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        store = test::makeTestSecureStore(filePath("secure.json"), protector);
        local = std::make_unique<AuthLocalDataSource>(store, clock);
    }

    std::shared_ptr<test::PlainDataProtector> protector = std::make_shared<test::PlainDataProtector>();
    std::shared_ptr<SecureKeyValueStore> store;
    test::FixedClock clock;
    std::unique_ptr<AuthLocalDataSource> local;
};

TEST_F(AuthLocalDataSourceTest, NothingOrAnEmptyTextMeansNoSession) {
    EXPECT_EQ(runTask(local->readSession()), std::nullopt);
    store->write(AuthLocalDataSource::kSessionKey, "");
    EXPECT_EQ(runTask(local->readSession()), std::nullopt);
}

TEST_F(AuthLocalDataSourceTest, ASessionReadsBackEqualAndIsStoredCompactInItsLocalForm) {
    AppSession session = sampleSession();
    runTask(local->persistSession(session));
    EXPECT_EQ(runTask(local->readSession()), session);
    const std::string text = *store->read(AuthLocalDataSource::kSessionKey);
    EXPECT_EQ(text.rfind(R"({"token":"tok-1","scope":"tenant","tenant":{)", 0), 0u) << text;
    EXPECT_NE(text.find(R"("store":null,"branch":null,"user":{)"), std::string::npos) << text;
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_FALSE(store->read(AuthLocalDataSource::kRevalidatedAtKey)) << "persisting leaves the time alone";
}

TEST_F(AuthLocalDataSourceTest, AStoredTextThatIsNoSessionFailsTheReadAndStaysStored) {
    for (const char* text : {"not json", "[1,2]", R"({"token": 5})"}) {
        store->write(AuthLocalDataSource::kSessionKey, text);
        EXPECT_THROW(runTask(local->readSession()), JsonDecodeError) << text;
        EXPECT_EQ(store->read(AuthLocalDataSource::kSessionKey), text);
    }
}

TEST_F(AuthLocalDataSourceTest, TheRevalidationTimeIsUtcAndGoesWithTheSessionWhileTheDeviceIdStays) {
    runTask(local->persistSession(sampleSession()));
    runTask(local->recordRevalidatedNow());
    const std::string stamp = *store->read(AuthLocalDataSource::kRevalidatedAtKey);
    EXPECT_EQ(stamp, DateTime::fromTimePoint(clock.now(), true).toIso8601String());
    EXPECT_EQ(stamp.back(), 'Z');
    const std::string id = runTask(local->readOrCreateDeviceId());

    runTask(local->clearSession());
    EXPECT_FALSE(store->read(AuthLocalDataSource::kSessionKey));
    EXPECT_FALSE(store->read(AuthLocalDataSource::kRevalidatedAtKey));
    EXPECT_EQ(store->read(AuthLocalDataSource::kDeviceIdKey), id);
    runTask(local->clearSession());  // nothing stored: no error
}

TEST_F(AuthLocalDataSourceTest, TheDeviceIdIsAUuidMadeOnceAndKeptAcrossInstances) {
    const std::string id = runTask(local->readOrCreateDeviceId());
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$")
                    .match(QString::fromStdString(id))
                    .hasMatch())
        << id;
    EXPECT_EQ(runTask(local->readOrCreateDeviceId()), id);
    AuthLocalDataSource restarted(store, clock);
    EXPECT_EQ(runTask(restarted.readOrCreateDeviceId()), id);
}

TEST_F(AuthLocalDataSourceTest, AnEmptyDeviceIdIsReplacedAndAnyOtherStoredFormIsKept) {
    store->write(AuthLocalDataSource::kDeviceIdKey, "");
    const std::string fresh = runTask(local->readOrCreateDeviceId());
    EXPECT_EQ(fresh.size(), 36u);
    store->write(AuthLocalDataSource::kDeviceIdKey, "legacy-device-7");
    EXPECT_EQ(runTask(local->readOrCreateDeviceId()), "legacy-device-7");
}

TEST_F(AuthLocalDataSourceTest, OverlappingFirstCallsShareOneId) {
    int generated = 0;
    AuthLocalDataSource counting(store, clock, [&generated] { return "id-" + std::to_string(++generated); });
    std::set<std::string> ids;
    auto both = [&]() -> QCoro::Task<void> {
        auto first = counting.readOrCreateDeviceId();
        auto second = counting.readOrCreateDeviceId();
        auto third = counting.readOrCreateDeviceId();
        ids.insert(co_await std::move(first));
        ids.insert(co_await std::move(second));
        ids.insert(co_await std::move(third));
    };
    runTask(both());
    EXPECT_EQ(ids, (std::set<std::string>{"id-1"}));
    EXPECT_EQ(generated, 1);
}

TEST_F(AuthLocalDataSourceTest, AFailedWriteFailsTheCallAndReturnsNoId) {
    protector->failWrites = true;
    EXPECT_THROW(runTask(local->readOrCreateDeviceId()), SecureStorageError);
    EXPECT_THROW(runTask(local->persistSession(sampleSession())), SecureStorageError);
    protector->failWrites = false;
    EXPECT_FALSE(store->read(AuthLocalDataSource::kDeviceIdKey));
}

}  // namespace
}  // namespace nelvo
