/*
 * Combines the display language and the active store scope into one FormatContext, which
 * screenFormat reads once and followFormat subscribes to.
 */
#include "settings/presentation/format_context_provider.h"

#include "core/state/provider_container.h"
#include "l10n/app_localizations.h"
#include "l10n/display_language_provider.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/store_config_provider.h"

namespace nelvo {

const Provider<FormatContext> formatContextProvider{
    "formatContextProvider", [](Ref& ref) {
        FormatContext format;
        format.locale = NelvoLocale::parse(ref.watch(displayLanguageProvider));
        format.storeScope = ref.watch(activeStoreScopeProvider);
        return format;
    }};

FormatContext screenFormat(const QObject* context, ProviderContainer* container) {
    // A disposed container is treated like a missing one, because reading a provider needs a live
    // container.
    if (container && !container->isDisposed()) {
        return container->read(formatContextProvider);
    }
    FormatContext format;
    format.locale = NelvoLocale::parse(localizationsOf(context).localeName.toStdString());
    return format;
}

void followFormat(ProviderContainer& container, QObject* owner,
                  std::function<void(const FormatContext&)> apply) {
    // The final argument asks for the current value at once, and `owner` bounds the subscription,
    // so `apply` may capture things that live as long as it.
    container.listen(
        formatContextProvider, owner,
        [apply = std::move(apply)](const FormatContext& format) { apply(format); }, true);
}

}  // namespace nelvo
