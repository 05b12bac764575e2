/*
 * Copies strings from the localisation catalogue into the plain text structs that the start-up
 * screens take, so those screens need no catalogue themselves.
 */
#include "root/startup/startup_texts.h"

#include "l10n/app_localizations.h"

namespace nelvo {

SplashTexts splashTextsFrom(const AppLocalizations& t) {
    // Filled by position: the order must follow the fields tagline, preparing, poweredBy, since
    // swapped strings would still compile.
    return SplashTexts{t.bootstrapTagline(), t.bootstrapPreparingWorkspace(), t.brandingPoweredByDravenco()};
}

LockedDatabaseTexts lockedDatabaseTextsFrom(const AppLocalizations& t) {
    // Filled by name, so a field added later needs its own line here.
    LockedDatabaseTexts x;
    x.title = t.localDatabaseLockedTitle();
    x.body = t.localDatabaseLockedBody();
    x.keepFile = t.localDatabaseLockedKeepFile();
    x.resetFailed = t.localDatabaseLockedResetFailed();
    x.contactSupport = t.localDatabaseLockedContactSupport();
    x.reset = t.localDatabaseLockedReset();
    x.resetTitle = t.localDatabaseLockedResetTitle();
    x.resetBody = t.localDatabaseLockedResetBody();
    x.resetConfirm = t.localDatabaseLockedResetConfirm();
    x.resetAction = t.localDatabaseLockedResetAction();
    x.supportTitle = t.localDatabaseLockedSupportTitle();
    x.supportHint = t.localDatabaseLockedSupportHint();
    x.copy = t.commonCopy();
    x.copied = t.commonCopied();
    x.close = t.commonClose();
    x.cancel = t.commonCancel();
    return x;
}

}  // namespace nelvo
