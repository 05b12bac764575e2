/*
 * Builds a modal dialog around one form object, a listing or a request, and keeps its widgets and
 * that form in step. Both constructors store their form and call build, which adds the sections
 * from top to bottom and ends in showForm. From then on each edit goes straight into the form
 * through the references that text, choice and flag return. Picking a product lets the form change
 * itself, after which showForm copies its texts back into the widgets. The form's numbersRead
 * decides through numbersChanged whether Save is enabled.
 */
#include "features/marketplace/presentation/pages/marketplace_item_editor.h"

#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "features/marketplace/presentation/pages/marketplace_item_editor_choices.h"
#include "features/marketplace/presentation/pages/marketplace_labels.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// Shared by the scrolled content, fixed at this width, and the scroll area around it, which asks
// for at least 560 + 16 = 576 px.
constexpr int kColumnWidth = 560;

// Pairs each stored value with its translated label, in the order given. The value part is what
// addPicker later writes to the form, so the translated label never ends up there.
QList<NelvoDropdownItem> pickerItems(const std::vector<std::string>& values,
                                     const std::function<QString(const std::string&)>& label) {
    QList<NelvoDropdownItem> items;
    for (const std::string& value : values) {
        items.push_back({QString::fromStdString(value), label(value), {}});
    }
    return items;
}

}  // namespace

// Sets listing_ and leaves request_ null; the other methods tell the two kinds apart by that, so
// the form passed in must not be null. The flag given to build has to agree with the pointer that
// was set, here true for a listing. Editing changes nothing but the heading.
MarketplaceItemEditor::MarketplaceItemEditor(std::shared_ptr<MarketplaceListingForm> form,
                                             std::vector<PosProduct> catalogue, bool editing, QWidget* parent)
    : QDialog(parent), listing_(std::move(form)), catalogue_(std::move(catalogue)) {
    const AppLocalizations& t = localizationsOf(this);
    build(editing ? t.marketplaceEditListing() : t.marketplaceCreateListing(), true);
}

MarketplaceItemEditor::MarketplaceItemEditor(std::shared_ptr<MarketplaceRequestForm> form,
                                             std::vector<PosProduct> catalogue, bool editing, QWidget* parent)
    : QDialog(parent), request_(std::move(form)), catalogue_(std::move(catalogue)) {
    const AppLocalizations& t = localizationsOf(this);
    build(editing ? t.marketplaceEditRequest() : t.marketplaceCreateRequest(), false);
}

// Gives a writable reference into whichever form is set, so the same call serves for reading and
// for storing. The two forms name some values differently: price is targetPrice on a request and
// location is desiredLocation.
QString& MarketplaceItemEditor::text(Field field) {
    if (listing_) {
        switch (field) {
            case Field::title:
                return listing_->title;
            case Field::productName:
                return listing_->productName;
            case Field::category:
                return listing_->category;
            case Field::description:
                return listing_->description;
            case Field::quantity:
                return listing_->quantity;
            case Field::price:
                return listing_->price;
            case Field::location:
                // Leaves the switch for the return below it, so each path returns a reference
                // without a default case, and a compiler that checks enum switches can still point
                // out a new Field that has no case.
                break;
        }
        return listing_->location;
    }
    switch (field) {
        case Field::title:
            return request_->title;
        case Field::productName:
            return request_->productName;
        case Field::category:
            return request_->category;
        case Field::description:
            return request_->description;
        case Field::quantity:
            return request_->quantity;
        case Field::price:
            return request_->targetPrice;
        case Field::location:
            break;
    }
    return request_->desiredLocation;
}

// Looks up by name a value that is picked from a list. Any name other than status or visibility
// ends at urgency, which only a request has, so that name must not be asked for while a listing is
// edited.
std::string& MarketplaceItemEditor::choice(const char* which) {
    const std::string name(which);
    if (name == "status") {
        return listing_ ? listing_->status : request_->status;
    }
    if (name == "visibility") {
        return listing_ ? listing_->visibility : request_->visibility;
    }
    return request_->urgency;
}

// Works like choice, for the yes or no values. The name direct needs a listing and the last
// return, reached with quote, needs a request; negotiable is the one name that suits both.
bool& MarketplaceItemEditor::flag(const char* which) {
    const std::string name(which);
    if (name == "negotiable") {
        return listing_ ? listing_->negotiable : request_->negotiable;
    }
    if (name == "direct") {
        return listing_->directPurchase;
    }
    return request_->quoteRequested;
}

// The order of calls sets the order on screen, and showForm has to come last: it fills the text
// fields and then, through numbersChanged, touches the number message and Save, which addFooter
// creates.
void MarketplaceItemEditor::build(const QString& heading, bool listing) {
    setObjectName(listing ? QStringLiteral("marketplaceListingEditor")
                          : QStringLiteral("marketplaceRequestEditor"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 20);
    outer->setSpacing(16);
    auto* title = NelvoText::label(heading, NelvoTextStyle::headlineSmall, this);
    title->setObjectName(QStringLiteral("marketplaceEditorTitle"));
    keepStartAligned(title);
    outer->addWidget(title);

    QVBoxLayout* column = addScrollingColumn(outer);
    addProductPicker(column, listing);
    addDescriptionFields(column, listing);
    addAmountFields(column, listing);
    addPickers(column, listing);
    addToggles(column, listing);
    column->addStretch(1);
    addFooter(outer);

    // Preselects the form's product when the catalogue still holds its id; otherwise the picker is
    // left as it is and the id in the form stays untouched. The picker is set directly and not
    // through chooseProduct, so opening the dialog does not make the form take on the product
    // again.
    if (const std::optional<std::string>& id = listing_ ? listing_->productId : request_->productId;
        id && marketplaceFindProductById(catalogue_, id)) {
        product_->setValue(QString::fromStdString(*id));
    }
    showForm();
}

// Returns the layout of the scrolled content widget. The section builders use its parentWidget()
// as the parent of their fields, which puts these inside the scroll area, while the heading and
// footer sit outside it and stay in view.
QVBoxLayout* MarketplaceItemEditor::addScrollingColumn(QVBoxLayout* outer) {
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    content->setFixedWidth(kColumnWidth);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Qt wants the content's layout in place before setWidget, or the content may not show. The
    // scroll area owns the content from here on.
    scroll->setWidget(content);
    // The 16 px beyond the column leave room for a vertical scroll bar, since the horizontal one
    // is switched off and could not bring a covered edge into view.
    scroll->setMinimumWidth(kColumnWidth + 16);
    scroll->setMinimumHeight(420);
    outer->addWidget(scroll, 1);
    return column;
}

void MarketplaceItemEditor::addProductPicker(QVBoxLayout* column, bool listing) {
    const AppLocalizations& t = localizationsOf(this);
    product_ = new NelvoDropdown(column->parentWidget());
    product_->setObjectName(QStringLiteral("marketplaceEditorProduct"));
    product_->setLabel(listing ? t.marketplaceStoreProduct() : t.marketplaceReferenceProduct());
    // The first entry carries an invalid QVariant and stands for no product; chooseProduct turns
    // it into an empty optional. The catalogue follows in its own order.
    QList<NelvoDropdownItem> products{
        {QVariant(), listing ? t.marketplaceFreeformListing() : t.marketplaceFreeformRequest(), {}}};
    for (const PosProduct& product : catalogue_) {
        products.push_back({QString::fromStdString(product.id), QString::fromStdString(product.name), {}});
    }
    product_->setItems(products);
    product_->setOnChanged([this](const QVariant& value) { chooseProduct(value); });
    column->addWidget(product_);
}

void MarketplaceItemEditor::addDescriptionFields(QVBoxLayout* column, bool listing) {
    const AppLocalizations& t = localizationsOf(this);
    title_ = addTextField(column, Field::title,
                          listing ? t.marketplaceListingTitle() : t.marketplaceRequestTitle(),
                          "marketplaceEditorTitleField");
    productName_ =
        addTextField(column, Field::productName, t.marketplaceProductName(), "marketplaceEditorProductName");
    category_ =
        addTextField(column, Field::category, t.catalogImportCategoryLabel(), "marketplaceEditorCategory");

    QWidget* content = column->parentWidget();
    auto* descriptionLabel =
        NelvoText::label(t.barcodeDialogsDescription(), NelvoTextStyle::labelLarge, content);
    keepStartAligned(descriptionLabel);
    column->addWidget(descriptionLabel);
    description_ = new QPlainTextEdit(content);
    description_->setObjectName(QStringLiteral("marketplaceEditorDescription"));
    // Three lines of text plus 20 px: with a line spacing of 18 px the field is 3 * 18 + 20 = 74
    // px high, and longer text scrolls inside it.
    description_->setFixedHeight(QFontMetrics(description_->font()).lineSpacing() * 3 + 20);
    // Skipped while showForm fills the field, because the editor may hand the text back changed,
    // for instance a stored \r\n as \n, and the form would then be altered without any typing.
    connect(description_, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_) {
            text(Field::description) = description_->toPlainText();
        }
    });
    column->addWidget(description_);
}

// The two controller members go in by reference and are set by addNumberField; showForm needs them
// later to replace the numbers.
void MarketplaceItemEditor::addAmountFields(QVBoxLayout* column, bool listing) {
    const AppLocalizations& t = localizationsOf(this);
    quantity_ = addNumberField(column, Field::quantity, quantityText_,
                               listing ? t.marketplaceQuantity() : t.marketplaceQuantityNeeded(),
                               "marketplaceEditorQuantity");
    price_ =
        addNumberField(column, Field::price, priceText_,
                       listing ? t.productsPrice() : t.marketplaceTargetPrice(), "marketplaceEditorPrice");
    location_ = addTextField(column, Field::location,
                             listing ? t.marketplaceLocation() : t.marketplaceDesiredLocation(),
                             "marketplaceEditorLocation");
}

void MarketplaceItemEditor::addPickers(QVBoxLayout* column, bool listing) {
    const AppLocalizations& t = localizationsOf(this);
    // The label lambdas hold this pointer but run inside pickerItems, before this method returns,
    // so they do not outlive the texts.
    const AppLocalizations* texts = &t;
    // The form's present values go in along with the kind. A listing passes an empty urgency since
    // request_ is null there.
    const MarketplaceItemEditorChoices offered = marketplaceItemEditorChoices(
        listing, listing ? std::string() : request_->urgency, choice("status"), choice("visibility"));
    if (!listing) {
        urgency_ = addPicker(
            column, "urgency", t.marketplaceUrgency(),
            pickerItems(offered.urgencies,
                        [texts](const std::string& v) { return marketplaceUrgencyLabel(*texts, v); }),
            "marketplaceEditorUrgency");
    }
    status_ =
        addPicker(column, "status", t.marketplaceStatus(),
                  pickerItems(offered.statuses,
                              [texts](const std::string& v) { return marketplaceStatusLabel(*texts, v); }),
                  "marketplaceEditorStatus");
    visibility_ = addPicker(
        column, "visibility", t.marketplaceVisibility(),
        pickerItems(offered.visibilities,
                    [texts](const std::string& v) { return marketplaceVisibilityLabel(*texts, v); }),
        "marketplaceEditorVisibility");
}

// A listing gets direct purchase above negotiable, a request gets negotiable above the quote
// switch. The switch that does not apply is not created and its member stays null.
void MarketplaceItemEditor::addToggles(QVBoxLayout* column, bool listing) {
    const AppLocalizations& t = localizationsOf(this);
    if (listing) {
        direct_ =
            addToggle(column, "direct", t.marketplaceDirectPurchaseEnabled(), "marketplaceEditorDirect");
    }
    negotiable_ = addToggle(column, "negotiable", t.marketplaceNegotiable(), "marketplaceEditorNegotiable");
    if (!listing) {
        quote_ = addToggle(column, "quote", t.marketplaceQuoteRequested(), "marketplaceEditorQuote");
    }
}

void MarketplaceItemEditor::addFooter(QVBoxLayout* outer) {
    const AppLocalizations& t = localizationsOf(this);
    numberMessage_ = NelvoText::label(t.validatorNumber(), NelvoTextStyle::bodySmall, this);
    numberMessage_->setObjectName(QStringLiteral("marketplaceEditorNumberMessage"));
    NelvoText::setTone(numberMessage_, NelvoTextTone::danger);
    keepStartAligned(numberMessage_);
    outer->addWidget(numberMessage_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new NelvoButton(t.commonCancel(), NelvoButtonVariant::ghost, NelvoButtonSize::md, this);
    cancel_->setObjectName(QStringLiteral("marketplaceEditorCancel"));
    // Closing this way undoes nothing: what was typed is already in the shared form, so the caller
    // has to look at the dialog's result before using it.
    cancel_->setOnPressed([this] { reject(); });
    save_ = new NelvoButton(t.commonSave(), NelvoButtonVariant::primary, NelvoButtonSize::md, this);
    save_->setObjectName(QStringLiteral("marketplaceEditorSave"));
    // Asks the form again instead of relying on the button's enabled state. One of the two
    // pointers is null, hence the check before each call. Nothing is copied on accept, as the form
    // already holds the values.
    save_->setOnPressed([this] {
        if ((listing_ && listing_->numbersRead()) || (request_ && request_->numbersRead())) {
            accept();
        }
    });
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);
    outer->addLayout(buttons);
}

// Starts the field empty and leaves the first fill to showForm. The handler keeps the Field and
// not a reference, so it looks up the form's value anew at each change.
NelvoInputFrame* MarketplaceItemEditor::addTextField(QVBoxLayout* column, Field field, const QString& label,
                                                     const char* name) {
    auto* frame = new NelvoInputFrame(column->parentWidget());
    frame->setObjectName(QString::fromLatin1(name));
    frame->setLabel(label);
    connect(frame->editor(), &QLineEdit::textChanged, this, [this, field](const QString& value) {
        if (!filling_) {
            text(field) = value;
        }
    });
    column->addWidget(frame);
    return frame;
}

FormattedNumberField* MarketplaceItemEditor::addNumberField(QVBoxLayout* column, Field field,
                                                            TextController*& controller, const QString& label,
                                                            const char* name) {
    // Takes the form's text at creation, before the handler below is connected. A change signalled
    // this early would run numbersChanged, which uses the message and Save button that addFooter
    // has yet to create.
    controller = new TextController(text(field), this);
    auto* number = new FormattedNumberField(controller, column->parentWidget());
    number->setObjectName(QString::fromLatin1(name));
    number->setLabel(label);
    number->setDecimalPlaces(2);
    number->setRequired(false);
    // Has no filling_ check, unlike the text fields, so texts set by showForm also pass through
    // here. The form is written first because numbersChanged reads the form and not the field.
    connect(controller, &TextController::textChanged, this, [this, field](const QString& value) {
        text(field) = value;
        numbersChanged();
    });
    column->addWidget(number);
    return number;
}

NelvoDropdown* MarketplaceItemEditor::addPicker(QVBoxLayout* column, const char* which, const QString& label,
                                                const QList<NelvoDropdownItem>& items, const char* name) {
    auto* picker = new NelvoDropdown(column->parentWidget());
    picker->setObjectName(QString::fromLatin1(name));
    picker->setLabel(label);
    picker->setItems(items);
    picker->setValue(QString::fromStdString(choice(which)));
    // The lambda keeps the bare pointer which, so callers must pass a string that outlives the
    // picker; the string literals used here do.
    picker->setOnChanged([this, which, picker](const QVariant& value) {
        // A pick that reports no value keeps the previous one.
        if (value.isValid() && !value.toString().isEmpty()) {
            choice(which) = value.toString().toStdString();
            picker->setValue(value);
        }
    });
    column->addWidget(picker);
    return picker;
}

QCheckBox* MarketplaceItemEditor::addToggle(QVBoxLayout* column, const char* which, const QString& label,
                                            const char* name) {
    auto* box = new QCheckBox(label, column->parentWidget());
    box->setObjectName(QString::fromLatin1(name));
    // Set before the connection is made, so showing the stored state does not write to the form.
    // The handler keeps the pointer which, as in addPicker, and needs a literal too.
    box->setChecked(flag(which));
    connect(box, &QCheckBox::toggled, this, [this, which](bool on) { flag(which) = on; });
    column->addWidget(box);
    return box;
}

void MarketplaceItemEditor::chooseProduct(const QVariant& value) {
    product_->setValue(value);
    // Stays empty for the freeform entry, whose value is invalid; an entry with the id p7 gives an
    // optional holding p7. The form gets the whole catalogue to find the product in.
    std::optional<std::string> id;
    if (value.isValid() && !value.toString().isEmpty()) {
        id = value.toString().toStdString();
    }
    if (listing_) {
        listing_->chooseProduct(catalogue_, id);
    } else {
        request_->chooseProduct(catalogue_, id);
    }
    showForm();
}

// Copies the form into the widgets, both at opening and after a product was chosen. Fields that
// already show the right text are left alone, since setText and setPlainText would reset the
// cursor and the undo history.
void MarketplaceItemEditor::showForm() {
    filling_ = true;
    const auto fill = [](NelvoInputFrame* frame, const QString& value) {
        if (frame->editor()->text() != value) {
            frame->editor()->setText(value);
        }
    };
    fill(title_, text(Field::title));
    fill(productName_, text(Field::productName));
    fill(category_, text(Field::category));
    fill(location_, text(Field::location));
    if (description_->toPlainText() != text(Field::description)) {
        description_->setPlainText(text(Field::description));
    }
    // Lowered before the numbers are set; their handler does not look at it and stores the same
    // text again.
    filling_ = false;
    quantityText_->setText(text(Field::quantity));
    priceText_->setText(text(Field::price));
    // Called directly because setting an unchanged text need not signal anything, and at opening
    // the message and Save still need their first state.
    numbersChanged();
}

// Shows the message exactly when Save is disabled, from one reading of the form, so the two cannot
// disagree. Call it after the form was written, not before.
void MarketplaceItemEditor::numbersChanged() {
    const bool read = listing_ ? listing_->numbersRead() : request_->numbersRead();
    numberMessage_->setVisible(!read);
    save_->setEnabled(read);
}

}  // namespace nelvo
