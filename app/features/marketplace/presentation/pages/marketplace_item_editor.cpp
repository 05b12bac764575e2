#include "features/marketplace/presentation/pages/marketplace_item_editor.h"

#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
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

constexpr int kColumnWidth = 560;

QList<NelvoDropdownItem> choices(const std::vector<const char*>& values,
                                 const std::function<QString(const std::string&)>& label,
                                 const std::string& current) {
    QList<NelvoDropdownItem> items;
    bool offered = false;
    for (const char* value : values) {
        items.push_back({QString::fromLatin1(value), label(value), {}});
        offered = offered || current == value;
    }
    // A stored value outside the offered ones stays until another is picked.
    if (!offered) {
        items.push_back({QString::fromStdString(current), label(current), {}});
    }
    return items;
}

}  // namespace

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

void MarketplaceItemEditor::build(const QString& heading, bool listing) {
    const AppLocalizations& t = localizationsOf(this);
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

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    content->setFixedWidth(kColumnWidth);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    scroll->setWidget(content);
    scroll->setMinimumWidth(kColumnWidth + 16);
    scroll->setMinimumHeight(420);
    outer->addWidget(scroll, 1);

    product_ = new NelvoDropdown(content);
    product_->setObjectName(QStringLiteral("marketplaceEditorProduct"));
    product_->setLabel(listing ? t.marketplaceStoreProduct() : t.marketplaceReferenceProduct());
    QList<NelvoDropdownItem> products{
        {QVariant(), listing ? t.marketplaceFreeformListing() : t.marketplaceFreeformRequest(), {}}};
    for (const PosProduct& product : catalogue_) {
        products.push_back({QString::fromStdString(product.id), QString::fromStdString(product.name), {}});
    }
    product_->setItems(products);
    product_->setOnChanged([this](const QVariant& value) { chooseProduct(value); });
    column->addWidget(product_);

    const auto textField = [this, column, content](Field field, const QString& label, const char* name) {
        auto* frame = new NelvoInputFrame(content);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setLabel(label);
        connect(frame->editor(), &QLineEdit::textChanged, this, [this, field](const QString& value) {
            if (!filling_) {
                text(field) = value;
            }
        });
        column->addWidget(frame);
        return frame;
    };
    title_ = textField(Field::title, listing ? t.marketplaceListingTitle() : t.marketplaceRequestTitle(),
                       "marketplaceEditorTitleField");
    productName_ = textField(Field::productName, t.marketplaceProductName(), "marketplaceEditorProductName");
    category_ = textField(Field::category, t.catalogImportCategoryLabel(), "marketplaceEditorCategory");

    auto* descriptionLabel =
        NelvoText::label(t.barcodeDialogsDescription(), NelvoTextStyle::labelLarge, content);
    keepStartAligned(descriptionLabel);
    column->addWidget(descriptionLabel);
    description_ = new QPlainTextEdit(content);
    description_->setObjectName(QStringLiteral("marketplaceEditorDescription"));
    description_->setFixedHeight(QFontMetrics(description_->font()).lineSpacing() * 3 + 20);
    connect(description_, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_) {
            text(Field::description) = description_->toPlainText();
        }
    });
    column->addWidget(description_);

    const auto numberField = [this, column, content](Field field, TextController*& controller,
                                                     const QString& label, const char* name) {
        controller = new TextController(text(field), this);
        auto* number = new FormattedNumberField(controller, content);
        number->setObjectName(QString::fromLatin1(name));
        number->setLabel(label);
        number->setDecimalPlaces(2);
        number->setRequired(false);
        connect(controller, &TextController::textChanged, this, [this, field](const QString& value) {
            text(field) = value;
            numbersChanged();
        });
        column->addWidget(number);
        return number;
    };
    quantity_ = numberField(Field::quantity, quantityText_,
                            listing ? t.marketplaceQuantity() : t.marketplaceQuantityNeeded(),
                            "marketplaceEditorQuantity");
    price_ = numberField(Field::price, priceText_, listing ? t.productsPrice() : t.marketplaceTargetPrice(),
                         "marketplaceEditorPrice");
    location_ = textField(Field::location, listing ? t.marketplaceLocation() : t.marketplaceDesiredLocation(),
                          "marketplaceEditorLocation");

    const AppLocalizations* texts = &t;
    const auto dropdown = [this, column, content](const char* which, const QString& label,
                                                  const QList<NelvoDropdownItem>& items, const char* name) {
        auto* picker = new NelvoDropdown(content);
        picker->setObjectName(QString::fromLatin1(name));
        picker->setLabel(label);
        picker->setItems(items);
        picker->setValue(QString::fromStdString(choice(which)));
        picker->setOnChanged([this, which, picker](const QVariant& value) {
            // A pick that reports no value keeps the previous one.
            if (value.isValid() && !value.toString().isEmpty()) {
                choice(which) = value.toString().toStdString();
                picker->setValue(value);
            }
        });
        column->addWidget(picker);
        return picker;
    };
    if (!listing) {
        urgency_ = dropdown("urgency", t.marketplaceUrgency(),
                            choices(
                                {"low", "standard", "high", "urgent"},
                                [texts](const std::string& v) { return marketplaceUrgencyLabel(*texts, v); },
                                request_->urgency),
                            "marketplaceEditorUrgency");
    }
    const std::vector<const char*> statuses =
        listing ? std::vector<const char*>{"draft", "active", "paused", "archived"}
                : std::vector<const char*>{"draft", "active", "paused", "closed", "archived"};
    status_ =
        dropdown("status", t.marketplaceStatus(),
                 choices(
                     statuses, [texts](const std::string& v) { return marketplaceStatusLabel(*texts, v); },
                     choice("status")),
                 "marketplaceEditorStatus");
    visibility_ =
        dropdown("visibility", t.marketplaceVisibility(),
                 choices(
                     {"public", "private", "hidden"},
                     [texts](const std::string& v) { return marketplaceVisibilityLabel(*texts, v); },
                     choice("visibility")),
                 "marketplaceEditorVisibility");

    const auto toggle = [this, column, content](const char* which, const QString& label, const char* name) {
        auto* box = new QCheckBox(label, content);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(flag(which));
        connect(box, &QCheckBox::toggled, this, [this, which](bool on) { flag(which) = on; });
        column->addWidget(box);
        return box;
    };
    if (listing) {
        direct_ = toggle("direct", t.marketplaceDirectPurchaseEnabled(), "marketplaceEditorDirect");
    }
    negotiable_ = toggle("negotiable", t.marketplaceNegotiable(), "marketplaceEditorNegotiable");
    if (!listing) {
        quote_ = toggle("quote", t.marketplaceQuoteRequested(), "marketplaceEditorQuote");
    }
    column->addStretch(1);

    numberMessage_ = NelvoText::label(t.validatorNumber(), NelvoTextStyle::bodySmall, this);
    numberMessage_->setObjectName(QStringLiteral("marketplaceEditorNumberMessage"));
    NelvoText::setTone(numberMessage_, NelvoTextTone::danger);
    keepStartAligned(numberMessage_);
    outer->addWidget(numberMessage_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new NelvoButton(t.commonCancel(), NelvoButtonVariant::ghost, NelvoButtonSize::md, this);
    cancel_->setObjectName(QStringLiteral("marketplaceEditorCancel"));
    cancel_->setOnPressed([this] { reject(); });
    save_ = new NelvoButton(t.commonSave(), NelvoButtonVariant::primary, NelvoButtonSize::md, this);
    save_->setObjectName(QStringLiteral("marketplaceEditorSave"));
    save_->setOnPressed([this] {
        if ((listing_ && listing_->numbersRead()) || (request_ && request_->numbersRead())) {
            accept();
        }
    });
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);
    outer->addLayout(buttons);

    if (const std::optional<std::string>& id = listing_ ? listing_->productId : request_->productId;
        id && marketplaceFindProductById(catalogue_, id)) {
        product_->setValue(QString::fromStdString(*id));
    }
    showForm();
}

void MarketplaceItemEditor::chooseProduct(const QVariant& value) {
    product_->setValue(value);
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
    filling_ = false;
    quantityText_->setText(text(Field::quantity));
    priceText_->setText(text(Field::price));
    numbersChanged();
}

void MarketplaceItemEditor::numbersChanged() {
    const bool read = listing_ ? listing_->numbersRead() : request_->numbersRead();
    numberMessage_->setVisible(!read);
    save_->setEnabled(read);
}

}  // namespace nelvo
