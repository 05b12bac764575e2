#pragma once

#include "features/shortcuts/domain/shortcut_category.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QVBoxLayout;

namespace nelvo {

class AppLocalizations;
class NelvoButton;
class ProviderContainer;
struct ShortcutsRuntimeState;

// The keyboard-shortcuts manager: every action by category, searchable, with what is custom,
// inactive on the current screen or in conflict; rebinding through the recorder, resets, export
// and import of the JSON text, and the printed cheat sheet. It opens on "Global" with an empty
// search every time.
class ShortcutsModal final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWidth = 1180;
    static constexpr int kHeight = 760;

    explicit ShortcutsModal(ProviderContainer* container, QWidget* parent = nullptr);

    ShortcutCategory category() const { return category_; }
    void selectCategory(ShortcutCategory category);
    QLineEdit* searchField() const { return search_; }
    QListWidget* categoryList() const { return categories_; }
    QCheckBox* shortcutsBarSwitch() const { return barSwitch_; }
    QCheckBox* hintsSwitch() const { return hintsSwitch_; }
    NelvoButton* exportButton() const { return export_; }
    NelvoButton* importButton() const { return import_; }
    NelvoButton* printButton() const { return print_; }
    NelvoButton* resetAllButton() const { return resetAll_; }
    // The rows shown now; each carries its action id in the "actionId" property.
    std::vector<QFrame*> entries() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render(const ShortcutsRuntimeState& state);
    void rebuildEntries();
    QFrame* makeEntry(const struct ShortcutsManagerEntry& entry);
    void exportToClipboard();
    void printCheatSheet();

    ProviderContainer* container_;
    // Kept alive while the dialog is open: a language switch frees the catalogue it replaces.
    std::shared_ptr<const AppLocalizations> catalogue_;
    const AppLocalizations& texts_;
    ShortcutCategory category_ = ShortcutCategory::global;
    QListWidget* categories_;
    QCheckBox* barSwitch_;
    QCheckBox* hintsSwitch_;
    QLineEdit* search_;
    NelvoButton* export_;
    NelvoButton* import_;
    NelvoButton* print_;
    NelvoButton* resetAll_;
    QWidget* list_;
    QVBoxLayout* listLayout_;
    bool shown_ = false;
    // A change that came while the manager was hidden; its rows are drawn again once it shows.
    bool stale_ = false;
};

// Opens the manager inside the window of `parent`, without blocking; it goes when closed.
ShortcutsModal* showShortcutsManagerDialog(ProviderContainer* container, QWidget* parent);

}  // namespace nelvo
