#include "features/security/presentation/security_texts.h"

#include "core/format/date_time_format.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

namespace nelvo {

QString formatSecurityDateTime(const QObject* context, const std::optional<DateTime>& value) {
    return formatSecurityDateTime(localizationsOf(context), value);
}

QString formatSecurityDateTime(const AppLocalizations& texts, const std::optional<DateTime>& value) {
    if (!value) {
        return texts.securityValueNotAvailable();
    }
    FormatContext context;
    context.locale = NelvoLocale::parse(texts.localeName.toStdString());
    return formatDateTime(context, value->toLocal(), true);
}

}  // namespace nelvo
