/*
 * Keeps two line edits showing one text and drives the search, the suggestions and scanned codes
 * from them. Typing goes through edited(), which mirrors the text, tells the search controller and
 * starts a name lookup for the suggesting field. The lookup's answer lands in `names_` and
 * `namesFor_`, which suggestionsFor reads when a popup refreshes. Enter is caught by eventFilter
 * and goes to submitText, which tries a scan before treating the text as a search. Lookups, picks
 * and scans finish later, so their answers meet fields that may have changed.
 */
#include "features/sale/presentation/widgets/pos_search_field.h"

#include "core/async/start_guarded.h"
#include "core/search/recent_searches.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/input/search_suggestions_popup.h"
#include "features/products/products.h"
#include "features/sale/presentation/controllers/pos_search_controller.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace nelvo {

namespace {

constexpr std::size_t kSuggestedProductNames = 6;

}  // namespace

// `inputs.search` must be set, as makeSuggestions dereferences it here. The fields come first
// because each popup is built on its own field. They start without a parent; the page has to lay
// them out.
PosSearchField::PosSearchField(PosSearchFieldInputs inputs, QWidget* page)
    : QObject(page), inputs_(std::move(inputs)), page_(page) {
    header_ = makeField(QStringLiteral("posHeaderSearch"));
    header_->setClearButtonEnabled(false);
    floating_ = makeField(QStringLiteral("posFloatingSearch"));
    headerSuggestions_ = makeSuggestions(header_, QStringLiteral("posHeader"));
    floatingSuggestions_ = makeSuggestions(floating_, QStringLiteral("posFloating"));
}

QLineEdit* PosSearchField::makeField(const QString& name) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->addAction(nelvoIcon(NelvoIconName::search), QLineEdit::LeadingPosition);
    field->installEventFilter(this);
    // textEdited fires for the user's edits and not for setText, so writing to a field from code
    // starts neither a search nor a lookup.
    connect(field, &QLineEdit::textEdited, this, [this, field](const QString& t) { edited(field, t); });
    return field;
}

SearchSuggestionsPopup* PosSearchField::makeSuggestions(QLineEdit* field, const QString& name) {
    auto* popup = new SearchSuggestionsPopup(
        field, field, page_, name, [this, field] { return suggestionsFor(field); },
        &inputs_.search->recent());
    connect(popup, &SearchSuggestionsPopup::chosen, this, &PosSearchField::pickSuggestion);
    return popup;
}

SearchSuggestionsPopup* PosSearchField::suggestionsOf(const QLineEdit* field) const {
    return field == header_ ? headerSuggestions_ : floatingSuggestions_;
}

void PosSearchField::reportError(std::exception_ptr error) {
    if (inputs_.reportError)
        inputs_.reportError(std::move(error));
}

QLineEdit* PosSearchField::suggestingField() const {
    // Without a `suggestingForm` callback the header field is the one that suggests.
    switch (inputs_.suggestingForm ? inputs_.suggestingForm() : PosSearchForm::header) {
        case PosSearchForm::header:
            return header_;
        case PosSearchForm::floating:
            return floating_;
        case PosSearchForm::none:
            break;
    }
    return nullptr;
}

std::vector<SearchSuggestion> PosSearchField::suggestionsFor(const QLineEdit* field) const {
    // The plain form has no suggestions.
    if (field != suggestingField())
        return {};
    const QString text = field->text().trimmed();
    // Names found for an older text are not offered for this one; the lookup for it brings its own.
    const QStringList names = !text.isEmpty() && text == namesFor_ ? names_ : QStringList{};
    return posSearchSuggestions(text, inputs_.search->recent(), names);
}

void PosSearchField::syncToQuery(const QString& query) {
    for (QLineEdit* field : {header_, floating_}) {
        if (auto text = inputs_.search->syncedText(query, field->text())) {
            field->setText(*text);
            field->setCursorPosition(static_cast<int>(text->size()));
        }
    }
}

void PosSearchField::clear() {
    inputs_.search->clear();
    header_->clear();
    floating_->clear();
    hideSuggestions();
}

void PosSearchField::edited(QLineEdit* field, const QString& text) {
    QLineEdit* other = field == header_ ? floating_ : header_;
    // Writing to the other field can't call edited() back, so the two don't echo each other.
    if (other->text() != text)
        other->setText(text);
    inputs_.search->textEdited(text);
    if (field == suggestingField()) {
        lookUpNames(field);
    }
}

void PosSearchField::lookUpNames(QLineEdit* field) {
    const QString text = field->text().trimmed();
    // Bumped before the empty-text exit too, so that clearing the field also outdates an answer
    // still on its way.
    const std::uint64_t asked = ++suggestionGeneration_;
    if (text.isEmpty()) {
        suggestionsOf(field)->refresh();
        return;
    }
    // One lookup at a time: keys typed meanwhile wait for it and then ask once for the latest text.
    if (suggestionLookupRunning_) {
        // Typing "c", "co", "cof" while the lookup for "c" runs only records the field; once that
        // one ends, a single lookup asks for "cof".
        suggestionsWanted_ = field;
        return;
    }
    suggestionLookupRunning_ = true;
    // The names come from the search's index over the whole list, never from decoded rows.
    startGuarded<std::vector<ProductNameMatch>>(
        this, inputs_.listedNames(text.toStdString(), false, kSuggestedProductNames),
        [this, field, text, asked](std::vector<ProductNameMatch> matches) {
            // Reset here and in the failure handler; if either left it set, every later lookup
            // would just wait.
            suggestionLookupRunning_ = false;
            // Emptied before asking again, because lookUpNames may need the slot anew. The
            // finished answer is dropped, as newer text is waiting.
            if (QLineEdit* again = std::exchange(suggestionsWanted_, nullptr)) {
                if (again == suggestingField())
                    lookUpNames(again);
                return;
            }
            // The answer counts only if no later lookup or pick came, the text is unchanged and
            // this field still suggests.
            if (asked != suggestionGeneration_ || field->text().trimmed() != text ||
                field != suggestingField())
                return;
            names_.clear();
            for (const ProductNameMatch& match : matches)
                names_ << QString::fromStdString(match.name);
            // Stored together with the names and before the refresh, since suggestionsFor offers
            // the names only when this equals the field's text.
            namesFor_ = text;
            suggestionsOf(field)->refresh();
        },
        [this](std::exception_ptr e) {
            suggestionLookupRunning_ = false;
            // A waiting request is dropped with the failed one; the next edit asks again.
            suggestionsWanted_ = nullptr;
            reportError(e);
        },
        "sale page suggestions");
}

void PosSearchField::hideSuggestions() {
    headerSuggestions_->hide();
    floatingSuggestions_->hide();
}

void PosSearchField::pickSuggestion(const QString& option) {
    hideSuggestions();
    // Outdates a running lookup and forgets a waiting one, so that neither refreshes the popup
    // just hidden.
    ++suggestionGeneration_;
    suggestionsWanted_ = nullptr;
    startGuarded<std::optional<PosProduct>>(
        this, inputs_.productNamed(option),
        [this, option](std::optional<PosProduct> product) {
            // The callback tells pick whether the option was a product, which it has then passed
            // to `productTapped`. It holds `product` by reference, so it must be called before
            // pick returns.
            const QString text = inputs_.search->pick(option, [this, &product](const QString&) {
                if (!product)
                    return false;
                inputs_.productTapped(*product);
                return true;
            });
            for (QLineEdit* field : {header_, floating_}) {
                field->setText(text);
            }
        },
        [this](std::exception_ptr e) { reportError(e); }, "sale page suggestion pick");
}

void PosSearchField::submitText(QString text, std::optional<QString> highlighted, bool suggesting) {
    // Copies the text and the highlighted suggestion, because the scan's answer may come after the
    // field or the popup has changed.
    const auto answerAsSearch = [this, text, highlighted, suggesting] {
        if (!suggesting)
            return;
        // The typed text is submitted first, then the highlighted suggestion is picked, so the
        // pick has the last word on what the fields show.
        inputs_.search->submitted(text);
        if (highlighted) {
            pickSuggestion(*highlighted);
        }
    };
    const QString code = text.trimmed();
    // With no scan callback or a blank text there is nothing to look up as a code, so the search
    // is answered at once.
    if (!inputs_.scanIntoCart || code.isEmpty()) {
        answerAsSearch();
        return;
    }
    // A wedge scanner types into whatever has the focus: a code of the store that ends up in the
    // search field is a scan, anything else is the cashier's search.
    startGuarded<bool>(
        this, inputs_.scanIntoCart(code),
        [this, answerAsSearch](bool scanned) {
            // A scan empties the query and both fields, leaving them ready for the next code. If
            // the scan check fails with an error, the text stays and isn't searched.
            if (scanned)
                clear();
            else
                answerAsSearch();
        },
        [this](std::exception_ptr e) { reportError(e); }, "sale page search scan");
}

bool PosSearchField::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || (field != header_ && field != floating_) || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QObject::eventFilter(watched, event);
    // Enter is answered here, never by the suggestions themselves: the scan check comes first, and
    // only a text that is no code picks the suggestion highlighted when the key was pressed. The
    // plain form answers no search, but a code scanned into it still sells.
    const bool suggesting = field == suggestingField();
    submitText(field->text(), suggesting ? suggestionsOf(field)->highlighted() : std::nullopt, suggesting);
    // Returning true consumes the key, so the line edit itself never handles this Enter.
    return true;
}

}  // namespace nelvo
