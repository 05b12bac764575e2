/*
 * Shows a searchable customer list and hands the chosen customer back to an awaiting caller.
 * Directory updates and search edits both lead to refresh(), which rebuilds the rows and a
 * parallel vector of customers. A click is mapped through that vector by row number, so the two
 * have to stay in step. customerPickerOver() wraps the dialog in a coroutine that waits for it to
 * finish.
 */
#include "features/pos_core/presentation/widgets/customer_picker_dialog.h"

#include "core/errors/nelvo_error_text.h"
#include "core/format/number_format.h"
#include "core/state/state.h"
#include "features/pos_core/presentation/controllers/customer_picker_filter.h"
#include "features/pos_core/presentation/controllers/pos_providers.h"
#include "features/pos_core/presentation/widgets/pos_widget_parts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace nelvo {

CustomerPickerDialog::CustomerPickerDialog(ProviderContainer& container, CustomerPickerRequest request,
                                           FormatContext format, QWidget* parent)
    : QDialog(parent), request_(std::move(request)), format_(std::move(format)) {
    setObjectName(QStringLiteral("customerPickerDialog"));
    const AppLocalizations& l10n = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    setWindowTitle(l10n.posCoreCustomerpickerSelectCustomer());
    setMaximumSize(720, 720);
    resize(560, 620);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(16);
    auto* title = plainTextLabel(l10n.posCoreCustomerpickerSelectCustomer(), this);
    title->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;"));
    layout->addWidget(title);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("customerPickerSearch"));
    search_->setPlaceholderText(QStringLiteral("\U0001F50D ") + l10n.customersSearch());
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
    layout->addWidget(search_);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("customerPickerList"));
    list_->setSpacing(5);
    list_->setWordWrap(true);
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseRow(list_->row(item)); });
    layout->addWidget(list_, 1);
    status_ = plainTextLabel(QString(), this);
    status_->setObjectName(QStringLiteral("customerPickerStatus"));
    status_->setAlignment(Qt::AlignCenter);
    status_->setWordWrap(true);
    // The list and the status label have equal stretch, and refresh() shows one of them at a time,
    // so the visible one fills the space.
    layout->addWidget(status_, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* close = new QPushButton(l10n.commonClose(), this);
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(close);
    layout->addLayout(actions);

    // Registered after the widgets exist, because the callback runs refresh(), which uses the
    // search field, the list and the status label.
    container.listen(
        customerDirectoryProvider, this,
        [this](const AsyncValue<std::vector<PosCustomer>>& directory) {
            directory_ = directory;
            refresh();
        },
        true);
    refresh();
}

// An index outside the shown rows is ignored and the dialog stays open. The choice is stored
// before accept(), since finishing the dialog is what makes the waiting caller read it.
void CustomerPickerDialog::chooseRow(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= shown_.size()) {
        return;
    }
    chosen_ = shown_[static_cast<std::size_t>(index)];
    accept();
}

void CustomerPickerDialog::refresh() {
    const AppLocalizations& l10n = localizationsOf(this);
    list_->clear();
    // Cleared together with the list, so while loading or after an error there is no row left to
    // choose.
    shown_.clear();
    const std::vector<PosCustomer>* customers = directory_.valueOrNull();
    if (!customers) {
        list_->hide();
        status_->show();
        status_->setText(directory_.hasError() ? NelvoErrorText::of(this, directory_.error())
                                               : QStringLiteral("\u231B"));
        return;
    }
    for (const PosCustomer* customer : customersMatching(*customers, search_->text().toStdString())) {
        // Stores a copy, so a shown row stays usable when directory_ is replaced.
        shown_.push_back(*customer);
        QString second = QString::fromStdString(customer->customerCode);
        if (customer->phone && !customer->phone->empty()) {
            second += QStringLiteral(" - ") + QString::fromStdString(*customer->phone);
        }
        const QString balances =
            QStringLiteral("%1: %2    %3: %4")
                .arg(l10n.customersPrepaid(),
                     formatMoney(format_, double(customer->prepaidBalanceMinor) / 100.0),
                     l10n.customersDebt(), formatMoney(format_, double(customer->debtBalanceMinor) / 100.0));
        // Passing all three texts in one arg() call substitutes them in a single pass, so a
        // customer name containing "%2" is left as it is. Giving list_ as parent appends the item,
        // at the same index as the customer just pushed.
        auto* item = new QListWidgetItem(QStringLiteral("\U0001F464  %1\n%2\n%3")
                                             .arg(QString::fromStdString(customer->name), second, balances),
                                         list_);
        if (request_.current && request_.current->id == customer->id) {
            item->setBackground(palette().highlight().color().lighter(185));
        }
    }
    // An empty directory and a search without matches end in the same message.
    list_->setVisible(!shown_.empty());
    status_->setVisible(shown_.empty());
    status_->setText(l10n.customersNoSearchResults());
}

// The returned picker may be called after the host is gone, hence the guarded pointer. The
// container is captured by reference and has to outlive the picker.
CustomerPicker customerPickerOver(QWidget* host, ProviderContainer& container, FormatContext format) {
    QPointer<QWidget> guard(host);
    // Captures belong to the closure and not to the coroutine frame, so the code after the
    // co_await uses local variables only.
    return [guard, &container,
            format](CustomerPickerRequest request) -> QCoro::Task<std::optional<PosCustomer>> {
        if (!guard) {
            co_return std::nullopt;
        }
        // The dialog belongs to the host's window and can be destroyed with it during the wait, so
        // the pointer is tested again before the answer is read.
        QPointer<CustomerPickerDialog> dialog =
            new CustomerPickerDialog(container, std::move(request), format, guard->window());
        dialog->open();
        co_await qCoro(dialog.data(), &QDialog::finished);
        std::optional<PosCustomer> chosen;
        if (dialog) {
            // Stays nullopt when the dialog was closed without choosing a row.
            chosen = dialog->chosen();
            // Deferred because this may run inside the dialog's own finished signal.
            dialog->deleteLater();
        }
        co_return chosen;
    };
}

}  // namespace nelvo
