#include "settings/data/settings_remote_data_source.h"

namespace nelvo {

SettingsRemoteDataSource::SettingsRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                                                   SessionReader currentSession)
    : client_(std::move(client)), currentSession_(std::move(currentSession)) {}

QCoro::Task<void> SettingsRemoteDataSource::sync(AppSettings settings) {
    try {
        if (settings.languageCode == "system") {
            co_return;
        }
        const std::optional<AppSession> session = currentSession_ ? currentSession_() : std::nullopt;
        if (!session) {
            co_return;
        }
        const ApiCall call{QString::fromStdString(session->token),
                           session->tenant ? QString::fromStdString(session->tenant->code) : QString()};
        // Tasks are made before they are awaited: GCC 12 destroys the temporaries of a co_await
        // expression twice.
        auto client = client_;
        auto put = client->putJson(QStringLiteral("auth/preferences"),
                                   Json{{"locale", settings.languageCode}}, call);
        co_await std::move(put);
    } catch (...) {
        // Best effort: the language is kept on this device whatever the service says.
    }
}

}  // namespace nelvo
