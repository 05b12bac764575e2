#pragma once

#include "features/products/presentation/product_editor/product_editor_drafts.h"
#include "features/products/presentation/product_editor/product_editor_state.h"

#include <QDate>
#include <QFrame>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace nelvo {

class DatePickerField;
struct DatePickerRequest;
class FormattedNumberField;
class NelvoDropdown;
class NelvoInputFrame;

// The cards of the Units, Variants and Modifier groups sections: one per draft, made once and kept
// while the draft is in its list. `changed` redraws the form and marks it changed, `edited` only
// marks it changed (for fields whose value nothing else shows).
struct ProductEditorCardCallbacks {
    std::function<void()> changed;
    std::function<void()> edited;
    std::function<void()> remove;
};

class ProductEditorCard : public QFrame {
public:
    explicit ProductEditorCard(const QString& objectName, QWidget* parent = nullptr);
    // Shows the draft again (heading, chips, what may be removed).
    virtual void refresh() = 0;
    // Runs the card's field checks, showing their messages; false when one fails.
    virtual bool validate() = 0;

protected:
    // The heading row: the name (or `fallback`) and the remove button.
    void buildHeading(const QString& fallback, bool bold, bool closeIcon, std::function<void()> remove);
    void setHeading(const std::string& name);
    QVBoxLayout* column_;
    QLabel* title_ = nullptr;
    QToolButton* remove_ = nullptr;
    QString fallback_;
};

class UnitRow final : public ProductEditorCard {
public:
    UnitRow(std::shared_ptr<product_editor::UnitDraft> draft, ProductEditorCardCallbacks callbacks,
            std::function<void(product_editor::UnitRole, bool)> roleChanged, QWidget* parent = nullptr);
    void refresh() override;
    bool validate() override;
    void setRemovable(bool removable);
    const std::shared_ptr<product_editor::UnitDraft>& draft() const { return draft_; }

private:
    void fillTypes();

    std::shared_ptr<product_editor::UnitDraft> draft_;
    ProductEditorCardCallbacks callbacks_;
    NelvoInputFrame* code_;
    NelvoInputFrame* name_;
    NelvoDropdown* type_;
    FormattedNumberField* factor_;
    NelvoInputFrame* precision_;
    QPushButton* base_;
    QPushButton* sale_;
    QPushButton* purchase_;
};

class VariantRow final : public ProductEditorCard {
public:
    VariantRow(std::shared_ptr<product_editor::VariantDraft> draft, ProductEditorCardCallbacks callbacks,
               std::function<void(bool)> defaultChanged, QWidget* parent = nullptr);
    void refresh() override;
    bool validate() override;
    const std::shared_ptr<product_editor::VariantDraft>& draft() const { return draft_; }

private:
    std::shared_ptr<product_editor::VariantDraft> draft_;
    FormattedNumberField* price_;
    FormattedNumberField* stock_;
    QPushButton* default_;
    QPushButton* active_;
    QPushButton* track_;
};

class OptionRow final : public ProductEditorCard {
public:
    OptionRow(std::shared_ptr<product_editor::ModifierOptionDraft> draft,
              ProductEditorCardCallbacks callbacks, QWidget* parent = nullptr);
    void refresh() override;
    bool validate() override;

private:
    std::shared_ptr<product_editor::ModifierOptionDraft> draft_;
    FormattedNumberField* price_;
};

class GroupCard final : public ProductEditorCard {
public:
    GroupCard(std::shared_ptr<product_editor::ModifierGroupDraft> draft, ProductEditorCardCallbacks callbacks,
              QWidget* parent = nullptr);
    void refresh() override;
    bool validate() override;
    const std::shared_ptr<product_editor::ModifierGroupDraft>& draft() const { return draft_; }

private:
    std::shared_ptr<product_editor::ModifierGroupDraft> draft_;
    ProductEditorCardCallbacks callbacks_;
    NelvoInputFrame* min_;
    QPushButton* required_;
    QPushButton* quantity_;
    QVBoxLayout* options_;
    std::map<const product_editor::ModifierOptionDraft*, QPointer<OptionRow>> optionRows_;
};

// One row of "Other important dates", kept while its entry is in the list.
class ImportantDateRow final : public QWidget {
public:
    ImportantDateRow(std::shared_ptr<product_editor::ImportantDateDraft> draft, std::function<void()> changed,
                     std::function<void()> remove,
                     const std::function<std::optional<QDate>(QWidget*, const DatePickerRequest&)>& picker,
                     QWidget* parent);
    void refresh();

private:
    std::shared_ptr<product_editor::ImportantDateDraft> draft_;
    DatePickerField* date_;
};

// Keeps one card per draft in `layout`, in the drafts' order: new drafts get a card from `make`,
// cards of drafts that left go, the others stay as they are (and are refreshed).
template <typename Draft, typename Card, typename Make>
void syncCards(QVBoxLayout* layout, const std::vector<std::shared_ptr<Draft>>& drafts,
               std::map<const Draft*, QPointer<Card>>& cards, Make make);

}  // namespace nelvo

#include "features/products/presentation/product_editor/product_editor_sync_cards.h"
