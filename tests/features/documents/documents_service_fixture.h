#pragma once

#include "features/documents/data/datasources/documents_local_data_source.h"
#include "features/documents/data/datasources/documents_remote_data_source.h"
#include "features/documents/data/repositories/documents_repository.h"

#include "fake_signed_in_store.h"
#include "fixed_clock.h"

#include <algorithm>
#include <memory>
#include <string>

namespace nelvo::test {

// The seeded owner signed in to "store-1" at a fresh fake service, over a fresh database, with the
// documents repository of that pair. Ids are "abcdef01-4000-...", "abcdef02-4000-...", in order.
class DocumentsServiceTest : public SignedInStoreTest {
protected:
    DocumentsServiceTest() : SignedInStoreTest("store-1") {}

    void SetUp() override {
        SignedInStoreTest::SetUp();
        local = std::make_shared<DocumentsLocalDataSource>(database, clock);
        remote = std::make_shared<DocumentsRemoteDataSource>(signedIn.client, signedIn.auth, clock);
        repository = std::make_shared<DocumentsRepository>(
            signedIn.auth, nullptr, local, remote,
            DocumentLocalProjectionService(clock, [this] { return nextId(); }), [this] { return nextId(); });
    }

    std::string nextId() {
        const std::string n = std::to_string(++ids);
        return "abcdef" + std::string(2 - std::min<std::size_t>(2, n.size()), '0') + n +
               "-4000-8000-000000000000";
    }

    // The fake service's documents, as its routes keep them.
    Json& documentsState() {
        Json& state = service.state()["documents"];
        if (!state.is_object()) {
            state = Json{{"records", Json::array()}, {"next_number", 1}, {"outcomes", Json::object()}};
        }
        return state;
    }
    Json& serviceRecords() { return documentsState()["records"]; }
    void addServiceDocument(const Json& record) { serviceRecords().push_back(record); }
    // The answer the service gives to commands of this type instead of applying them.
    void setOutcome(const std::string& commandType, const Json& outcome) {
        documentsState()["outcomes"][commandType] = outcome;
    }

    template <class T>
    T queryValue(const std::string& sql, const std::string& parameter) {
        return runTask(database->read([&](SqlConnection& c) { return c.queryValue<T>(sql, parameter); }))
            .value();
    }
    std::string commandStatus(const std::string& commandType) {
        return queryValue<std::string>(
            "SELECT status FROM document_command_outbox_entries WHERE command_type = ?", commandType);
    }

    FixedClock clock;
    int ids = 0;
    std::shared_ptr<DocumentsLocalDataSource> local;
    std::shared_ptr<DocumentsRemoteDataSource> remote;
    std::shared_ptr<DocumentsRepository> repository;
};

}  // namespace nelvo::test
