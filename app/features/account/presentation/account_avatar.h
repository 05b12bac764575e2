#pragma once

#include <QString>
#include <QWidget>

namespace nelvo {

// A round avatar with the user's initials in the brand colour, optionally with the green presence
// dot on its bottom end corner.
class AccountAvatar final : public QWidget {
    Q_OBJECT

public:
    AccountAvatar(int radius, double fontSize, int fontWeight, bool presenceDot, QWidget* parent = nullptr);

    void setInitials(const QString& initials);
    const QString& initials() const { return initials_; }
    void setRadius(int radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int radius_;
    double fontSize_;
    int fontWeight_;
    bool presenceDot_;
    QString initials_;
};

// Paints the 12-across green presence dot, ringed in the surface colour, centred on `centre`.
void paintPresenceDot(class QPainter& painter, QPointF centre);

}  // namespace nelvo
