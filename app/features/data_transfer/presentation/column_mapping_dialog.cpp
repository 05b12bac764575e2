/*
 * Builds a dialog with one combo box per column of the file and keeps the chosen fields in
 * mapping_, which the caller reads once the dialog is accepted. mapping_ and choices_ grow
 * together, one entry per column, so a row's index addresses both. A user's pick goes through
 * choose(), which updates the entry, then the box, then the duplicate state that shows the warning
 * and disables the preview button.
 */
#include "features/data_transfer/presentation/column_mapping_dialog.h"

#include "design_system/display/elided_label.h"
#include "design_system/display/nelvo_text.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <set>

namespace nelvo {

ColumnMappingDialog::ColumnMappingDialog(std::vector<data_transfer::ImportColumn> columns,
                                         std::vector<std::string> fields, QWidget* parent)
    : QDialog(parent), fields_(std::move(fields)) {
    setObjectName(QStringLiteral("dataTransferColumnMapping"));
    const AppLocalizations& texts = localizationsOf(parent ? static_cast<QObject*>(parent) : this);
    setFixedWidth(480);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(12);
    column->addWidget(NelvoText::label(texts.dataTransferMapColumns(), NelvoTextStyle::titleLarge));
    auto* body = NelvoText::label(texts.dataTransferMapColumnsBody(), NelvoTextStyle::bodyMedium);
    body->setWordWrap(true);
    NelvoText::setTone(body, NelvoTextTone::secondary);
    column->addWidget(body);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    int row = 0;
    for (const data_transfer::ImportColumn& c : columns) {
        auto* name = new ElidedLabel(QString::fromStdString(c.column), NelvoTextStyle::bodyMedium);
        name->setObjectName(QStringLiteral("dataTransferMappingColumn"));
        auto* choice = new QComboBox;
        choice->setObjectName(QStringLiteral("dataTransferMappingField"));
        // Ignore must stay the first item, with empty data: index 0 stands for no field here and
        // in choose().
        choice->addItem(texts.dataTransferIgnoreColumn(), QString());
        // Reads the member because the parameter was moved from in the initializer list. Only the
        // shown text loses its underscores: "supplier_code" reads "supplier code", while the
        // item's data keeps the name the service knows.
        for (const std::string& field : fields_) {
            choice->addItem(QString::fromStdString(field).replace(QLatin1Char('_'), QLatin1Char(' ')),
                            QString::fromStdString(field));
        }
        // A field the service no longer offers reads as Ignore rather than as a hidden choice.
        std::optional<std::string> current = c.field;
        // With the fields "name" and "sku", a current "sku" is found at 2. A field not on the list
        // gives -1 and an empty one finds Ignore at 0; both are stored as none, so the mapping
        // agrees with what the box shows.
        const int at = current ? choice->findData(QString::fromStdString(*current)) : 0;
        if (at <= 0) {
            current.reset();
        }
        choice->setCurrentIndex(std::max(at, 0));
        mapping_.emplace_back(c.column, current);
        const int index = row;
        // activated fires for user picks and not for setCurrentIndex(), so choose() can set the
        // box without calling itself again.
        connect(choice, &QComboBox::activated, this, [this, index, choice](int picked) {
            const QString field = choice->itemData(picked).toString();
            choose(index, field.isEmpty() ? std::nullopt : std::optional<std::string>(field.toStdString()));
        });
        choices_.push_back(choice);
        grid->addWidget(name, row, 0);
        grid->addWidget(choice, row, 1);
        ++row;
    }
    column->addLayout(grid);

    duplicate_ = NelvoText::label(texts.dataTransferMapColumnsDuplicate(), NelvoTextStyle::bodySmall);
    duplicate_->setObjectName(QStringLiteral("dataTransferMappingDuplicate"));
    NelvoText::setTone(duplicate_, NelvoTextTone::danger);
    column->addWidget(duplicate_);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    cancel_ = new QPushButton(texts.commonCancel());
    cancel_->setObjectName(QStringLiteral("dataTransferMappingCancel"));
    previewAgain_ = new QPushButton(texts.dataTransferPreviewAgain());
    previewAgain_->setObjectName(QStringLiteral("dataTransferPreviewAgain"));
    previewAgain_->setDefault(true);
    actions->addWidget(cancel_);
    actions->addWidget(previewAgain_);
    column->addLayout(actions);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Checks again on click, so this path accepts the dialog only when no field is given twice,
    // whatever state the button is in.
    connect(previewAgain_, &QPushButton::clicked, this, [this] {
        if (!hasDuplicateField()) {
            accept();
        }
    });
    // Needs the label, the button and the full mapping, so it comes last. The columns passed in
    // may already share a field, and then the dialog opens with the warning shown.
    refreshDuplicateState();
}

// An index outside the columns throws std::out_of_range; a negative one becomes a huge size_t and
// throws too. The duplicate check must follow the change to mapping_, which it reads.
void ColumnMappingDialog::choose(int index, const std::optional<std::string>& field) {
    mapping_.at(static_cast<std::size_t>(index)).second = field;
    QComboBox* choice = choices_.at(static_cast<std::size_t>(index));
    choice->setCurrentIndex(field ? std::max(choice->findData(QString::fromStdString(*field)), 0) : 0);
    refreshDuplicateState();
}

// Columns set to Ignore are left out, so any number of them may be ignored. Name to "name" with
// two ignored columns is fine; a second column to "name" makes this true.
bool ColumnMappingDialog::hasDuplicateField() const {
    std::set<std::string> seen;
    for (const auto& [column, field] : mapping_) {
        if (field && !seen.insert(*field).second) {
            return true;
        }
    }
    return false;
}

void ColumnMappingDialog::refreshDuplicateState() {
    const bool duplicate = hasDuplicateField();
    duplicate_->setVisible(duplicate);
    previewAgain_->setEnabled(!duplicate);
}

}  // namespace nelvo
