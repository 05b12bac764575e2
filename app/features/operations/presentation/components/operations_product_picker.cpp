/*
 * Turns typed text into one chosen product. A keystroke runs search(), which asks the index for
 * matching positions and hands them to the model behind the list; a click or Return then goes
 * through choose(), which records the id and name, fills the field and emits the signal. Focus
 * events on the editor reopen the list and later close it, putting the chosen name back. The
 * picker and its model share ownership of the index, so the positions stay resolvable while rows
 * are shown.
 */
#include "features/operations/presentation/components/operations_product_picker.h"

#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/products/products.h"

#include <QEvent>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <QVBoxLayout>

namespace nelvo {

// Index and positions are replaced together inside one reset, since a position has meaning only in
// the index that produced it. A view never sees new positions paired with an old index.
void ProductMatchModel::setMatches(std::shared_ptr<const ProductSearchIndex> index,
                                   std::vector<std::uint32_t> positions) {
    beginResetModel();
    index_ = std::move(index);
    positions_ = std::move(positions);
    endResetModel();
}

// An absent index or a row out of range gives an empty string, which choose() takes as nothing to
// choose.
std::string ProductMatchModel::productId(int row) const {
    return index_ && row >= 0 && row < int(positions_.size()) ? index_->id(positions_[std::size_t(row)])
                                                              : std::string();
}

QString ProductMatchModel::productName(int row) const {
    if (!index_ || row < 0 || row >= int(positions_.size())) {
        return {};
    }
    // The view is not necessarily null-terminated, so its size is passed along. fromUtf8 copies
    // the bytes, and the result no longer depends on the index.
    const std::string_view name = index_->name(positions_[std::size_t(row)]);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

int ProductMatchModel::rowCount(const QModelIndex& parent) const {
    // A flat list has no children below a row, so a valid parent must report zero.
    return parent.isValid() ? 0 : int(positions_.size());
}

QVariant ProductMatchModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        return {};
    }
    return productName(index.row());
}

OperationsProductPicker::OperationsProductPicker(std::shared_ptr<const ProductSearchIndex> index,
                                                 bool includeInactive, QWidget* parent)
    : QWidget(parent),
      index_(std::move(index)),
      includeInactive_(includeInactive),
      field_(new NelvoInputFrame(this)),
      list_(new QListView(this)),
      model_(new ProductMatchModel(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    field_->setObjectName(QStringLiteral("operationsProductField"));
    field_->setPrefixIcon(nelvoIcon(NelvoIconName::search));
    column->addWidget(field_);
    list_->setObjectName(QStringLiteral("operationsProductMatches"));
    list_->setModel(model_);
    list_->setUniformItemSizes(true);
    list_->setMaximumHeight(220);
    // The list must not take the focus: a click on it would otherwise send FocusOut to the editor
    // and start the timer that hides the matches.
    list_->setFocusPolicy(Qt::NoFocus);
    list_->hide();
    column->addWidget(list_);
    // textEdited fires for user input only, so the setText calls in choose() and after focus loss
    // do not start another search.
    connect(field_->editor(), &QLineEdit::textEdited, this, [this](const QString& text) { search(text); });
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
    connect(field_->editor(), &QLineEdit::returnPressed, this, [this] {
        if (matchesShown() && model_->rowCount() > 0) {
            // With no current item the row is -1, and max turns that into 0, the first match.
            choose(std::max(0, list_->currentIndex().row()));
        }
    });
    field_->editor()->installEventFilter(this);
}

void OperationsProductPicker::setLabel(const QString& label) {
    field_->setLabel(label);
}

void OperationsProductPicker::setErrorText(const QString& error) {
    field_->setErrorText(error);
}

// Searching leaves productId_ and productName_ alone: an earlier choice stands until choose()
// replaces it, whatever is typed meanwhile.
void OperationsProductPicker::search(const QString& text) {
    if (!index_) {
        model_->setMatches(nullptr, {});
        list_->hide();
        return;
    }
    ProductSearchIndex::Filter filter;
    filter.includeInactive = includeInactive_;
    filter.text = ProductSearchIndex::Text::nameAndSku;
    filter.limit = kMatchLimit;
    // Lowercasing happens on the QString, before the conversion to UTF-8, so letters beyond ASCII
    // are folded as well.
    const std::string needle = text.trimmed().toLower().toStdString();
    model_->setMatches(index_, index_->match(needle, filter));
    list_->setVisible(model_->rowCount() > 0);
    if (model_->rowCount() > 0) {
        list_->setCurrentIndex(model_->index(0));
    }
}

bool OperationsProductPicker::matchesShown() const {
    // Asks about visibility relative to the picker, so the answer holds even while the picker or
    // its window is not on screen.
    return list_->isVisibleTo(this);
}

void OperationsProductPicker::choose(int row) {
    const std::string id = model_->productId(row);
    if (id.empty()) {
        return;
    }
    productId_ = id;
    productName_ = model_->productName(row);
    field_->editor()->setText(productName_);
    field_->setErrorText({});
    list_->hide();
    // Emitted last, so a connected slot already reads the new id, name and field text. Choosing
    // the same product again emits again.
    emit productChosen(QString::fromStdString(id));
}

bool OperationsProductPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_->editor()) {
        if (event->type() == QEvent::FocusIn && !matchesShown()) {
            // Runs on a later turn of the event loop, once the focus change has been handled. The
            // search is skipped if the field still holds the chosen product's name, so returning
            // to a settled field does not open the list.
            QTimer::singleShot(0, this, [this] {
                if (field_->editor()->text() != productName_ || !productId_) {
                    search(field_->editor()->text());
                }
            });
        } else if (event->type() == QEvent::FocusOut) {
            // The delay lets a press on the list arrive before the list is hidden, and the focus
            // check drops the hiding if the editor has regained focus by then. With "Rice" chosen
            // and "Ri" typed, leaving restores "Rice"; with nothing chosen, the field is emptied.
            // Passing `this` as context cancels the call if the picker is destroyed first.
            QTimer::singleShot(150, this, [this] {
                if (!field_->editor()->hasFocus()) {
                    list_->hide();
                    // What was typed without choosing gives way to the chosen product.
                    field_->editor()->setText(productName_);
                }
            });
        }
    }
    // The filter only observes: the event goes on to the editor, which still needs it for its
    // cursor and selection.
    return QWidget::eventFilter(watched, event);
}

}  // namespace nelvo
