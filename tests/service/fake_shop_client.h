#pragma once

#include "fake_service.h"

#include <string>

namespace nelvo::test {

// A client of the service's routes without the network: each call is routed and answered as a
// request of the signed-in back office would be (the living seed is made this way, and tests of
// the shop drive it so).
class FakeShopClient {
public:
    struct Answer {
        int status = 0;
        Json body;         // the answer's JSON object; an empty one when it sent none
        QByteArray bytes;  // the body as sent
        // The "data" object; an empty object when the answer has none.
        const Json& data() const;
    };

    explicit FakeShopClient(FakeService& service) : service_(service) {}

    // Signs the seeded owner of "ACME" in (or the owner of another tenant); later calls carry the
    // session's token and the tenant's code.
    void signIn(std::string tenant = "ACME", std::string credential = "owner",
                std::string password = "acme-owner-2025");
    // Registers a business as its owner would from the sign-in page (`registration` completes the
    // request's fields); later calls are that new tenant's, with its owner's token. Answers the
    // registration's answer.
    Answer registerBusiness(const Json& registration);
    Answer call(const QByteArray& method, const QString& path, const Json& body = Json(),
                const QByteArray& commandId = {});
    // A request with a body of any type (a multipart upload).
    Answer send(const QByteArray& method, const QString& path, const QByteArray& contentType,
                const QByteArray& body, const QByteArray& commandId = {});
    // The id of the record a write answered under "data".
    static std::string idOf(const Answer& answer);

private:
    FakeService& service_;
    std::string token_;
    std::string tenant_ = "ACME";
};

}  // namespace nelvo::test
