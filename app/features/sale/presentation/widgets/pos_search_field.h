#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QWidget;

namespace nelvo {

class PosSearchController;
class SearchSuggestionsPopup;
struct PosProduct;
struct ProductNameMatch;
struct SearchSuggestion;

// Which of the sale page's two search fields offers suggestions: the header's while the cart is
// collapsed, the floating bar's while it is expanded, none while the split moves.
enum class PosSearchForm { none, header, floating };

// What the search field asks of the page.
struct PosSearchFieldInputs {
    PosSearchController* search = nullptr;
    std::function<PosSearchForm()> suggestingForm{};
    // Of the listed products, the names that contain `text` (or are it, `wholeName`).
    std::function<QCoro::Task<std::vector<ProductNameMatch>>(std::string text, bool wholeName,
                                                             std::size_t limit)>
        listedNames{};
    // The whole listed product named `name`, or none.
    std::function<QCoro::Task<std::optional<PosProduct>>(QString name)> productNamed{};
    std::function<void(const PosProduct& product)> productTapped{};
    // Puts a store code typed or scanned into a field in the cart; true when it did. None: every
    // text is a search.
    std::function<QCoro::Task<bool>(QString code)> scanIntoCart{};
    std::function<void(std::exception_ptr)> reportError{};
};

// The sale page's search: the header field, the floating bar's field and the suggestions popup of
// each, of which only the suggesting field's opens (recent searches and product names from the
// whole list). Both fields show the same text. Enter first sells a code scanned into either field;
// any other text, in the suggesting field, is searched and the highlighted suggestion picked.
class PosSearchField final : public QObject {
    Q_OBJECT
public:
    // The suggestions float over `page`, which the fields are laid out in.
    PosSearchField(PosSearchFieldInputs inputs, QWidget* page);

    QLineEdit* headerField() const { return header_; }
    QLineEdit* floatingField() const { return floating_; }
    SearchSuggestionsPopup* headerSuggestions() const { return headerSuggestions_; }
    SearchSuggestionsPopup* floatingSuggestions() const { return floatingSuggestions_; }

    // The query changed elsewhere: the fields show it unless the cashier is typing.
    void syncToQuery(const QString& query);
    // Empties the query, both fields and the suggestions.
    void clear();
    void hideSuggestions();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* makeField(const QString& name);
    SearchSuggestionsPopup* makeSuggestions(QLineEdit* field, const QString& name);
    SearchSuggestionsPopup* suggestionsOf(const QLineEdit* field) const;
    QLineEdit* suggestingField() const;
    void edited(QLineEdit* field, const QString& text);
    // Looks the product names for the field's text up, then shows the suggestions again.
    void lookUpNames(QLineEdit* field);
    std::vector<SearchSuggestion> suggestionsFor(const QLineEdit* field) const;
    void pickSuggestion(const QString& option);
    // Enter in a field: a store code is scanned into the cart; other text, in the suggesting form,
    // is searched (saved to the recent searches, the highlighted suggestion picked).
    void submitText(QString text, std::optional<QString> highlighted, bool suggesting);
    void reportError(std::exception_ptr error);

    PosSearchFieldInputs inputs_;
    QWidget* page_;
    QLineEdit* header_ = nullptr;
    QLineEdit* floating_ = nullptr;
    SearchSuggestionsPopup* headerSuggestions_ = nullptr;
    SearchSuggestionsPopup* floatingSuggestions_ = nullptr;
    // The listed product names that contain `namesFor_`, the trimmed text they were looked up for.
    QStringList names_;
    QString namesFor_;
    // Bumped by every suggestion lookup, so a slower older one is dropped.
    std::uint64_t suggestionGeneration_ = 0;
    bool suggestionLookupRunning_ = false;
    QLineEdit* suggestionsWanted_ = nullptr;
};

}  // namespace nelvo
