#pragma once

#include "core/json/json.h"
#include "core/network/nelvo_api_client.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"
#include "core/network/service_answer.h"

#include <QCoroTask>
#include <QString>

namespace nelvo {

enum class WriteVerb { post, put, patch };

// One write for the stored session; the answer's "data" object read by `read` (a missing one
// throws JsonDecodeError).
template <class Model>
QCoro::Task<Model> sendReadingData(PosRemoteDataSource& source, WriteVerb verb, QString path, Json body,
                                   Model (*read)(const Json&)) {
    const ApiCall call = co_await source.sessionCall();
    NelvoApiClient& client = *source.client();
    QCoro::Task<Json> sending = verb == WriteVerb::put     ? client.putJson(path, std::move(body), call)
                                : verb == WriteVerb::patch ? client.patchJson(path, std::move(body), call)
                                                           : client.postJson(path, std::move(body), call);
    const Json answer = co_await std::move(sending);
    co_return read(dataObject(answer));
}

// POST for a new record (no id), PUT for an existing one.
inline WriteVerb saveVerb(const std::optional<std::string>& id) {
    return id ? WriteVerb::put : WriteVerb::post;
}

}  // namespace nelvo
