#pragma once

#include "core/format/format_context.h"
#include "features/operations/domain/supplier_assignment_catalog.h"
#include "features/operations/domain/supplier_product_link_draft.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace nelvo {

// The picker's product cards, painted: the strip is as tall as all its cards and, inside the
// page's scroll area, paints only the cards in view, so 100,000 listed products cost their places
// and no widgets. A press on a card asks to toggle its product.
class SupplierProductAssignmentList final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 112;
    static constexpr int kGap = 12;
    static constexpr int kPitch = kCardHeight + kGap;

    // What a card shows of the product's link: the first link of the product, if it has one.
    using LinkOf = std::function<const SupplierProductLinkDraft*(const std::string& productId)>;

    explicit SupplierProductAssignmentList(QWidget* parent = nullptr);

    void setContent(std::shared_ptr<const SupplierAssignmentCatalog> catalog,
                    std::vector<std::uint32_t> places);
    void setLinkOf(LinkOf linkOf) { linkOf_ = std::move(linkOf); }
    // Prices are shown in the store's currency.
    void setFormat(const FormatContext& format, std::string currency);

    const std::vector<std::uint32_t>& places() const { return places_; }
    // The number of cards laid out: every listed product, up to what a widget's height can hold.
    int cardCount() const;
    // Where a card is, in the strip's coordinates.
    QRect cardRect(int row) const;
    QSize sizeHint() const override;

signals:
    void productToggled(const std::string& productId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintCard(QPainter& painter, int row) const;

    std::shared_ptr<const SupplierAssignmentCatalog> catalog_;
    std::vector<std::uint32_t> places_;
    LinkOf linkOf_;
    FormatContext format_;
    std::string currency_;
};

}  // namespace nelvo
