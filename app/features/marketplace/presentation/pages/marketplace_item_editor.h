/*
 * Declares a dialog that edits a listing form or a request form through one set of widgets. The
 * constructor chosen decides which form pointer is set, and with it which fields exist. Private
 * builders create the widgets and bind them to the form, and the accessors hand these widgets out.
 * The form is shared with the caller, so edits reach it at once, even if the dialog is then
 * cancelled.
 */
#pragma once

#include "features/marketplace/presentation/pages/marketplace_editor_forms.h"

#include "design_system/controls/nelvo_dropdown_item.h"

#include <QDialog>
#include <QList>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace nelvo {

class FormattedNumberField;
class NelvoButton;
class NelvoDropdown;
class NelvoInputFrame;
class TextController;

// The 560 px dialog that creates or edits a listing or a request. It only collects: the values
// typed live in the form it is given, which the caller reads once the dialog closed with Save.
// Save stays disabled while a number does not read as one.
class MarketplaceItemEditor final : public QDialog {
    Q_OBJECT
public:
    // The form must not be null. The catalogue becomes the dialog's own, so later changes to the
    // caller's vector do not show here.
    MarketplaceItemEditor(std::shared_ptr<MarketplaceListingForm> form, std::vector<PosProduct> catalogue,
                          bool editing, QWidget* parent = nullptr);
    MarketplaceItemEditor(std::shared_ptr<MarketplaceRequestForm> form, std::vector<PosProduct> catalogue,
                          bool editing, QWidget* parent = nullptr);

    // The accessors return widgets and controllers that belong to the dialog, so the pointers must
    // not be used after it is gone.
    NelvoDropdown* productPicker() const { return product_; }
    NelvoInputFrame* titleField() const { return title_; }
    NelvoInputFrame* productNameField() const { return productName_; }
    NelvoInputFrame* categoryField() const { return category_; }
    QPlainTextEdit* descriptionField() const { return description_; }
    FormattedNumberField* quantityField() const { return quantity_; }
    FormattedNumberField* priceField() const { return price_; }
    NelvoInputFrame* locationField() const { return location_; }
    NelvoDropdown* statusPicker() const { return status_; }
    NelvoDropdown* visibilityPicker() const { return visibility_; }
    // Null when a listing is edited.
    NelvoDropdown* urgencyPicker() const { return urgency_; }
    // Null when a request is edited.
    QCheckBox* directSwitch() const { return direct_; }
    QCheckBox* negotiableSwitch() const { return negotiable_; }
    // Null when a listing is edited.
    QCheckBox* quoteSwitch() const { return quote_; }
    TextController* quantityText() const { return quantityText_; }
    TextController* priceText() const { return priceText_; }
    NelvoButton* saveButton() const { return save_; }
    NelvoButton* cancelButton() const { return cancel_; }
    QLabel* numberMessage() const { return numberMessage_; }

private:
    enum class Field { title, productName, category, description, quantity, price, location };
    // These three return references into the form that is set, for reading and writing alike. The
    // names understood are status, visibility and urgency for choice, and negotiable, direct and
    // quote for flag.
    QString& text(Field field);
    std::string& choice(const char* which);
    bool& flag(const char* which);
    // The dialog, one function per section from the top down.
    void build(const QString& heading, bool listing);
    QVBoxLayout* addScrollingColumn(QVBoxLayout* outer);
    void addProductPicker(QVBoxLayout* column, bool listing);
    void addDescriptionFields(QVBoxLayout* column, bool listing);
    void addAmountFields(QVBoxLayout* column, bool listing);
    void addPickers(QVBoxLayout* column, bool listing);
    void addToggles(QVBoxLayout* column, bool listing);
    void addFooter(QVBoxLayout* outer);
    // One field of the form, added to the column and bound to the form's value.
    NelvoInputFrame* addTextField(QVBoxLayout* column, Field field, const QString& label, const char* name);
    // Creates the controller and stores it in the member passed by reference, besides returning
    // the field.
    FormattedNumberField* addNumberField(QVBoxLayout* column, Field field, TextController*& controller,
                                         const QString& label, const char* name);
    NelvoDropdown* addPicker(QVBoxLayout* column, const char* which, const QString& label,
                             const QList<NelvoDropdownItem>& items, const char* name);
    QCheckBox* addToggle(QVBoxLayout* column, const char* which, const QString& label, const char* name);
    // Passes the pick to the form, then refreshes the widgets from it.
    void chooseProduct(const QVariant& value);
    void showForm();
    void numbersChanged();

    // Exactly one of the two is set, by the constructor, and neither is replaced later; the
    // methods branch on which one it is.
    std::shared_ptr<MarketplaceListingForm> listing_;
    std::shared_ptr<MarketplaceRequestForm> request_;
    std::vector<PosProduct> catalogue_;
    // True while showForm fills the text fields, so that their change handlers do not write to the
    // form. The number fields ignore it.
    bool filling_ = false;

    NelvoDropdown* product_ = nullptr;
    NelvoInputFrame* title_ = nullptr;
    NelvoInputFrame* productName_ = nullptr;
    NelvoInputFrame* category_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    // Hold the texts behind the two number fields; showForm sets the numbers through them and not
    // through the fields.
    TextController* quantityText_ = nullptr;
    TextController* priceText_ = nullptr;
    FormattedNumberField* quantity_ = nullptr;
    FormattedNumberField* price_ = nullptr;
    NelvoInputFrame* location_ = nullptr;
    NelvoDropdown* status_ = nullptr;
    NelvoDropdown* visibility_ = nullptr;
    NelvoDropdown* urgency_ = nullptr;
    QCheckBox* direct_ = nullptr;
    QCheckBox* negotiable_ = nullptr;
    QCheckBox* quote_ = nullptr;
    QLabel* numberMessage_ = nullptr;
    NelvoButton* cancel_ = nullptr;
    NelvoButton* save_ = nullptr;
};

}  // namespace nelvo
