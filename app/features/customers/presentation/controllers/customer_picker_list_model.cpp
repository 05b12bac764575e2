/*
 * Presents the directory to a Qt view through a list of matching positions instead of copied
 * entries. Setting a directory or a search text leads to `rematch`, which replaces the positions;
 * `entryAt` then turns a view row into an entry, and `data` formats the one role asked for.
 * Positions mean something only for the directory they were matched in, so the two must change
 * together.
 */
#include "features/customers/presentation/controllers/customer_picker_list_model.h"
#include "core/format/charged_money.h"
#include "features/customers/presentation/controllers/customer_contact_text.h"

#include "core/format/number_format.h"
#include "l10n/app_localizations.h"

namespace nelvo {

// The texts are kept by reference, so `l10n` must outlive the model.
CustomerPickerListModel::CustomerPickerListModel(const AppLocalizations& l10n, FormatContext format,
                                                 std::optional<std::string> currentId, QObject* parent)
    : QAbstractListModel(parent), l10n_(l10n), format_(std::move(format)), currentId_(std::move(currentId)) {}

void CustomerPickerListModel::setDirectory(std::shared_ptr<const CustomerDirectory> directory) {
    directory_ = std::move(directory);
    rematch();
}

void CustomerPickerListModel::setSearchText(const QString& searchText) {
    searchText_ = searchText;
    rematch();
}

void CustomerPickerListModel::rematch() {
    beginResetModel();
    // With matches at directory positions 4 and 9, `rows_` is {4, 9} and view row 1 shows entry 9.
    // Without a directory the model is empty.
    rows_ = directory_ ? directory_->match(searchText_) : std::vector<std::uint32_t>{};
    endResetModel();
}

const CustomerDirectoryEntry* CustomerPickerListModel::entryAt(int row) const {
    // An invalid index has row -1, so it ends here as well, and `data` answers with an empty
    // value.
    if (!directory_ || row < 0 || std::size_t(row) >= rows_.size()) {
        return nullptr;
    }
    return &directory_->at(rows_[std::size_t(row)]);
}

int CustomerPickerListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent reports none.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant CustomerPickerListModel::data(const QModelIndex& index, int role) const {
    const CustomerDirectoryEntry* e = entryAt(index.row());
    if (!e) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(e->name);
        case secondLineRole: {
            return customerCodeAndPhoneLine(e->customerCode, e->phone);
        }
        case prepaidRole:
            return l10n_.customersPrepaid() + QStringLiteral(": ") +
                   formatSaleMinor(format_, e->prepaidBalanceMinor);
        case debtRole:
            return l10n_.customersDebt() + QStringLiteral(": ") +
                   formatSaleMinor(format_, e->debtBalanceMinor);
        case currentRole:
            // False for every row when no current customer was given.
            return currentId_ && *currentId_ == e->id;
        case idRole:
            return QString::fromStdString(e->id);
        default:
            return {};
    }
}

}  // namespace nelvo
