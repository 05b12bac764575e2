#pragma once

#include <QAbstractListModel>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QListView;

namespace nelvo {

class NelvoInputFrame;
class ProductSearchIndex;

// The products of a search over the store's index, named from the index itself: no product row
// is read until one is chosen.
class ProductMatchModel final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ProductMatchModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
    void setMatches(std::shared_ptr<const ProductSearchIndex> index, std::vector<std::uint32_t> positions);
    std::string productId(int row) const;
    QString productName(int row) const;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const ProductSearchIndex> index_;
    std::vector<std::uint32_t> positions_;
};

// A product field that searches as the user types: the best matches of the typed name or SKU
// open under it, and choosing one sets the field.
class OperationsProductPicker final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::size_t kMatchLimit = 50;

    OperationsProductPicker(std::shared_ptr<const ProductSearchIndex> index, bool includeInactive,
                            QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setErrorText(const QString& error);
    const std::optional<std::string>& productId() const { return productId_; }
    QString productName() const { return productName_; }

    // Runs the search as a keystroke does and opens the matches.
    void search(const QString& text);
    ProductMatchModel* matches() const { return model_; }
    bool matchesShown() const;
    void choose(int row);
    NelvoInputFrame* field() const { return field_; }

signals:
    void productChosen(const QString& productId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<const ProductSearchIndex> index_;
    bool includeInactive_;
    NelvoInputFrame* field_;
    QListView* list_;
    ProductMatchModel* model_;
    std::optional<std::string> productId_;
    QString productName_;
};

}  // namespace nelvo
