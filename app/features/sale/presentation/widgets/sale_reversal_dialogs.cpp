/*
 * Builds the void and refund forms and carries each one from opening to the closing of the sheet
 * under it. The dialog only holds the entries and announces a submit; wireSubmission checks them,
 * sends the request and either accepts the dialog or shows the failure for another try. The two
 * open functions are coroutines that wait in runDialog and close the sheet only after an accepted
 * result. Widgets can disappear during a wait, so they are held in QPointer and tested again
 * before use.
 */
#include "features/sale/presentation/widgets/sale_reversal_dialogs.h"

#include "core/errors/nelvo_error_text.h"
#include "core/state/state.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/snack_bar.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/sale/presentation/widgets/pos_widget_parts.h"

#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {

QString reversalFailureText(const std::exception_ptr& error) {
    return NelvoErrorText::of(nullptr, error);
}

// Row i in rowWidgets_ belongs to lines_[i], and the button handlers keep that index. The lines
// must therefore not be added to, removed or reordered after construction. A void builds no rows,
// whatever lines it is given.
SaleReversalDialog::SaleReversalDialog(Kind kind, std::vector<RefundLine> lines, QWidget* parent)
    : QDialog(parent), kind_(kind), lines_(std::move(lines)) {
    const bool refund = kind_ == Kind::refund;
    setObjectName(refund ? QStringLiteral("refundDialog") : QStringLiteral("voidDialog"));
    setWindowTitle(refund ? QStringLiteral("Refund") : QStringLiteral("Void Sale"));
    setModal(true);
    const QColor error = QColor::fromRgba(NelvoTheme::current().colorScheme.error);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);
    auto* title = plainTextLabel(windowTitle(), this);
    title->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;"));
    layout->addWidget(title);
    auto* text = plainTextLabel(
        refund ? QStringLiteral("Choose the quantity to refund for each item.")
               : QStringLiteral(
                     "This voids the entire sale \u2014 inventory is restocked and any customer balance "
                     "effects are reversed. This cannot be undone."),
        this);
    text->setWordWrap(true);
    text->setFixedWidth(refund ? 480 : 420);
    layout->addWidget(text);

    if (refund) {
        auto* scroll = verticalScrollArea(this);
        // Long sales scroll inside this height, so the reason and the buttons stay in view.
        scroll->setMaximumHeight(280);
        auto* holder = new QWidget(scroll);
        auto* rows = new QVBoxLayout(holder);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (i > 0) {
                auto* divider = new QFrame(holder);
                divider->setFrameShape(QFrame::HLine);
                divider->setFixedHeight(16);
                rows->addWidget(divider);
            }
            auto* row = new QWidget(holder);
            row->setObjectName(QStringLiteral("refundRow%1").arg(i));
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            auto* texts = new QVBoxLayout;
            auto* name = plainTextLabel(QString::fromStdString(lines_[i].name), row);
            name->setStyleSheet(QStringLiteral("font-weight:600;"));
            texts->addWidget(name);
            auto* available =
                plainTextLabel(QStringLiteral("Available: ") + refundQuantityText(lines_[i].available), row);
            available->setObjectName(QStringLiteral("refundAvailable"));
            texts->addWidget(available);
            h->addLayout(texts, 1);
            auto* minus = new QPushButton(QStringLiteral("\u2212"), row);
            minus->setObjectName(QStringLiteral("refundMinus"));
            minus->setFixedWidth(36);
            auto* chosen = plainTextLabel(QString(), row);
            chosen->setObjectName(QStringLiteral("refundChosen"));
            chosen->setAlignment(Qt::AlignCenter);
            chosen->setFixedWidth(32);
            auto* plus = new QPushButton(QStringLiteral("+"), row);
            plus->setObjectName(QStringLiteral("refundPlus"));
            plus->setFixedWidth(36);
            h->addWidget(minus);
            h->addWidget(chosen);
            h->addWidget(plus);
            // The handler changes the dialog's own copy of the line, then redraws, which also
            // switches the buttons off at the ends of the range.
            connect(minus, &QPushButton::clicked, this, [this, i] {
                takeOne(lines_[i]);
                renderLines();
            });
            connect(plus, &QPushButton::clicked, this, [this, i] {
                addOne(lines_[i]);
                renderLines();
            });
            rows->addWidget(row);
            rowWidgets_.push_back(row);
        }
        rows->addStretch(1);
        scroll->setWidget(holder);
        layout->addWidget(scroll);
    }

    auto* reasonLabel = plainTextLabel(QStringLiteral("Reason"), this);
    layout->addWidget(reasonLabel);
    reason_ = new QPlainTextEdit(this);
    reason_->setObjectName(QStringLiteral("saleReversalReason"));
    reason_->setPlaceholderText(refund ? QStringLiteral("e.g. Item returned by customer")
                                       : QStringLiteral("e.g. Customer changed their mind"));
    // Room for two lines of text plus 20 pixels for frame and margins: a line spacing of 16 gives
    // 52.
    reason_->setFixedHeight(reason_->fontMetrics().lineSpacing() * 2 + 20);
    // Tab moves on to the next control instead of putting a tab character into the reason.
    reason_->setTabChangesFocus(true);
    // The text wraps at the field's width and the caret scrolls it. Bars left to appear as needed
    // came and went at narrow widths, each relaying the field out again, without end.
    reason_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reason_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(reason_);
    error_ = plainTextLabel(QString(), this);
    error_->setObjectName(QStringLiteral("saleReversalError"));
    error_->setWordWrap(true);
    // As wide as the text above it, so a long message wraps instead of pushing the buttons out.
    error_->setFixedWidth(refund ? 480 : 420);
    error_->setStyleSheet(QStringLiteral("color:%1;").arg(error.name()));
    error_->hide();
    layout->addWidget(error_);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("saleReversalCancel"));
    cancel_->setFlat(true);
    connect(cancel_, &QPushButton::clicked, this, &SaleReversalDialog::reject);
    actions->addWidget(cancel_);
    // Kept in a member because setBusy empties the button's text and has to put it back.
    submitText_ = refund ? QStringLiteral("Submit Refund") : QStringLiteral("Void Sale");
    submit_ = new QPushButton(submitText_, this);
    submit_->setObjectName(QStringLiteral("saleReversalSubmit"));
    // Keeps the button from shrinking around an empty text while the progress bar stands in it.
    submit_->setMinimumWidth(120);
    if (!refund) {
        submit_->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;color:white;border-radius:8px;padding:8px 16px;}"
                           "QPushButton:disabled{background:%2;}")
                .arg(error.name(), error.lighter(140).name()));
    }
    // A child of the button outside any layout, so setBusy has to place it by hand. The range from
    // 0 to 0 makes it an endless busy indicator.
    progress_ = new QProgressBar(submit_);
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedSize(16, 16);
    progress_->hide();
    connect(submit_, &QPushButton::clicked, this, &SaleReversalDialog::submitRequested);
    actions->addWidget(submit_);
    layout->addLayout(actions);
    // Fills in the chosen quantities, which were created as empty labels, and sets the first state
    // of the step buttons.
    renderLines();
}

// Gives the text as typed; the send handlers trim it, so "  wrong item " goes out as "wrong item".
QString SaleReversalDialog::reason() const {
    return reason_->toPlainText();
}

// Locks the form while a request runs and opens it again afterwards. busy_ is set first because
// renderLines reads it for the step buttons, and reject reads it to refuse closing.
void SaleReversalDialog::setBusy(bool busy) {
    busy_ = busy;
    reason_->setEnabled(!busy);
    cancel_->setEnabled(!busy);
    submit_->setEnabled(!busy);
    submit_->setText(busy ? QString() : submitText_);
    // Centres the 16-pixel bar by the button's present size: in a button of 120 by 40 it lands at
    // 52, 12.
    progress_->move((submit_->width() - 16) / 2, (submit_->height() - 16) / 2);
    progress_->setVisible(busy);
    renderLines();
}

// An empty text hides the label. The dialog grows but does not shrink here: at a height of 300
// with a hint of 340 it becomes 340, and it keeps that height when the message is cleared.
void SaleReversalDialog::setError(const QString& error) {
    error_->setText(error);
    error_->setVisible(!error.isEmpty());
    // Grow with the message: the actions below it stay whole and usable.
    layout()->activate();
    resize(width(), std::max(height(), sizeHint().height()));
}

// Cancel ends up here as well. accept is not held back by busy_, so a finished request can still
// close the dialog.
void SaleReversalDialog::reject() {
    // A click beside the dialog or Escape while a request runs would drop its answer.
    if (!busy_) {
        QDialog::reject();
    }
}

// Brings all rows in line with lines_ and busy_, so it has to run after a change to either. The
// object names repeat in each row, hence the search starts at the row; the results are used
// unchecked, so the names must match those set in the constructor.
void SaleReversalDialog::renderLines() {
    for (std::size_t i = 0; i < rowWidgets_.size(); ++i) {
        QWidget* row = rowWidgets_[i];
        row->findChild<QLabel*>(QStringLiteral("refundChosen"))
            ->setText(refundQuantityText(lines_[i].chosen));
        row->findChild<QPushButton*>(QStringLiteral("refundMinus"))
            ->setEnabled(!busy_ && canTakeOne(lines_[i]));
        row->findChild<QPushButton*>(QStringLiteral("refundPlus"))
            ->setEnabled(!busy_ && canAddOne(lines_[i]));
    }
}

namespace {

// Runs `send` for each valid press until it succeeds (the dialog then closes accepted) or the
// dialog is closed. A failed request leaves the dialog open with its entries and the failure.
void wireSubmission(SaleReversalDialog* dialog,
                    std::function<std::optional<QString>(const SaleReversalDialog&)> validate,
                    std::function<QCoro::Task<void>(const SaleReversalDialog&)> send) {
    // With the dialog as context the connection ends when the dialog does. The handler keeps its
    // own copies of validate and send, as it runs long after this function has returned.
    QObject::connect(dialog, &SaleReversalDialog::submitRequested, dialog, [dialog, validate, send] {
        if (dialog->busy()) {
            return;
        }
        // A form error is shown without going busy, so no request starts and the entries can be
        // corrected at once.
        if (const std::optional<QString> error = validate(*dialog)) {
            dialog->setError(*error);
            return;
        }
        // The form is locked and the last error cleared before send is called at the end of this
        // statement block, so the entries stay as they were checked.
        dialog->setBusy(true);
        dialog->setError(QString());
        // The lambda captures nothing on purpose: its object is gone after this statement, while
        // parameters are kept in the coroutine's own frame. The task it returns is not awaited; it
        // runs on by itself until the request ends.
        [](QPointer<SaleReversalDialog> guard, QCoro::Task<void> sending) -> QCoro::Task<> {
            std::exception_ptr failure;
            try {
                co_await std::move(sending);
            } catch (...) {
                failure = std::current_exception();
            }
            // The dialog may have been destroyed during the request; its outcome is then dropped,
            // a failure included.
            if (!guard) {
                co_return;
            }
            // Unlocked in both cases. After a failure the cashier can press submit again with the
            // same entries.
            guard->setBusy(false);
            if (failure) {
                guard->setError(reversalFailureText(failure));
            } else {
                guard->accept();
            }
        }(dialog, send(*dialog));
    });
}

// True only for an accepted dialog, which wireSubmission brings about after a successful request.
// Cancelling gives false, and the callers then leave the sheet open.
QCoro::Task<bool> runDialog(QPointer<SaleReversalDialog> dialog) {
    if (!dialog) {
        co_return false;
    }
    const int result = co_await showInWindowUntilFinished(dialog->parentWidget(), dialog.data());
    co_return result == QDialog::Accepted;
}

// Does nothing when the sheet has gone in the meantime, so no confirmation appears in that case.
void closeSheetAfter(QPointer<QDialog> sheet, const QString& confirmation) {
    if (!sheet) {
        return;
    }
    // The sheet's own layer goes with it: the note stands in the window beneath.
    SnackBar::show(sheet->window(), confirmation);
    sheet->accept();
}

}  // namespace

QCoro::Task<void> openVoidDialog(QPointer<QDialog> sheet, SaleReversalPorts ports, PosSaleRecord sale) {
    if (!sheet) {
        co_return;
    }
    const std::string saleId = sale.remoteSaleId.value_or("");
    // The sheet is the parent, so the dialog cannot outlive it, and runDialog takes the parent as
    // the place to show it.
    auto* dialog = new SaleReversalDialog(SaleReversalDialog::Kind::voidSale, {}, sheet);
    wireSubmission(
        dialog, [](const SaleReversalDialog& d) { return voidFormError(d.reason()); },
        [ports, saleId](const SaleReversalDialog& d) {
            return ports.voidSale(d.reason().trimmed().toStdString(), saleId);
        });
    const bool voided = co_await runDialog(dialog);
    if (voided) {
        closeSheetAfter(sheet, QStringLiteral("Sale voided."));
    }
}

QCoro::Task<void> openRefundDialog(QPointer<QDialog> sheet, SaleReversalPorts ports, PosSaleRecord sale) {
    if (!sheet) {
        co_return;
    }
    const std::string saleId = sale.remoteSaleId.value_or("");
    std::vector<RefundLine> lines;
    std::exception_ptr loadFailure;
    // Fetching and reading the answer share one try block, so an answer that cannot be turned into
    // lines is reported like a failed request.
    try {
        QCoro::Task<Json> fetching = ports.fetchSale(saleId);
        const Json serviceSale = co_await std::move(fetching);
        lines = refundLinesFrom(serviceSale);
    } catch (...) {
        loadFailure = std::current_exception();
    }
    // Tested before the failure is looked at, because both messages below need the sheet to stand
    // on.
    if (!sheet) {
        co_return;
    }
    // The sheet stays open, so the message stands over it, not on the window it covers.
    if (loadFailure) {
        SnackBar::showErrorOver(
            sheet, QStringLiteral("Could not load sale for refund: ") + reversalFailureText(loadFailure));
        co_return;
    }
    if (lines.empty()) {
        SnackBar::showOver(sheet, QStringLiteral("Nothing left on this sale to refund."));
        co_return;
    }
    // The lines move into the dialog, which owns them from here on; validation and sending read
    // them back through lines(), with the quantities chosen by then.
    auto* dialog = new SaleReversalDialog(SaleReversalDialog::Kind::refund, std::move(lines), sheet);
    // One object serves every press in this dialog, so a retry goes through the same
    // RefundSubmissions as the try before it. Shared ownership lets the copies of the send handler
    // use it together.
    auto submissions = std::make_shared<RefundSubmissions>(saleId, ports.newId);
    wireSubmission(
        dialog, [](const SaleReversalDialog& d) { return refundFormError(d.reason(), d.lines()); },
        [ports, submissions](const SaleReversalDialog& d) {
            // The request is built anew at each press from the reason and quantities of that
            // moment.
            return ports.refundSale(
                submissions->requestFor(d.reason().trimmed().toStdString(), chosenRefundItems(d.lines())));
        });
    const bool refunded = co_await runDialog(dialog);
    if (refunded) {
        closeSheetAfter(sheet, QStringLiteral("Refund submitted."));
    }
}

}  // namespace nelvo
