#pragma once

#include "features/marketplace/domain/models/marketplace_records.h"
#include "features/marketplace/domain/models/marketplace_row_list.h"

#include <QListView>
#include <QStringListModel>

#include <memory>
#include <vector>

namespace nelvo {

// The drafts kept on this device, one row each with an open and a delete button at its end;
// rows are painted as they scroll into view. The row itself does not react to a press.
class MarketplaceDraftList final : public QListView {
    Q_OBJECT
public:
    explicit MarketplaceDraftList(QWidget* parent = nullptr);

    // `typeLabels` holds the subtitle of each draft.
    void setDrafts(std::shared_ptr<const MarketplaceRowList<MarketplaceDraftRecord>> drafts,
                   QStringList typeLabels);
    const MarketplaceDraftRecord* draft(int row) const;

    enum class Button { none, open, remove };
    Button buttonAt(const QPoint& point, int* row = nullptr) const;
    // What a press on a row's button does.
    void press(int row, Button button);

signals:
    void openPressed(int row);
    void deletePressed(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStringListModel* model_;
    std::shared_ptr<const MarketplaceRowList<MarketplaceDraftRecord>> drafts_;
};

}  // namespace nelvo
