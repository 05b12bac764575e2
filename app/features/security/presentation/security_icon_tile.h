#pragma once

#include <QIcon>
#include <QWidget>

namespace nelvo {

// A rounded square holding an icon in the accent colour on a faint wash of it.
class SecurityIconTile final : public QWidget {
    Q_OBJECT

public:
    SecurityIconTile(const QIcon& icon, int size, int iconSize, double radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
    int iconSize_;
    double radius_;
};

}  // namespace nelvo
