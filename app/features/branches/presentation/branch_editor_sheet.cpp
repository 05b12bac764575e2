/*
 * Shows a sheet that creates a branch or edits an existing one, and lets a caller await whether it
 * was saved. runBranchEditor() opens the sheet and suspends until it finishes; meanwhile the save
 * button starts save(), which checks the name, hands both texts to the controller and accepts the
 * dialog on success. A failed save leaves the sheet open with the input intact. The code field is
 * cleaned while the user types, so the controller receives it already in its final form.
 */
#include "features/branches/presentation/branch_editor_sheet.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/branches/domain/branch_figures.h"
#include "features/branches/presentation/controllers/branch_controllers.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {

// A given branch means editing and an empty optional means creating, which picks the title, the
// button and the initial texts. controller_ is built from branch_ after the argument has been
// moved into it, so branch_ must be declared before controller_.
BranchEditorSheet::BranchEditorSheet(ProviderContainer* container, std::optional<BranchOption> branch,
                                     std::string storeId, QWidget* parent)
    : NelvoSheet(QString(), Look::plainWithHandle({11, 8, 11, 11}, 10), parent),
      branch_(std::move(branch)),
      controller_(new BranchEditorController(branchPorts(container), branch_, std::move(storeId), this)) {
    setObjectName(QStringLiteral("branchEditorSheet"));
    // Texts are looked up through the parent when there is one, otherwise through the sheet
    // itself.
    const AppLocalizations& t = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    setMinimumWidth(420);
    QVBoxLayout* column = this->column();

    auto* header = new QHBoxLayout;
    auto* tile = new QLabel(this);
    tile->setFixedSize(36, 36);
    tile->setAlignment(Qt::AlignCenter);
    const QColor brand = QColor::fromRgba(tokens.brand);
    tile->setPixmap(tintedIcon(nelvoIcon(NelvoIconName::box), brand, QSize(18, 18)).pixmap(18, 18));
    tile->setStyleSheet(QStringLiteral("background:rgba(%1,%2,%3,0.12);border-radius:10px;")
                            .arg(brand.red())
                            .arg(brand.green())
                            .arg(brand.blue()));
    header->addWidget(tile);
    auto* title = NelvoText::label(branch_ ? t.branchesEditBranch() : t.branchesNewBranch(),
                                   NelvoTextStyle::titleMedium, this);
    title->setObjectName(QStringLiteral("branchEditorTitle"));
    header->addWidget(title, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("branchEditorClose"));
    close->setIcon(
        tintedIcon(nelvoIcon(NelvoIconName::close), QColor::fromRgba(tokens.textSecondary), QSize(18, 18)));
    close->setAutoRaise(true);
    // Closing this way rejects the dialog, so runBranchEditor() yields false.
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    column->addLayout(header);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);

    column->addWidget(NelvoText::label(t.branchesBranchName(), NelvoTextStyle::labelLarge, this));
    name_ = new QLineEdit(branch_ ? QString::fromStdString(branch_->name) : QString(), this);
    name_->setObjectName(QStringLiteral("branchNameField"));
    name_->setPlaceholderText(t.branchesEGDowntownWestsideWarehouse());
    name_->setAccessibleName(t.branchesBranchName());
    name_->setMinimumHeight(36);
    column->addWidget(name_);
    // Starts hidden and empty; whether it is shown is what tells nameError() that an error
    // applies.
    nameError_ = NelvoText::label(QString(), NelvoTextStyle::bodySmall, this);
    nameError_->setObjectName(QStringLiteral("branchNameError"));
    NelvoText::setTone(nameError_, NelvoTextTone::danger);
    nameError_->hide();
    column->addWidget(nameError_);

    column->addWidget(NelvoText::label(t.branchesBranchCodeOptional(), NelvoTextStyle::labelLarge, this));
    code_ =
        new QLineEdit(branch_ && branch_->code ? QString::fromStdString(*branch_->code) : QString(), this);
    code_->setObjectName(QStringLiteral("branchCodeField"));
    code_->setPlaceholderText(t.branchesEGDt01WsWhse());
    code_->setAccessibleName(t.branchesBranchCodeOptional());
    // Only a hint for on-screen keyboards; codeEdited() does the actual upper-casing.
    code_->setInputMethodHints(Qt::ImhUppercaseOnly);
    code_->setMinimumHeight(36);
    // textEdited fires for the user's edits only, so the setText() inside codeEdited() does not
    // call it again.
    connect(code_, &QLineEdit::textEdited, this, &BranchEditorSheet::codeEdited);
    column->addWidget(code_);
    auto* support = NelvoText::label(t.branchesShortIdentifierShownInReportsAndReceipts(),
                                     NelvoTextStyle::bodySmall, this);
    NelvoText::setTone(support, NelvoTextTone::muted);
    column->addWidget(support);
    // Enter in the name field moves on to the code.
    connect(name_, &QLineEdit::returnPressed, code_, [this] { code_->setFocus(); });

    // The design system's button keeps its icon beside its label in either direction and shows its
    // spinner in place of the icon while the save runs.
    save_ = NelvoButton::primary(
        branch_ ? t.branchesSaveChanges() : t.branchesCreateBranch(),
        nelvoIcon(branch_ ? NelvoIconName::check : NelvoIconName::add),
        [this] { startGuarded(this, save(), {}, {}, "branch_editor.save"); }, false, this);
    save_->setObjectName(QStringLiteral("branchSaveButton"));
    save_->setButtonSize(NelvoButtonSize::lg);
    column->addWidget(save_);
    // Deferred to the next turn of the event loop, as the sheet is not shown yet while it is being
    // constructed. With name_ as the context object, the call is dropped if the field is destroyed
    // first.
    QTimer::singleShot(0, name_, [this] { name_->setFocus(Qt::OtherFocusReason); });
}

// The label keeps its old text when hidden, so visibility decides. isVisibleTo() asks about the
// label relative to the sheet and therefore also works while the sheet itself is not on screen.
QString BranchEditorSheet::nameError() const {
    return nameError_->isVisibleTo(this) ? nameError_->text() : QString();
}

// Rewrites the field only if cleaning changed something, so ordinary typing of valid capitals
// leaves cursor and undo history alone.
void BranchEditorSheet::codeEdited(const QString& text) {
    const QString cleaned = cleanBranchCode(text);
    if (cleaned != text) {
        // Moves the cursor back by the number of characters dropped before it. For "dt 01" with
        // the cursor at 3, "dt " shrinks to "DT", so the cursor goes to 2 in "DT01". It is worked
        // out before setText(), which moves the cursor to the end.
        const int cursor =
            code_->cursorPosition() - int(text.left(code_->cursorPosition()).size() -
                                          cleanBranchCode(text.left(code_->cursorPosition())).size());
        code_->setText(cleaned);
        code_->setCursorPosition(std::max(0, cursor));
    }
}

bool BranchEditorSheet::isSaving() const {
    return controller_->saving();
}

QCoro::Task<void> BranchEditorSheet::save() {
    // The sheet can be deleted while the coroutine waits, and this pointer then becomes null.
    QPointer<BranchEditorSheet> self(this);
    // A second press during a running save does nothing.
    if (controller_->saving()) {
        co_return;
    }
    const bool blank = name_->text().trimmed().isEmpty();
    // Set both ways, so an error from an earlier attempt disappears once a name is entered.
    nameError_->setVisible(blank);
    if (blank) {
        nameError_->setText(localizationsOf(this).branchesBranchNameIsRequired());
        co_return;
    }
    // Switched on only after the name check, so a blank name does not leave the spinner running.
    save_->setLoading(true);
    QCoro::Task<BranchEditorController::SaveResult> saving = controller_->save(name_->text(), code_->text());
    const BranchEditorController::SaveResult result = co_await std::move(saving);
    // If the sheet was deleted or closed during the save, the outcome is dropped without a toast.
    // self is tested first because isVisible() needs a living object.
    if (!self || !isVisible()) {
        co_return;
    }
    if (result.outcome == BranchEditorController::Outcome::saved) {
        accept();
        co_return;
    }
    // Reached only when the save did not succeed, so the button can be pressed again. A result
    // without an error restores it silently.
    save_->setLoading(false);
    if (result.error) {
        NelvoToast::error(this, NelvoErrorText::of(this, result.error));
    }
}

// Store id and branch are taken by value, so the coroutine owns them however long the caller's
// copies live. The result is true only if the dialog was accepted, which save() does after the
// controller reports success.
QCoro::Task<bool> runBranchEditor(QWidget* page, ProviderContainer* container, std::string storeId,
                                  std::optional<BranchOption> branch) {
    QPointer<BranchEditorSheet> sheet =
        new BranchEditorSheet(container, std::move(branch), std::move(storeId), page);
    QCoro::Task<int> shown = showInWindowUntilFinished(page, sheet.data());
    const int result = co_await std::move(shown);
    co_return result == QDialog::Accepted;
}

}  // namespace nelvo
