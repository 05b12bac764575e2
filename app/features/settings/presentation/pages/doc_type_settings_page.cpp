/*
 * Builds the document types page from a branding card and one tile for each document kind, and
 * keeps them in step with the stored settings and the signed-in store. Edits leave through
 * callbacks to the page's controller; the results return through its listeners, which end in
 * showSettings and repaint the tiles and the card. The page keeps the last settings and store, so
 * a change of one can be shown with the other. Tiles are matched to document kinds by position, so
 * both lists must keep the same order. Tasks that outlast a wait check that the page still exists
 * before they touch it.
 */
#include "features/settings/presentation/pages/doc_type_settings_page.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/snack_bar.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/printing/printing.h"
#include "features/sale/sale.h"
#include "features/settings/presentation/pages/store_document_customization_card.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/domain/document_kind_options.h"
#include "shell/shell_icons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// Cuts the locale name at the first underscore: "pt_BR" gives "pt", while "en" has none and is
// returned whole. The result picks the language of the document kind labels and descriptions.
std::string languageOf(const AppLocalizations& texts) {
    const qsizetype underscore = texts.localeName.indexOf(u'_');
    return (underscore < 0 ? texts.localeName : texts.localeName.left(underscore)).toStdString();
}

// Shows the question inside the page's window and waits for the answer. The result is true only
// for QDialog::Accepted, so closing the dialog in another way counts as a refusal.
QCoro::Task<bool> askReset(QWidget* page) {
    const AppLocalizations& t = localizationsOf(page);
    // The dialog is a child of the page and is destroyed with it, so the code after the wait uses
    // the integer result and does not touch the dialog again.
    QPointer<QDialog> dialog = new QDialog(page);
    dialog->setObjectName(QStringLiteral("docTypeResetDialog"));
    auto* column = new QVBoxLayout(dialog);
    column->setSpacing(12);
    auto* title =
        NelvoText::label(t.settingsDoctypesettingsResetToDefaults(), NelvoTextStyle::titleMedium, dialog);
    keepStartAligned(title);
    column->addWidget(title);
    auto* line =
        NelvoText::label(t.settingsDoctypesettingsAllDocumentPrefixesAndStoreCustomizationValuesWillBe(),
                         NelvoTextStyle::bodyMedium, dialog);
    line->setWordWrap(true);
    keepStartAligned(line);
    column->addWidget(line);
    auto* buttons = new QDialogButtonBox(dialog);
    // The roles decide the outcome: a RejectRole button makes the box emit rejected and an
    // AcceptRole button makes it emit accepted. The two connections below turn these signals into
    // the dialog's result.
    QPushButton* cancel = buttons->addButton(t.commonCancel(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("docTypeResetCancel"));
    cancel->setFlat(true);
    QPushButton* confirm = buttons->addButton(t.commonReset(), QDialogButtonBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("docTypeResetConfirm"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.data(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.data(), &QDialog::reject);
    column->addWidget(buttons);
    dialog->setMinimumWidth(380);
    QCoro::Task<int> shown = showInWindowUntilFinished(page, dialog.data());
    const int result = co_await std::move(shown);
    co_return result == QDialog::Accepted;
}

}  // namespace

// ---- DocTypeTile

DocTypeTile::DocTypeTile(const DocumentKindOption& option, const QString& label, const QString& description,
                         std::function<QCoro::Task<void>(std::string)> onSave, QWidget* parent)
    : QFrame(parent), label_(label), save_(std::move(onSave)) {
    // The length is passed with the pointer, so the conversion does not rely on a terminating
    // null.
    const QString key = QString::fromUtf8(option.key.data(), static_cast<qsizetype>(option.key.size()));
    setObjectName(QStringLiteral("docTypeTile_") + key);
    // The selector repeats the object name set above, so the border applies to this frame and is
    // not inherited by the labels and the field inside it. The key must therefore stay valid as
    // part of a style sheet id.
    setStyleSheet(
        QStringLiteral("#docTypeTile_%1{border:1px solid palette(mid);border-radius:14px;}").arg(key));
    const AppLocalizations& texts = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);

    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    auto* icon = new QLabel(this);
    const QIcon drawing =
        shellIcon(QString::fromUtf8(option.icon.data(), static_cast<qsizetype>(option.icon.size())));
    icon->setPixmap(
        tintedIcon(drawing, QColor::fromRgba(NelvoTheme::current().colorScheme.primary), QSize(24, 24))
            .pixmap(24, 24));
    head->addWidget(icon, 0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    auto* title = NelvoText::label(label, NelvoTextStyle::titleSmall, this);
    title->setObjectName(QStringLiteral("docTypeLabel"));
    // The font is changed on a copy and set again, which keeps the family and size that the text
    // style chose and changes just the weight.
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    keepStartAligned(title);
    words->addWidget(title);
    auto* about = NelvoText::label(description, NelvoTextStyle::bodySmall, this);
    about->setObjectName(QStringLiteral("docTypeDescription"));
    NelvoText::setTone(about, NelvoTextTone::secondary);
    about->setWordWrap(true);
    keepStartAligned(about);
    words->addWidget(about);
    head->addLayout(words, 1);
    column->addLayout(head);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* fieldColumn = new QVBoxLayout;
    fieldColumn->setSpacing(4);
    auto* fieldLabel =
        NelvoText::label(texts.settingsDoctypesettingsDocumentPrefix(), NelvoTextStyle::labelMedium, this);
    keepStartAligned(fieldLabel);
    fieldColumn->addWidget(fieldLabel);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("docTypePrefixField"));
    field_->setMinimumHeight(36);
    // This is a hint for input methods such as an on-screen keyboard. It does not convert what a
    // hardware keyboard types, and save() passes the text on as it stands.
    field_->setInputMethodHints(Qt::ImhUppercaseOnly);
    fieldColumn->addWidget(field_);
    row->addLayout(fieldColumn, 1);
    saveButton_ = new NelvoButton(texts.commonSave(), NelvoButtonVariant::primary, NelvoButtonSize::md, this);
    saveButton_->setObjectName(QStringLiteral("docTypePrefixSave"));
    saveButton_->setIcon(shellIcon(QStringLiteral("check")));
    saveButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(saveButton_, 0, Qt::AlignBottom);
    column->addLayout(row);
    // Enter bypasses the button, so the button's loading state does not hold it back. The check of
    // saving_ in save() is what stops a second save from here.
    connect(field_, &QLineEdit::returnPressed, this, [this] { save(); });
    // Gives the button its press handler for the first time; without this call it would do nothing
    // until a save had run.
    refresh();
}

void DocTypeTile::showPrefix(const QString& prefix) {
    // Compares with the last prefix shown, not with the field. With "INV" shown and "BILL" typed,
    // another "INV" leaves the typing alone, but a stored change to "FAC" replaces it. The flag
    // makes the first call count as a change even when the prefix is empty and equals the initial
    // prefix_.
    const bool changed = !hasPrefix_ || prefix != prefix_;
    hasPrefix_ = true;
    prefix_ = prefix;
    field_->setPlaceholderText(prefix);
    // Setting equal text again would still move the cursor to the end and clear the undo history,
    // so the field is left untouched when it already matches.
    if (changed && field_->text() != prefix) {
        field_->setText(prefix);
    }
}

// Brings the button in line with saving_, so it must run after each change of that flag. During a
// save the handler is an empty function, which leaves a press with nothing to call.
void DocTypeTile::refresh() {
    saveButton_->setLoading(saving_);
    saveButton_->setOnPressed(saving_ ? std::function<void()>() : [this] { save(); });
}

void DocTypeTile::save() {
    if (saving_ || !save_) {
        return;
    }
    // Set before the task is created, because a QCoro task starts running at once and may change
    // the settings before startGuarded gets it.
    saving_ = true;
    refresh();
    // Kept apart from the field, since a settings change during the save can reach showPrefix and
    // overwrite the text. The failure handler needs what was typed at the moment of the save.
    const QString typed = field_->text();
    startGuarded(
        this, save_(typed.toStdString()),
        [this] {
            // The flag is cleared before refresh() in both outcomes, otherwise the button would
            // stay in its loading state without a handler.
            saving_ = false;
            refresh();
            // A blank field stores the default, which may be the prefix already shown: the field
            // still shows what is stored now.
            field_->setText(prefix_);
            SnackBar::show(this, localizationsOf(this).settingsDoctypesettingsValuePrefixUpdated(label_));
        },
        [this, typed](std::exception_ptr error) {
            // The controller holds the new prefix although it was not stored; the field goes back to
            // what was typed, so Save can be pressed again.
            saving_ = false;
            refresh();
            field_->setText(typed);
            SnackBar::showError(
                this, localizationsOf(this).settingsFailedToSaveValue(NelvoErrorText::of(this, error)));
        },
        "DocTypeTile.save");
}

// ---- DocTypeSettingsPage

DocTypeSettingsPage::DocTypeSettingsPage(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), controller_(container) {
    setObjectName(QStringLiteral("docTypeSettingsPage"));
    const AppLocalizations& texts = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    const std::string language = languageOf(texts);
    // Points to a member of the page, so the callbacks that capture it are meant for widgets
    // inside the page. The card and the tiles are its descendants and go with it.
    const DocTypeSettingsPageController* c = &controller_;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    auto* bar = new QHBoxLayout;
    auto* heading = NelvoText::label(texts.settingsDoctypesettingsDocumentTypeSettings(),
                                     NelvoTextStyle::titleLarge, body);
    heading->setObjectName(QStringLiteral("settingsPageTitle"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    keepStartAligned(heading);
    bar->addWidget(heading, 1);
    reset_ = new NelvoButton(texts.commonReset(), NelvoButtonVariant::ghost, NelvoButtonSize::sm, body);
    reset_->setObjectName(QStringLiteral("docTypeResetButton"));
    reset_->setIcon(shellIcon(QStringLiteral("history")));
    reset_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    reset_->setOnPressed(
        [this] { startGuarded(this, confirmAndReset(), {}, {}, "DocTypeSettingsPage.reset"); });
    bar->addWidget(reset_);
    column->addLayout(bar);

    column->addWidget(settingsIntroBanner(
        texts.settingsDoctypesettingsCustomizeDocumentReferencePrefixesAndTheBrandingFooterTreatment(),
        shellIcon(QStringLiteral("description")), body));

    StoreDocumentCustomizationOperations operations;
    // The store id is read from the page when the callback runs, not captured here. After a change
    // of the signed-in store the same card therefore saves to the new store without being rebuilt.
    operations.save = [this, c](StoreDocumentCustomization customization) {
        return c->saveCustomization(storeId_, std::move(customization));
    };
    operations.clear = [this, c] { return c->clearCustomization(storeId_); };
    operations.upload = [this, c](QByteArray bytes, QString fileName) {
        // Without a store the id becomes an empty string. showSettings tells the card whether
        // there is a store to upload for, and treats an empty id as none.
        return c->uploadLogo(std::move(bytes), std::move(fileName), storeId_.value_or(std::string()));
    };
    operations.pickImage = [c](QWidget* parent) {
        return c->pickLogo(parent, localizationsOf(parent).settingsDoctypesettingsStoreLogo());
    };
    card_ = new StoreDocumentCustomizationCard(std::move(operations), c->serviceBaseUrl(), body);
    column->addWidget(card_);

    // Appends the tiles in the order of documentKindOptions(). tile() and showSettings pair the
    // two lists by index, so a tile inserted elsewhere would show the prefix of another kind.
    for (const DocumentKindOption& option : documentKindOptions()) {
        // An owned copy of the key, captured by value below, so the save callback does not depend
        // on the loop's variables.
        const std::string kind(option.key);
        auto* tile = new DocTypeTile(
            option, option.label(language, texts), option.description(language),
            [c, kind](std::string typed) { return c->savePrefix(kind, std::move(typed)); }, body);
        tiles_.push_back(tile);
        column->addWidget(tile);
    }
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll);

    // Comes after the card and the tiles exist, because the callbacks write to them straight away
    // when they run.
    controller_.watch(
        this, [this] { showSession(); }, [this](const DocTypeSettings& settings) { showSettings(settings); });
    // Must precede showSession(), which paints from settings_; in the other order the page would
    // first show default-constructed settings.
    settings_ = controller_.settings();
    showSession();
}

// Returns null for a kind that is not among the options. The second bound keeps the index inside
// tiles_ should it be the shorter list.
DocTypeTile* DocTypeSettingsPage::tile(std::string_view kind) const {
    const auto& options = documentKindOptions();
    for (std::size_t i = 0; i < options.size() && i < tiles_.size(); ++i) {
        if (options[i].key == kind) {
            return tiles_[i];
        }
    }
    return nullptr;
}

// A new store changes which branding applies although the settings are the same, so the kept
// settings are shown again for the new id and label.
void DocTypeSettingsPage::showSession() {
    DocTypeSettingsStore store = controller_.store();
    storeId_ = std::move(store.id);
    storeLabel_ = std::move(store.label);
    showSettings(settings_);
}

void DocTypeSettingsPage::showSettings(const DocTypeSettings& settings) {
    // Kept for showSession(), which passes this same member back in; the assignment then has one
    // object on both sides.
    settings_ = settings;
    const auto& options = documentKindOptions();
    for (std::size_t i = 0; i < options.size() && i < tiles_.size(); ++i) {
        tiles_[i]->showPrefix(QString::fromStdString(settings.prefixFor(options[i].key)));
    }
    // No upload without a store: the service has no logo path for an empty store id.
    const bool hasStore = storeId_ && !storeId_->empty();
    card_->showStore(storeLabel_, settings.customizationForStore(storeId_), hasStore);
}

QCoro::Task<void> DocTypeSettingsPage::confirmAndReset() {
    // The coroutine can resume after the page was destroyed, for example when the user leaves it
    // with the question still open. The tracked pointer turns null then, while `this` would
    // dangle.
    QPointer<DocTypeSettingsPage> self(this);
    auto asking = askReset(this);
    const bool confirmed = co_await std::move(asking);
    // The page is checked before controller_ is used, since the controller is a member and is
    // destroyed with it.
    if (!confirmed || !self) {
        co_return;
    }
    auto resetting = controller_.resetToDefaults();
    // An exception inside the task surfaces at the co_await, so it is enough that the wait stands
    // in the try block. Success needs no step here: the reset values arrive through the settings
    // listener.
    try {
        co_await std::move(resetting);
    } catch (...) {
        // Checked again because the reset was a second wait. If the page has gone, the error is
        // dropped, as there is no widget left to show it on.
        if (self) {
            SnackBar::showError(this, localizationsOf(this).settingsFailedToSaveValue(
                                          NelvoErrorText::of(this, std::current_exception())));
        }
    }
}

namespace {

// Ties the page name to its factory. The page takes the container by reference, so without one the
// factory returns an empty widget instead.
const PageRegistration kDocTypeSettingsPage{"DocTypeSettingsPage",
                                            [](const PageContext& context) -> QWidget* {
                                                if (!context.container) {
                                                    return new QWidget;
                                                }
                                                return new DocTypeSettingsPage(*context.container);
                                            }};

}  // namespace

}  // namespace nelvo
