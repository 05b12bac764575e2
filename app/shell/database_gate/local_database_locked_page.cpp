/*
 * Lays out a scrolling message page with a support button and a reset button, and runs the
 * asynchronous actions its owner passed in. A reset goes from the confirmation through
 * setResetting to the reset action, and a failure returns through setResetting with the error
 * shown. The support button waits for the report text and only then opens a dialog around it. Both
 * tasks are started through startGuarded with this page as their context.
 */
#include "shell/database_gate/local_database_locked_page.h"

#include "core/async/start_guarded.h"
#include "design_system/theme/nelvo_text_style.h"
#include "shell/database_gate/reset_confirmation_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace nelvo {

namespace {

const char* const kErrorColour = "#D92D20";

// Blocks in a nested event loop until the dialog closes. Anything but acceptance, such as Escape
// or the window's close button, counts as a refusal.
bool confirmWithDialog(QWidget* parent, const LockedDatabaseTexts& texts) {
    ResetConfirmationDialog dialog(texts, parent);
    return dialog.exec() == QDialog::Accepted;
}

// Plain text format shows characters such as < and & literally rather than as markup. The label
// has no parent until a layout adopts it.
QLabel* wrappedLabel(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    return label;
}

}  // namespace

// An empty confirm falls back to confirmWithDialog, so confirmReset can call confirm_ without
// testing it.
LocalDatabaseLockedPage::LocalDatabaseLockedPage(LockedDatabaseTexts texts, ResetAction reset,
                                                 ReportBuilder report, ConfirmReset confirm, QWidget* parent)
    : QWidget(parent),
      texts_(std::move(texts)),
      resetAction_(std::move(reset)),
      reportBuilder_(std::move(report)),
      confirm_(confirm ? std::move(confirm) : ConfirmReset(confirmWithDialog)) {
    setObjectName(QStringLiteral("localDatabaseLockedPage"));
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* holder = new QWidget;
    auto* centring = new QHBoxLayout(holder);
    auto* column = new QWidget;
    // The width cap keeps lines readable in a wide window, and the stretches on either side keep
    // the column centred.
    column->setMaximumWidth(560);
    centring->addStretch();
    centring->addWidget(column);
    centring->addStretch();
    scroll->setWidget(holder);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(14);
    layout->addStretch();
    auto* icon = new QLabel;
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(56, 56));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    auto* title = wrappedLabel(texts_.title, Qt::AlignCenter);
    QFont titleFont = scaledFont(title->font(), 1.5);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    layout->addWidget(title);
    layout->addWidget(wrappedLabel(texts_.body));
    layout->addWidget(wrappedLabel(texts_.keepFile));
    // Built once and kept hidden, so a failed reset only has to switch its visibility.
    failure_ = wrappedLabel(texts_.resetFailed);
    failure_->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(kErrorColour)));
    failure_->setVisible(false);
    layout->addWidget(failure_);
    support_ = new QPushButton(texts_.contactSupport);
    support_->setObjectName(QStringLiteral("localDatabaseLockedContactSupport"));
    reset_ = new QPushButton(texts_.reset);
    reset_->setObjectName(QStringLiteral("localDatabaseLockedReset"));
    reset_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: 8px; "
                                         "padding: 8px 16px; }")
                              .arg(QLatin1String(kErrorColour)));
    layout->addWidget(support_);
    layout->addWidget(reset_);
    layout->addStretch();

    connect(support_, &QPushButton::clicked, this, &LocalDatabaseLockedPage::showSupportReport);
    connect(reset_, &QPushButton::clicked, this, &LocalDatabaseLockedPage::confirmReset);
}

// Changes the flags and the widgets together so they cannot disagree. While running (true, false)
// both buttons are disabled and the error is hidden; after a failure (false, true) both are
// enabled again and the error is visible.
void LocalDatabaseLockedPage::setResetting(bool resetting, bool failed) {
    resetting_ = resetting;
    resetFailed_ = failed;
    failure_->setVisible(failed);
    support_->setEnabled(!resetting);
    reset_->setEnabled(!resetting);
    // The label is rebuilt from texts_.reset each time, so the ellipsis does not pile up over
    // repeated attempts.
    reset_->setText(resetting ? texts_.reset + QStringLiteral(" …") : texts_.reset);
}

void LocalDatabaseLockedPage::confirmReset() {
    // The running check comes first, so no second confirmation opens during a reset. It is needed
    // besides the disabled button because this method is public and can be called directly.
    if (resetting_ || !confirm_(this, texts_)) {
        return;
    }
    // Set before the action starts, which blocks further clicks and clears the error of an earlier
    // attempt.
    setResetting(true, false);
    // On success the gate replaces this page; only a failure comes back here.
    startGuarded(
        this, resetAction_(), std::function<void()>{},
        [this](std::exception_ptr) { setResetting(false, true); }, "database.reset");
}

// The dialog is created in the success callback, so a report that fails to build opens nothing.
void LocalDatabaseLockedPage::showSupportReport() {
    startGuarded<QString>(
        this, reportBuilder_(),
        [this](QString report) {
            auto* dialog = new QDialog(this);
            // Without this, each closed dialog would stay in memory as a child of the page until
            // the page itself is destroyed.
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->setWindowTitle(texts_.supportTitle);
            auto* layout = new QVBoxLayout(dialog);
            layout->addWidget(wrappedLabel(texts_.supportHint));
            auto* text = new QPlainTextEdit(report);
            text->setObjectName(QStringLiteral("local-database-locked-report"));
            text->setReadOnly(true);
            // Keeps the report left to right even when the application's layout runs right to
            // left.
            text->setLayoutDirection(Qt::LeftToRight);
            text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            layout->addWidget(text);
            auto* status = new QLabel;
            status->setTextFormat(Qt::PlainText);
            layout->addWidget(status);
            auto* buttons = new QDialogButtonBox;
            auto* copy = buttons->addButton(texts_.copy, QDialogButtonBox::ActionRole);
            auto* close = buttons->addButton(texts_.close, QDialogButtonBox::RejectRole);
            // The report and the text are captured by value because the callback's own parameter
            // is gone by the time of a click. The status pointer stays valid: the dialog owns the
            // label and is also the connection's context, so the connection ends with it.
            connect(copy, &QPushButton::clicked, dialog, [report, status, copied = texts_.copied] {
                QApplication::clipboard()->setText(report);
                status->setText(copied);
            });
            // Wired to the button itself, since the button box's rejected signal is not connected
            // to the dialog.
            connect(close, &QPushButton::clicked, dialog, &QDialog::close);
            layout->addWidget(buttons);
            dialog->resize(560, 420);
            // Returns at once, unlike exec, so the callback finishes while the dialog stays open;
            // everything it uses is therefore on the heap.
            dialog->open();
        },
        {}, "database.support_report");
}

}  // namespace nelvo
