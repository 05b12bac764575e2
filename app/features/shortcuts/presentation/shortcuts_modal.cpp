/*
 * Builds the shortcuts manager window and keeps its list in step with the shortcut state. Edits
 * made here go to the preferences controller and are not applied to the widgets directly; the
 * runtime state that follows comes back through render(), which sets the switches and rebuilds the
 * rows. Category and search changes skip that round trip and call rebuildEntries(), which reads
 * the state itself. While the window is hidden after having been shown, updates are only noted,
 * and showEvent() catches up with a single render.
 */
#include "features/shortcuts/presentation/shortcuts_modal.h"

#include "core/async/start_guarded.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/insight_chip.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/theme/nelvo_style_sheet.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/notifications/notifications.h"
#include "features/shortcuts/presentation/shortcut_badge.h"
#include "features/shortcuts/presentation/shortcut_recorder_dialog.h"
#include "features/shortcuts/presentation/shortcuts_cheat_sheet.h"
#include "features/shortcuts/presentation/shortcuts_import_dialog.h"
#include "features/shortcuts/presentation/shortcuts_manager_entries.h"
#include "features/shortcuts/presentation/shortcuts_preferences_controller.h"
#include "features/shortcuts/presentation/shortcuts_runtime_controller.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "l10n/shared_localizations_of.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace nelvo {

namespace {

constexpr int kLeftColumnWidth = 300;

// Returns a string of its own; the view that shortcutsManagerEntries() takes of it is valid only
// during that call.
std::string languageOf(const AppLocalizations& texts) {
    return texts.localeName.toStdString();
}

}  // namespace

// The widgets are built first and the state listener is added last. `texts_` is initialised from
// `*catalogue_`, so `catalogue_` has to stay declared before it in the class. The container is
// kept as a plain pointer and has to outlive the dialog.
ShortcutsModal::ShortcutsModal(ProviderContainer* container, QWidget* parent)
    : QDialog(parent), container_(container), catalogue_(sharedLocalizationsOf(parent)), texts_(*catalogue_) {
    setObjectName(QStringLiteral("shortcutsModal"));
    setWindowTitle(texts_.shortcutsTitle());
    setFixedSize(kWidth, kHeight);
    // A dialog is a window of its own: it takes its direction from the language it speaks.
    setLayoutDirection(texts_.localeName == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 18);
    outer->setSpacing(14);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(24);
    outer->addLayout(columns, 1);

    // Left: what the manager is, the categories and the two display switches.
    auto* left = new QVBoxLayout;
    left->setSpacing(10);
    auto* leftHost = new QWidget(this);
    leftHost->setFixedWidth(kLeftColumnWidth);
    leftHost->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    QLabel* title = NelvoText::label(texts_.shortcutsTitle(), NelvoTextStyle::headlineSmall, leftHost);
    title->setObjectName(QStringLiteral("shortcutsModalTitle"));
    left->addWidget(title);
    QLabel* subtitle = NelvoText::label(
        texts_.shortcutsShortcutsmodalCustomizeShortcutsPrintACheatSheetAndResolveConflicts(),
        NelvoTextStyle::bodySmall, leftHost);
    subtitle->setWordWrap(true);
    NelvoText::setTone(subtitle, NelvoTextTone::secondary);
    left->addWidget(subtitle);
    categories_ = new QListWidget(leftHost);
    categories_->setObjectName(QStringLiteral("shortcutsCategories"));
    categories_->setFrameShape(QFrame::NoFrame);
    categories_->setStyleSheet(
        QStringLiteral("QListWidget { background: transparent; outline: none; }"
                       "QListWidget::item { padding: 8px 10px; border-radius: 10px; color: %1; }"
                       "QListWidget::item:selected { background: %2; color: %3; font-weight: 600; }")
            .arg(cssColor(tokens.textPrimary), cssColor(tokens.brandSoft), cssColor(tokens.brand)));
    for (const ShortcutCategory category : kShortcutCategories) {
        categories_->addItem(shortcutCategoryLabel(category, texts_));
    }
    // Selected before the signal is connected: the handler would otherwise run rebuildEntries()
    // while `search_` and `listLayout_` do not exist yet.
    categories_->setCurrentRow(0);
    connect(categories_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The list reports row -1 when it has no current item; the last category then stays in
        // use.
        if (row >= 0 && row < static_cast<int>(kShortcutCategories.size())) {
            category_ = kShortcutCategories[static_cast<std::size_t>(row)];
            rebuildEntries();
        }
    });
    left->addWidget(categories_, 1);
    auto prefs = container_->notifier(shortcutsPreferencesControllerProvider);
    barSwitch_ = new QCheckBox(texts_.shortcutsShowBar(), leftHost);
    barSwitch_->setObjectName(QStringLiteral("shortcutsShowBarSwitch"));
    // Fires for changes made by the user; render() blocks the signal when it sets the box from the
    // state, so a stored value is not written back.
    connect(barSwitch_, &QCheckBox::toggled, this, [this, prefs](bool on) {
        startGuarded(this, prefs->setShowShortcutsBar(on), {}, {}, "shortcuts.show_bar");
    });
    left->addWidget(barSwitch_);
    hintsSwitch_ = new QCheckBox(texts_.shortcutsShowHints(), leftHost);
    hintsSwitch_->setObjectName(QStringLiteral("shortcutsShowHintsSwitch"));
    connect(hintsSwitch_, &QCheckBox::toggled, this, [this, prefs](bool on) {
        startGuarded(this, prefs->setShowShortcutHints(on), {}, {}, "shortcuts.show_hints");
    });
    left->addWidget(hintsSwitch_);
    columns->addWidget(leftHost);

    // Right: search, the file and print actions, and the list.
    auto* right = new QVBoxLayout;
    right->setSpacing(12);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("shortcutsSearch"));
    search_->setPlaceholderText(texts_.shortcutsShortcutsmodalSearchActionDescriptionOrKey());
    search_->setClearButtonEnabled(true);
    // Each edit of the text, including the clear button, filters the list again from the whole
    // category.
    connect(search_, &QLineEdit::textChanged, this, [this] { rebuildEntries(); });
    top->addWidget(search_, 1);
    export_ = new NelvoButton(texts_.shortcutsShortcutsmodalExport(), NelvoButtonVariant::secondary,
                              NelvoButtonSize::sm, this);
    export_->setObjectName(QStringLiteral("shortcutsExport"));
    export_->setOnPressed([this] { exportToClipboard(); });
    import_ = new NelvoButton(texts_.shortcutsShortcutsmodalImport(), NelvoButtonVariant::secondary,
                              NelvoButtonSize::sm, this);
    import_->setObjectName(QStringLiteral("shortcutsImport"));
    // The new dialog is a child of this one, so it cannot outlast it, and it takes its language
    // from here.
    import_->setOnPressed([this] { showInWindow(this, new ShortcutsImportDialog(container_, this)); });
    print_ = new NelvoButton(texts_.commonPrint(), NelvoButtonVariant::secondary, NelvoButtonSize::sm, this);
    print_->setObjectName(QStringLiteral("shortcutsPrint"));
    print_->setOnPressed([this] { printCheatSheet(); });
    resetAll_ = new NelvoButton(texts_.shortcutsShortcutsmodalResetAll(), NelvoButtonVariant::ghost,
                                NelvoButtonSize::sm, this);
    resetAll_->setObjectName(QStringLiteral("shortcutsResetAll"));
    resetAll_->setOnPressed(
        [this, prefs] { startGuarded(this, prefs->resetAll(), {}, {}, "shortcuts.reset_all"); });
    // Fixed sizes keep the buttons at their natural width, so the search field takes the remaining
    // space of the row.
    for (NelvoButton* button : {export_, import_, print_, resetAll_}) {
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        top->addWidget(button);
    }
    right->addLayout(top);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("shortcutsList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    list_ = new QWidget(scroll);
    listLayout_ = new QVBoxLayout(list_);
    listLayout_->setContentsMargins(0, 0, 8, 0);
    listLayout_->setSpacing(10);
    // Stays the last item of the layout: rows are inserted before it, and it takes the spare
    // height so that a short list sits at the top instead of being spread out.
    listLayout_->addStretch(1);
    scroll->setWidget(list_);
    right->addWidget(scroll, 1);
    columns->addLayout(right, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* close = new NelvoButton(texts_.commonClose(), NelvoButtonVariant::ghost, NelvoButtonSize::sm, this);
    close->setObjectName(QStringLiteral("shortcutsClose"));
    close->setOnPressed([this] { accept(); });
    bottom->addWidget(close);
    outer->addLayout(bottom);

    // Registered after everything else because render() uses both switches, the search field and
    // the list layout. An update before those exist would reach unset pointers.
    container_->listen(
        shortcutsRuntimeControllerProvider, this,
        [this](const ShortcutsRuntimeState& state) { render(state); }, true);
}

// Goes through the category list, so the highlighted row and `category_` change together: the
// third category becomes row 2, and the row signal stores it and rebuilds the entries. Choosing
// the row that is already current emits no signal and rebuilds nothing.
void ShortcutsModal::selectCategory(ShortcutCategory category) {
    const auto it = std::find(kShortcutCategories.begin(), kShortcutCategories.end(), category);
    categories_->setCurrentRow(static_cast<int>(it - kShortcutCategories.begin()));
}

// The layout is the only record of the rows, in display order. The trailing stretch has no widget,
// so the cast yields null and it is left out. Rows taken out of the layout but not yet deleted are
// not returned either.
std::vector<QFrame*> ShortcutsModal::entries() const {
    std::vector<QFrame*> out;
    for (int i = 0; i < listLayout_->count(); ++i) {
        if (auto* frame = qobject_cast<QFrame*>(listLayout_->itemAt(i)->widget())) {
            out.push_back(frame);
        }
    }
    return out;
}

// `shown_` separates a window not opened yet, which may be filled in advance, from one that has
// been closed or hidden. Qt already counts the widget as visible during its show event, so the
// render() call here passes the check that set `stale_`. The state is read at this point, so
// several missed updates cost one render with the latest values.
void ShortcutsModal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    shown_ = true;
    if (stale_) {
        stale_ = false;
        render(container_->read(shortcutsRuntimeControllerProvider));
    }
}

void ShortcutsModal::render(const ShortcutsRuntimeState& state) {
    // Hidden with its window, as the window goes: the window's pages drop their shortcuts one by
    // one, and no row may be made in a window that is being torn down.
    if (shown_ && !isVisible()) {
        stale_ = true;
        return;
    }
    {
        // Without the blockers setChecked() would emit toggled, and the handlers would save the
        // value that has just been received. The scope ends before the list is rebuilt, so the
        // switches answer the user again.
        const QSignalBlocker barBlock(barSwitch_);
        const QSignalBlocker hintsBlock(hintsSwitch_);
        barSwitch_->setChecked(state.preferences.showShortcutsBar);
        hintsSwitch_->setChecked(state.preferences.showShortcutHints);
    }
    rebuildEntries();
}

// Replaces the rows as a whole instead of comparing old and new ones, so a row widget must not be
// kept across calls.
void ShortcutsModal::rebuildEntries() {
    // entries() returns a separate vector, so removing frames from the layout does not disturb the
    // loop. Deletion is left to the event loop because a rebuild can follow from a button inside
    // one of these rows, whose handler may still be running.
    for (QFrame* frame : entries()) {
        listLayout_->removeWidget(frame);
        frame->deleteLater();
    }
    const ShortcutsRuntimeState& state = container_->read(shortcutsRuntimeControllerProvider);
    int at = 0;
    for (const ShortcutsManagerEntry& entry :
         shortcutsManagerEntries(category_, search_->text(), state, languageOf(texts_))) {
        // Counting from 0 keeps catalogue order and stays ahead of the stretch: three rows take
        // positions 0, 1 and 2, and the stretch moves to 3.
        listLayout_->insertWidget(at++, makeEntry(entry));
    }
}

// Builds one row as a child of `list_`; the caller puts it into the layout. Nothing in the row
// refers to `entry` afterwards, as the entry vector is gone once the rebuild ends.
QFrame* ShortcutsModal::makeEntry(const ShortcutsManagerEntry& entry) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* frame = new QFrame(list_);
    frame->setObjectName(QStringLiteral("shortcutEntry"));
    // The rows share one object name, so this property is what tells them apart.
    frame->setProperty("actionId", QString::fromStdString(entry.actionId));
    // The selector names the frame because a style sheet also reaches child widgets, and labels
    // are frames too; a bare QFrame rule would put a border around each text. A conflict gives a
    // 2px border in the danger colour, otherwise it is 1px in the normal one.
    frame->setStyleSheet(QStringLiteral("QFrame#shortcutEntry { background: %1; border: %2px solid %3; "
                                        "border-radius: 14px; }")
                             .arg(cssColor(tokens.surface))
                             .arg(entry.conflict ? 2 : 1)
                             .arg(cssColor(entry.conflict ? tokens.danger : tokens.border)));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(16, 12, 12, 12);
    row->setSpacing(14);
    auto* text = new QVBoxLayout;
    text->setSpacing(6);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(6);
    QLabel* title = NelvoText::label(entry.title, NelvoTextStyle::titleSmall, frame);
    title->setObjectName(QStringLiteral("shortcutEntryTitle"));
    heading->addWidget(title);
    // Appends to `heading`, so the order of the calls below is the order on screen. It captures by
    // reference and must not be kept beyond this function.
    auto chip = [&](const QString& label, InsightChipVariant variant, const char* name) {
        auto* c = new InsightChip(label, variant, {}, frame);
        c->setObjectName(QString::fromLatin1(name));
        heading->addWidget(c);
    };
    // Each row starts with one of these two chips; the three that follow are independent and can
    // appear together.
    if (entry.customizable) {
        chip(texts_.productCustomizable(), InsightChipVariant::subtle, "chipCustomizable");
    } else {
        chip(texts_.systemTheme(), InsightChipVariant::subtle, "chipSystem");
    }
    if (entry.custom) {
        chip(texts_.shortcutsShortcutsmodalCustom(), InsightChipVariant::gradient, "chipCustom");
    }
    if (entry.inactiveHere) {
        chip(texts_.shortcutsShortcutsmodalInactiveHere(), InsightChipVariant::warning, "chipInactive");
    }
    if (entry.conflict) {
        chip(texts_.shortcutsShortcutsmodalConflict(), InsightChipVariant::error, "chipConflict");
    }
    heading->addStretch(1);
    text->addLayout(heading);
    QLabel* description = NelvoText::label(entry.description, NelvoTextStyle::bodySmall, frame);
    description->setWordWrap(true);
    NelvoText::setTone(description, NelvoTextTone::secondary);
    text->addWidget(description);
    row->addLayout(text, 1);
    row->addWidget(new ShortcutBadge(entry.bindings, 2, texts_.shortcutsShortcutbadgeOr(), frame));

    auto* edit = new NelvoButton(QString(), NelvoButtonVariant::ghost, NelvoButtonSize::sm, frame);
    edit->setObjectName(QStringLiteral("editShortcut"));
    edit->setIcon(nelvoIcon(NelvoIconName::key));
    edit->setToolTip(texts_.shortcutsShortcutsmodalEditShortcut());
    edit->setAccessibleName(texts_.shortcutsShortcutsmodalEditShortcut());
    // The button is created in each row so that the badges line up, but it gets a handler only
    // where the action may be rebound.
    if (entry.customizable) {
        // Copied for the handler, which runs long after `entry` is gone. The definition is looked
        // up when the button is pressed.
        const std::string id = entry.actionId;
        edit->setOnPressed([this, id] {
            ShortcutRecorderDialog::open(container_, ShortcutCatalog::definitionFor(id), this);
        });
    }
    auto* reset = new NelvoButton(QString(), NelvoButtonVariant::ghost, NelvoButtonSize::sm, frame);
    reset->setObjectName(QStringLiteral("resetShortcut"));
    reset->setIcon(nelvoIcon(NelvoIconName::refresh));
    reset->setToolTip(texts_.shortcutsShortcutsmodalResetToDefault());
    reset->setAccessibleName(texts_.shortcutsShortcutsmodalResetToDefault());
    // Only an action with an override has something to reset. Once the override is removed, the
    // row is replaced by the next render, not altered here.
    if (entry.custom) {
        auto prefs = container_->notifier(shortcutsPreferencesControllerProvider);
        const std::string id = entry.actionId;
        reset->setOnPressed([this, prefs, id] {
            startGuarded(this, prefs->resetBinding(id), {}, {}, "shortcuts.reset_one");
        });
    }
    for (NelvoButton* button : {edit, reset}) {
        button->setFixedWidth(40);
        row->addWidget(button);
    }
    return frame;
}

// Replaces whatever text the clipboard holds. The JSON comes from the preferences controller, so
// the whole set is exported whatever category or search is showing.
void ShortcutsModal::exportToClipboard() {
    const QString json = container_->notifier(shortcutsPreferencesControllerProvider)->exportJson();
    QGuiApplication::clipboard()->setText(json);
    NotificationService::showSuccess(texts_.shortcutsShortcutsmodalCopied(),
                                     texts_.shortcutsShortcutsmodalShortcutsJsonCopiedToClipboard());
}

void ShortcutsModal::printCheatSheet() {
    auto service = container_->read(shortcutsCheatSheetServiceProvider);
    // A copy taken when the button is pressed, so later edits do not alter a sheet that is being
    // printed. The category and search on screen have no influence on it.
    const UserShortcutsPreferences prefs =
        container_->notifier(shortcutsPreferencesControllerProvider)->current();
    startGuarded(this, service->printCheatSheet(this, prefs, CheatSheetTexts::from(texts_)), {}, {},
                 "shortcuts.print_cheat_sheet");
}

// `parent` serves twice: the dialog takes its language from it and belongs to it, and
// showInWindow() uses it as the place to show the dialog. The returned pointer does not pass
// ownership, as Qt deletes the dialog with its parent at the latest.
ShortcutsModal* showShortcutsManagerDialog(ProviderContainer* container, QWidget* parent) {
    return showInWindow(parent, new ShortcutsModal(container, parent));
}

}  // namespace nelvo
