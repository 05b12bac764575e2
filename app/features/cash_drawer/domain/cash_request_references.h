#pragma once

#include <functional>
#include <optional>
#include <string>

namespace nelvo {

// The "client_reference" of the drawer's writes. A write whose answer never came (a time-out, a
// dropped connection) may still have reached the service; sending the same request again with
// the same reference lets the service drop the repeat. Any answer, or a request with other
// values, starts a new reference.
class CashRequestReferences {
public:
    using IdSource = std::function<std::string()>;

    // Default ids: UUID version 4 texts.
    explicit CashRequestReferences(IdSource newId = {});

    // The reference for a request described by `key` (session, kind and values): the one of the
    // last unanswered request when it had the same key, else a new one.
    std::string referenceFor(const std::string& key);
    // What became of the request sent with `reference`: answered (with success or a refusal) or
    // lost on the way.
    void settle(const std::string& reference, bool answered);

private:
    struct Pending {
        std::string key;
        std::string reference;
    };

    IdSource newId_;
    std::optional<Pending> unanswered_;
    std::optional<Pending> sending_;
};

}  // namespace nelvo
