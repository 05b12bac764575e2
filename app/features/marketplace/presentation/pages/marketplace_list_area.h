#pragma once

#include <QStackedWidget>
#include <QString>

class QLabel;

namespace nelvo {

// The area under a tab's filter row: a centred progress indicator while the list is read, a
// centred sentence when it failed or holds nothing, or the list itself.
class MarketplaceListArea final : public QStackedWidget {
    Q_OBJECT
public:
    // Takes `list` as its third page.
    MarketplaceListArea(QWidget* list, QWidget* parent = nullptr);

    void showLoading();
    // `form` is "error" or "empty".
    void showMessage(const QString& text, const char* form);
    void showList();
    // "loading", "error", "empty" or "list".
    const QString& form() const { return form_; }
    QLabel* message() const { return message_; }

private:
    QWidget* loading_;
    QLabel* message_;
    QWidget* list_;
    QString form_;
};

}  // namespace nelvo
