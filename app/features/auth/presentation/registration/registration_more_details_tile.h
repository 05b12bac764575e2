#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace nelvo {

// A tile with a title and subtitle that opens and closes the optional fields it holds.
class RegistrationMoreDetailsTile final : public QWidget {
    Q_OBJECT

public:
    // Takes ownership of `content`.
    explicit RegistrationMoreDetailsTile(QWidget* content, QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& subtitle);
    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);
    QWidget* header() const { return header_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateMark();

    QWidget* header_;
    QLabel* title_;
    QLabel* subtitle_;
    QLabel* mark_;
    QWidget* content_;
    bool expanded_ = false;
};

}  // namespace nelvo
