#include "features/settings/presentation/widgets/fiscal_dialogs.h"

#include "core/errors/nelvo_error_text.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "features/settings/domain/fiscal_card_lines.h"
#include "features/settings/presentation/controllers/fiscal_activation_controller.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

namespace nelvo {

namespace {

constexpr int kNoteLimit = 500;

QLabel* paragraph(const QString& text, QWidget* parent) {
    auto* label = NelvoText::label(text, NelvoTextStyle::bodyMedium, parent);
    label->setWordWrap(true);
    keepStartAligned(label);
    return label;
}

QCoro::Task<void> activate(QPointer<FiscalActivationDialog> dialog, QCoro::Task<void> activating,
                           std::function<void(std::exception_ptr)> finished) {
    std::exception_ptr failure;
    try {
        co_await std::move(activating);
    } catch (...) {
        failure = std::current_exception();
    }
    if (dialog) {
        finished(failure);
    }
}

}  // namespace

QString fiscalErrorText(const std::exception_ptr& error) {
    return NelvoErrorText::of(nullptr, error);
}

FiscalActivationDialog::FiscalActivationDialog(ProviderContainer& container, std::string storeId,
                                               bool addNewTill, QWidget* parent)
    : QDialog(parent), controller_(container, std::move(storeId)), addNewTill_(addNewTill) {
    setObjectName(QStringLiteral("fiscalActivationDialog"));
    setMinimumWidth(440);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    auto* title = NelvoText::label(
        addNewTill ? QStringLiteral("Add Another Till") : QStringLiteral("Activate EIS Terminal"),
        NelvoTextStyle::titleMedium, this);
    keepStartAligned(title);
    column->addWidget(title);
    column->addWidget(
        paragraph(QStringLiteral("Enter the Terminal Activation Code (TAC) issued by MRA after applying "
                                 "for a terminal on the MRA EIS Portal."),
                  this));
    column->addWidget(
        NelvoText::label(QStringLiteral("Terminal Activation Code"), NelvoTextStyle::labelLarge, this));
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("fiscalActivationCode"));
    code_->setPlaceholderText(QStringLiteral("xxxx-xxxx-xxxx-xxxx"));
    column->addWidget(code_);
    if (addNewTill) {
        column->addWidget(
            NelvoText::label(QStringLiteral("Till label (optional)"), NelvoTextStyle::labelLarge, this));
        label_ = new QLineEdit(this);
        label_->setObjectName(QStringLiteral("fiscalTillLabel"));
        label_->setPlaceholderText(QStringLiteral("e.g. Front counter"));
        column->addWidget(label_);
    }
    column->addWidget(NelvoText::label(QStringLiteral("Environment"), NelvoTextStyle::labelLarge, this));
    environment_ = new QComboBox(this);
    environment_->setObjectName(QStringLiteral("fiscalEnvironment"));
    environment_->addItem(QStringLiteral("Sandbox (testing)"), QStringLiteral("sandbox"));
    environment_->addItem(QStringLiteral("Production"), QStringLiteral("production"));
    column->addWidget(environment_);
    error_ = NelvoText::label(QString(), NelvoTextStyle::bodySmall, this);
    error_->setObjectName(QStringLiteral("fiscalActivationError"));
    NelvoText::setTone(error_, NelvoTextTone::danger);
    error_->setWordWrap(true);
    error_->hide();
    column->addWidget(error_);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setProperty("nelvoRole", QStringLiteral("text"));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(cancel_);
    activate_ =
        new NelvoButton(QStringLiteral("Activate"), NelvoButtonVariant::primary, NelvoButtonSize::sm, this);
    activate_->setObjectName(QStringLiteral("fiscalActivate"));
    activate_->setOnPressed([this] { submit(); });
    actions->addWidget(activate_);
    column->addLayout(actions);
    setFocusProxy(code_);
}

void FiscalActivationDialog::submit() {
    if (busy_) {
        return;
    }
    const std::string code = code_->text().trimmed().toStdString();
    if (code.empty()) {
        showError(QStringLiteral("Enter the Terminal Activation Code (TAC)."));
        return;
    }
    setBusy(true);
    showError(QString());
    const QString environment = environment_->currentData().toString();
    QPointer<FiscalActivationDialog> self(this);
    activate(self,
             controller_.activate(code, addNewTill_,
                                  environment.isEmpty() ? std::string("sandbox") : environment.toStdString(),
                                  label_ ? label_->text().toStdString() : std::string()),
             [self](std::exception_ptr failure) {
                 if (!failure) {
                     self->accept();
                     return;
                 }
                 self->setBusy(false);
                 self->showError(fiscalErrorText(failure));
             });
}

void FiscalActivationDialog::setBusy(bool busy) {
    busy_ = busy;
    code_->setEnabled(!busy);
    if (label_) {
        label_->setEnabled(!busy);
    }
    environment_->setEnabled(!busy);
    cancel_->setEnabled(!busy);
    activate_->setLoading(busy);
}

void FiscalActivationDialog::showError(const QString& error) {
    error_->setText(error);
    error_->setVisible(!error.isEmpty());
}

FiscalNoteDialog::FiscalNoteDialog(const QString& title, const QString& explanation, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("fiscalNoteDialog"));
    setMinimumWidth(420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    auto* heading = NelvoText::label(title, NelvoTextStyle::titleMedium, this);
    keepStartAligned(heading);
    column->addWidget(heading);
    column->addWidget(paragraph(explanation, this));
    column->addWidget(
        NelvoText::label(QStringLiteral("How did you confirm it?"), NelvoTextStyle::labelLarge, this));
    note_ = new QPlainTextEdit(this);
    note_->setObjectName(QStringLiteral("reconciliation-note"));
    note_->setPlaceholderText(QStringLiteral("For example: MRA helpdesk call, reference number"));
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 3 + 16);
    column->addWidget(note_);
    counter_ = NelvoText::label(QStringLiteral("0/%1").arg(kNoteLimit), NelvoTextStyle::bodySmall, this);
    NelvoText::setTone(counter_, NelvoTextTone::muted);
    counter_->setAlignment(Qt::AlignTrailing);
    column->addWidget(counter_);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setProperty("nelvoRole", QStringLiteral("text"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(cancel);
    record_ =
        new NelvoButton(QStringLiteral("Record"), NelvoButtonVariant::primary, NelvoButtonSize::sm, this);
    record_->setObjectName(QStringLiteral("fiscalRecord"));
    actions->addWidget(record_);
    column->addLayout(actions);
    setFocusProxy(note_);

    const auto follow = [this] {
        QString text = note_->toPlainText();
        if (text.size() > kNoteLimit) {
            text.truncate(kNoteLimit);
            note_->setPlainText(text);
            note_->moveCursor(QTextCursor::End);
        }
        counter_->setText(QStringLiteral("%1/%2").arg(text.size()).arg(kNoteLimit));
        if (fiscalNoteIsRecordable(text.toStdString())) {
            record_->setOnPressed([this] {
                recorded_ = note_->toPlainText().trimmed();
                accept();
            });
        } else {
            record_->setOnPressed({});
        }
    };
    connect(note_, &QPlainTextEdit::textChanged, this, follow);
    follow();
}

void showFiscalOnboardingHelp(QWidget* parent) {
    auto* dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("fiscalOnboardingHelp"));
    dialog->setMinimumSize(480, 420);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    auto* title = NelvoText::label(QStringLiteral("MRA EIS onboarding"), NelvoTextStyle::titleMedium, dialog);
    keepStartAligned(title);
    column->addWidget(title);
    auto* scroll = new QScrollArea(dialog);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    const QString text = QStringLiteral(
        "1. Sign in to the MRA EIS Portal and register the business site and each physical till. MRA issues "
        "a "
        "single-use Terminal Activation Code (TAC) for every till.\n\n"
        "2. Use Sandbox while testing. Use Production only after MRA has issued production credentials and "
        "confirmed the production API environment. A sandbox terminal never reports legal invoices.\n\n"
        "3. Enter the TAC in Nelvo. The code is exchanged once; do not share or reuse it. Add another till "
        "from "
        "this screen when the store operates multiple checkout devices.\n\n"
        "4. After activation, completed sales are queued for MRA. The fiscal QR appears on a reprint after "
        "MRA "
        "confirms the invoice. Voids may remain pending until MRA approves or rejects them.\n\n"
        "5. If MRA blocks the terminal, Nelvo prevents checkout to avoid creating non-compliant sales. Read "
        "the "
        "reason shown here, resolve it with MRA, and wait for Nelvo's automatic status check.\n\n"
        "Never use a production TAC in a test environment. Contact MRA support for TAC issuance, blocked "
        "terminals, or production access.");
    scroll->setWidget(paragraph(text, scroll));
    column->addWidget(scroll, 1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"), dialog);
    close->setProperty("nelvoRole", QStringLiteral("text"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    actions->addWidget(close);
    column->addLayout(actions);
    showInWindow(parent, dialog);
}

}  // namespace nelvo
