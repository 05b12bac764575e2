#pragma once

#include "core/search/recent_searches.h"

#include <QFrame>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;

namespace nelvo {

// The suggestions of a search field, floating over `host` just under `anchor` and as wide as it.
// It opens while the field has the focus and there is something to suggest, and closes 150 ms
// after the focus left it. Down and Up move the highlight round the list, Escape closes it, Enter
// submits the field's text and then chooses the highlighted suggestion (else the first), a click
// chooses one. Recent searches carry a remove button and, while the field is blank, a header with
// "clear all"; both change `recent` and show the list again.
class SearchSuggestionsPopup final : public QFrame {
    Q_OBJECT
public:
    using Source = std::function<std::vector<SearchSuggestion>()>;

    // `name` prefixes the object names: <name>Suggestions (this), <name>SuggestionList,
    // <name>ClearRecent and <name>RemoveRecent. `source` is asked for the suggestions each time the
    // list is shown; `recent` (may be null) is what the remove and clear buttons change.
    SearchSuggestionsPopup(QLineEdit* field, QWidget* anchor, QWidget* host, const QString& name,
                           Source source, RecentSearches* recent);

    // Shows the source's suggestions for the field now, or closes when it has none or no focus.
    void refresh();
    // Shows the list again if it is open.
    void refreshIfOpen();
    QListWidget* list() const { return list_; }
    // What the list shows, in order.
    const std::vector<SearchSuggestion>& shown() const { return shown_; }
    // The highlighted suggestion while the list is open.
    std::optional<QString> highlighted() const;

signals:
    // Enter in the field: its text, before a suggestion is chosen.
    void submitted(const QString& text);
    void chosen(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QString& text);
    void place();
    QWidget* rowWidget(const SearchSuggestion& suggestion);

    QPointer<QLineEdit> field_;
    // The field as the event filter compares it: while the field is being destroyed it still sends
    // events but is no longer a line edit, and reading field_ then would cast it to one.
    QPointer<QObject> watchedField_;
    QPointer<QWidget> anchor_;
    QString name_;
    Source source_;
    RecentSearches* recent_;
    std::vector<SearchSuggestion> shown_;
    QWidget* header_ = nullptr;
    QListWidget* list_ = nullptr;
};

}  // namespace nelvo
