#pragma once

#include "core/format/format_context.h"
#include "features/operations/domain/supplier_assignment_catalog.h"
#include "features/operations/domain/supplier_editor_form.h"
#include "features/operations/domain/supplier_product_link_draft.h"

#include <QCoroTask>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace nelvo {

class NelvoButton;
class NelvoInputFrame;
class SupplierLinkControllers;
class SupplierLinkEditorCard;
class SupplierProductAssignmentList;

// The full-screen picker of a supplier's products: search, filter and sort the catalogue, tap
// products to link or unlink them, edit each link's terms, and confirm with Done. It sends and
// stores nothing; the confirmed links go back to the supplier editor.
class SupplierProductAssignmentPage final : public QWidget {
    Q_OBJECT
public:
    // `defaultCurrency` is given to new links; prices show in `format`'s store currency.
    SupplierProductAssignmentPage(std::shared_ptr<const SupplierAssignmentCatalog> catalog,
                                  std::vector<SupplierProductLinkDraft> initialLinks,
                                  std::string defaultCurrency, FormatContext format,
                                  QWidget* parent = nullptr);
    ~SupplierProductAssignmentPage() override;

    const SupplierAssignmentFilter& filter() const { return filter_; }
    // The listed products, in order, as catalogue places.
    const std::vector<std::uint32_t>& listed() const;
    std::vector<std::string> listedIds() const;
    // The links in the order of the editor cards and of the confirmed list.
    std::vector<SupplierProductLinkDraft> selectedDrafts() const;
    std::size_t preferredCount() const;
    // The hero line and the three hero figures.
    QString heroLine() const;
    QStringList heroFigures() const;
    bool showsEmptyState() const;

    void setSearchText(const QString& text);
    void setSort(SupplierProductSort sort);
    void setCategory(std::optional<std::string> categoryId);
    void setShowInactive(bool on);
    void setLinkedOnly(bool on);
    void toggleProduct(const std::string& productId);
    void removeLink(const SupplierLinkKey& key);
    void resetFilters();
    void confirmSelection();
    void dismiss();

    NelvoInputFrame* searchField() const { return search_; }
    NelvoButton* doneButton() const { return done_; }
    SupplierProductAssignmentList* productList() const { return list_; }
    std::vector<SupplierLinkEditorCard*> editorCards() const;

signals:
    void confirmed(const std::vector<nelvo::SupplierProductLinkDraft>& links);
    void dismissed();

protected:
    // Escape is the page's back navigation: it closes the page and nothing under it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    QWidget* buildHero(QWidget* parent);
    QWidget* buildFilters(QWidget* parent);
    void patchDraft(const SupplierLinkKey& key, const SupplierProductLinkDraft::Changes& changes,
                    bool rebuild);
    void reselect();
    void renderLinks();
    void renderCounts();
    const SupplierProductLinkDraft* firstLinkOf(const std::string& productId) const;
    void dropControllers(const SupplierLinkKey& key);

    std::shared_ptr<const SupplierAssignmentCatalog> catalog_;
    std::string defaultCurrency_;
    FormatContext format_;
    SupplierLinkDrafts drafts_;
    std::unordered_set<std::string> linked_;
    std::map<SupplierLinkKey, SupplierLinkControllers*> controllers_;
    std::map<SupplierLinkKey, SupplierLinkEditorCard*> cards_;
    SupplierAssignmentFilter filter_;
    std::vector<std::uint32_t> listed_;
    bool closed_ = false;

    QScrollArea* scroll_ = nullptr;
    QLabel* heroLine_ = nullptr;
    std::vector<QLabel*> heroFigures_;
    NelvoInputFrame* search_ = nullptr;
    QToolButton* clearSearch_ = nullptr;
    QPushButton* linkedChip_ = nullptr;
    QPushButton* inactiveChip_ = nullptr;
    QButtonGroup* categoryChips_ = nullptr;
    std::vector<std::pair<std::optional<std::string>, QPushButton*>> categoryButtons_;
    QToolButton* sortButton_ = nullptr;
    QWidget* linksCard_ = nullptr;
    QLabel* noLinks_ = nullptr;
    QWidget* linksHeading_ = nullptr;
    QVBoxLayout* linkCards_ = nullptr;
    SupplierProductAssignmentList* list_ = nullptr;
    QWidget* empty_ = nullptr;
    NelvoButton* done_ = nullptr;
};

// Shows the picker over `over` (the supplier editor's sheet) as a full-screen dialog and completes
// with the confirmed links, or with none when it was closed without Done.
QCoro::Task<std::optional<std::vector<SupplierProductLinkDraft>>> showSupplierProductAssignmentPage(
    QWidget* over, std::shared_ptr<const SupplierAssignmentCatalog> catalog, std::string defaultCurrency,
    std::vector<SupplierProductLinkDraft> initialLinks, FormatContext format);

}  // namespace nelvo
