#pragma once

#include "core/state/provider.h"
#include "features/shortcuts/domain/user_shortcuts_preferences.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <memory>

class QWidget;

namespace nelvo {

class AppLocalizations;
class PdfPrintDialog;

// The texts of the cheat sheet that follow the interface language; sections and rows are always
// English, as they are printed for the till rather than for the reader of the screen.
struct CheatSheetTexts {
    QString title;
    QString actionHeader;
    QString shortcutHeader;
    QString descriptionHeader;
    bool rightToLeft = false;

    static CheatSheetTexts from(const AppLocalizations& texts);
};

// An A4 PDF of every action with the user's bindings, grouped by category (empty categories
// left out); rows flow onto further pages as needed.
QByteArray buildShortcutsCheatSheetPdf(const UserShortcutsPreferences& prefs, const CheatSheetTexts& texts);

class ShortcutsCheatSheetService {
public:
    explicit ShortcutsCheatSheetService(std::shared_ptr<PdfPrintDialog> dialog);

    // Completes once the print dialog has been handled; a cancelled dialog prints nothing.
    QCoro::Task<void> printCheatSheet(QWidget* parent, UserShortcutsPreferences prefs, CheatSheetTexts texts);

private:
    std::shared_ptr<PdfPrintDialog> dialog_;
};

extern const Provider<std::shared_ptr<ShortcutsCheatSheetService>> shortcutsCheatSheetServiceProvider;

}  // namespace nelvo
