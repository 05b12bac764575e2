#include "features/staff/presentation/staff_shell_seams.h"

#include "core/access/access_control.h"
#include "core/logging/nelvo_logger.h"
#include "core/router/location.h"
#include "core/state/state.h"
#include "features/sale/sale.h"
#include "features/staff/data/staff_providers.h"

#include <QStringList>

#include <map>

namespace nelvo {

std::function<std::optional<QString>(const QString&)> staffCrumbNames(ProviderContainer& container) {
    auto names = std::make_shared<std::map<std::pair<std::string, std::string>, QString>>();
    ProviderContainer* held = &container;
    return [held, names](const QString& segment) -> std::optional<QString> {
        if (held->isDisposed() || segment.isEmpty()) {
            return std::nullopt;
        }
        const QString id = segment.contains(u'%') ? decodeUriComponent(segment) : segment;
        const std::string identity = held->read(staffSessionIdentityProvider);
        const auto key = std::make_pair(identity, id.toStdString());
        const AsyncValue<staff::StaffMember> value = held->read(staffMemberProvider(id.toStdString()));
        if (value.valueOrNull() && !value.isLoading() && !value.hasError()) {
            const QString name = QString::fromStdString(value.valueOrNull()->name).trimmed();
            if (name.isEmpty()) {
                names->erase(key);
                return std::nullopt;
            }
            (*names)[key] = name;
            return name;
        }
        if (value.isLoading()) {
            const auto found = names->find(key);
            if (found != names->end()) {
                return found->second;
            }
        }
        return std::nullopt;
    };
}

std::optional<QString> staffMemberIdOfLocation(const QString& path) {
    const QStringList segments = path.split(u'/', Qt::SkipEmptyParts);
    if (segments.size() != 2 || segments[0] != QLatin1String("staff")) {
        return std::nullopt;
    }
    const QString& id = segments[1];
    if (id == QLatin1String("roles") || id == QLatin1String("permissions") ||
        id == QLatin1String("activity")) {
        return std::nullopt;
    }
    return id.contains(u'%') ? decodeUriComponent(id) : id;
}

namespace {

std::optional<QString> shown(const std::optional<std::string>& text) {
    return text ? std::optional(QString::fromStdString(*text)) : std::nullopt;
}

class StaffSearchSource final : public GlobalSearchRecordSource {
public:
    explicit StaffSearchSource(ProviderContainer& container) : container_(container) {}

    SearchRecordKind kind() const override { return SearchRecordKind::staffMember; }

    QCoro::Task<std::vector<SearchRecordFields>> matchTake(QString query, int limit) override {
        std::vector<SearchRecordFields> found;
        if (limit <= 0 || container_.isDisposed() ||
            !canViewStaff(container_.read(signedInSessionProvider))) {
            co_return found;
        }
        std::vector<staff::StaffMember> members;
        try {
            QCoro::Task<std::vector<staff::StaffMember>> reading = container_.future(staffAllMembersProvider);
            members = co_await std::move(reading);
        } catch (...) {
            // The search shows no employees then; the others' results still show.
            static const NelvoLogger logger("staff");
            logger.warning("staff_search_members_failed", nullptr, errorText(std::current_exception()));
            co_return found;
        }
        for (const staff::StaffMember& m : members) {
            const QString text =
                (QString::fromStdString(m.name) + u' ' + QString::fromStdString(m.username) + u' ' +
                 QString::fromStdString(m.email) + u' ' + shown(m.phone).value_or(QString()))
                    .toLower();
            if (query.isEmpty() || text.contains(query)) {
                found.push_back({QString::fromStdString(m.name), QString::fromStdString(m.email)});
                if (int(found.size()) == limit) {
                    break;
                }
            }
        }
        co_return found;
    }

private:
    ProviderContainer& container_;
};

}  // namespace

std::shared_ptr<GlobalSearchRecordSource> staffSearchSource(ProviderContainer& container) {
    return std::make_shared<StaffSearchSource>(container);
}

}  // namespace nelvo
