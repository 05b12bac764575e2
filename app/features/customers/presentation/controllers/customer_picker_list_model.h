#pragma once

#include "core/format/format_context.h"
#include "features/customers/domain/customer_directory.h"

#include <QAbstractListModel>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class AppLocalizations;

// The picker's rows: the directory's customers that match the search, in its order. A new search
// or directory resets the rows; a row's texts are made only when the view asks for it.
class CustomerPickerListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        // The code, then " - " and the phone when there is one.
        secondLineRole = Qt::UserRole + 1,
        prepaidRole,
        debtRole,
        currentRole,
        idRole,
    };

    CustomerPickerListModel(const AppLocalizations& l10n, FormatContext format,
                            std::optional<std::string> currentId, QObject* parent = nullptr);

    void setDirectory(std::shared_ptr<const CustomerDirectory> directory);
    void setSearchText(const QString& searchText);
    const CustomerDirectoryEntry* entryAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void rematch();

    const AppLocalizations& l10n_;
    FormatContext format_;
    std::optional<std::string> currentId_;
    std::shared_ptr<const CustomerDirectory> directory_;
    QString searchText_;
    std::vector<std::uint32_t> rows_;
};

}  // namespace nelvo
