#include "database/core/secure_local_database_key_store.h"
#include "platform/secure_storage/aes_gcm_data_protector.h"
#include "platform/secure_storage/key_file_master_key.h"
#include "platform/secure_storage/secret_service_master_key.h"
#include "platform/secure_storage/secure_key_value_store.h"

#include "core/logging/nelvo_logger.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

namespace nelvo {
namespace {

ProtectedBytes bytes(std::string_view text) {
    return ProtectedBytes(text.begin(), text.end());
}

// A master key source that answers only while it is switched on.
class SwitchableKeySource final : public MasterKeySource {
public:
    explicit SwitchableKeySource(unsigned char tag) : tag_(tag) {}
    unsigned char tag() const override { return tag_; }
    std::string name() const override { return "switchable"; }
    std::optional<ProtectedBytes> key(bool create) override {
        if (!on) {
            return std::nullopt;
        }
        if (!key_ && create) {
            key_ = ProtectedBytes(32, static_cast<unsigned char>(tag_ * 7));
        }
        return key_;
    }
    bool on = true;

private:
    unsigned char tag_;
    std::optional<ProtectedBytes> key_;
};

class SecureStorageTest : public test::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        log_buffer::clearForTests();
        keyFile_ = std::make_shared<KeyFileMasterKey>(filePath("keys/master.key"));
    }

    std::shared_ptr<AesGcmDataProtector> fileProtector() {
        return std::make_shared<AesGcmDataProtector>(std::vector<std::shared_ptr<MasterKeySource>>{keyFile_});
    }

    std::shared_ptr<KeyFileMasterKey> keyFile_;
};

TEST_F(SecureStorageTest, SealedValuesOpenOnlyUnderTheirContextAndUntouched) {
    auto protector = fileProtector();
    const ProtectedBytes sealed = protector->protect(bytes("the session token"), "nelvo_pos.session");
    EXPECT_EQ(protector->unprotect(sealed, "nelvo_pos.session"), bytes("the session token"));
    const std::string raw(sealed.begin(), sealed.end());
    EXPECT_EQ(raw.find("session token"), std::string::npos);

    EXPECT_THROW(protector->unprotect(sealed, "nelvo_pos.device_id"), DataProtectionError);
    for (std::size_t at : {std::size_t{1}, std::size_t{5}, sealed.size() - 1}) {
        ProtectedBytes tampered = sealed;
        tampered[at] ^= 0x01;
        EXPECT_THROW(protector->unprotect(tampered, "nelvo_pos.session"), DataProtectionError) << at;
    }
    EXPECT_THROW(protector->unprotect(bytes("short"), "nelvo_pos.session"), DataProtectionError);

    // The same key file opens the value in a later run; the file is private to its owner.
    EXPECT_EQ(fileProtector()->unprotect(sealed, "nelvo_pos.session"), bytes("the session token"));
    EXPECT_EQ(QFileInfo(filePath("keys/master.key")).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(SecureStorageTest, FallbackSourceIsLoggedOnceAndItsValuesStillOpenLater) {
    auto preferred = std::make_shared<SwitchableKeySource>(1);
    preferred->on = false;
    auto sources = std::vector<std::shared_ptr<MasterKeySource>>{preferred, keyFile_};
    AesGcmDataProtector first(sources);
    const ProtectedBytes a = first.protect(bytes("a"), "k");
    first.protect(bytes("b"), "k");
    int warnings = 0;
    for (const NelvoLogEntry& entry : log_buffer::snapshot()) {
        warnings += entry.event == "secure_storage.master_key_fallback" ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);

    // The preferred source answers again: new values use it, old ones still open.
    preferred->on = true;
    AesGcmDataProtector later(sources);
    const ProtectedBytes c = later.protect(bytes("c"), "k");
    EXPECT_EQ(later.unprotect(a, "k"), bytes("a"));
    EXPECT_NE(a[1], c[1]);

    // A value whose key source is gone fails clearly instead of reading as nothing.
    preferred->on = false;
    AesGcmDataProtector without(sources);
    EXPECT_THROW(without.unprotect(c, "k"), DataProtectionError);
}

TEST_F(SecureStorageTest, WithoutAnAnsweringSecretServiceTheKeyFileServes) {
    // Holds with no session bus, and with a bus that has no Secret Service on it.
    if (SecretServiceMasterKey().key(false)) {
        GTEST_SKIP() << "a Secret Service answers on this session";
    }
    AesGcmDataProtector protector({std::make_shared<SecretServiceMasterKey>(), keyFile_});
    const ProtectedBytes sealed = protector.protect(bytes("value"), "k");
    EXPECT_EQ(sealed[1], KeyFileMasterKey::kTag);
    EXPECT_TRUE(QFileInfo::exists(filePath("keys/master.key")));
}

TEST_F(SecureStorageTest, DamagedKeyFileIsNeverReplaced) {
    QFile file(filePath("keys/master.key"));
    QDir().mkpath(filePath("keys"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a key");
    file.close();
    EXPECT_THROW(fileProtector()->protect(bytes("x"), "k"), DataProtectionError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "not a key");
}

TEST_F(SecureStorageTest, StoreKeepsValuesAcrossInstancesWithoutClearText) {
    const QString storeFile = filePath("data/secure_storage.json");
    {
        SecureKeyValueStore store(storeFile, fileProtector());
        EXPECT_EQ(store.read("nelvo_pos.device_id"), std::nullopt);
        store.write("nelvo_pos.device_id", "3f1c0b9e-device");
        store.write("nelvo_pos.session", "{\"token\":\"secret-token\"}");
        store.write("nelvo_pos.session", "{\"token\":\"newer-token\"}");
        store.remove("nelvo_pos.missing");
    }
    SecureKeyValueStore reopened(storeFile, fileProtector());
    EXPECT_EQ(reopened.read("nelvo_pos.device_id"), "3f1c0b9e-device");
    EXPECT_EQ(reopened.read("nelvo_pos.session"), "{\"token\":\"newer-token\"}");
    reopened.remove("nelvo_pos.session");
    EXPECT_EQ(reopened.read("nelvo_pos.session"), std::nullopt);

    QFile file(storeFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains("3f1c0b9e"));
    EXPECT_FALSE(text.contains("token"));
}

TEST_F(SecureStorageTest, DamagedStoreFileFailsAndIsNotOverwritten) {
    const QString storeFile = filePath("secure_storage.json");
    QFile file(storeFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"format\":1,\"entries\":{\"a\":");
    file.close();
    SecureKeyValueStore store(storeFile, fileProtector());
    EXPECT_THROW(store.read("a"), SecureStorageError);
    EXPECT_THROW(store.write("b", "value"), SecureStorageError);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "{\"format\":1,\"entries\":{\"a\":");
}

TEST_F(SecureStorageTest, DatabaseKeyLivesUnderItsOwnStorageKey) {
    auto store = std::make_shared<SecureKeyValueStore>(filePath("secure_storage.json"), fileProtector());
    SecureLocalDatabaseKeyStore keys(store);
    EXPECT_EQ(keys.readKey(), std::nullopt);
    keys.writeKey(std::string(64, 'a'));
    EXPECT_EQ(store->read("cbalp_aam.fwllv_akqtakak_jqn.r5"), std::string(64, 'a'));
    EXPECT_EQ(keys.readKey(), std::string(64, 'a'));
}

}  // namespace
}  // namespace nelvo
