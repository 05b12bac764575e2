#pragma once

#include <QWidget>

#include <functional>

namespace nelvo {

// The page of a feature that has no page of its own yet: its title and a description.
class FeaturePlaceholderPage final : public QWidget {
    Q_OBJECT

public:
    FeaturePlaceholderPage(const QString& title, const QString& description, const QString& chip,
                           QWidget* parent = nullptr);
};

// Shown when a route's access rule fails; its one action goes back (or to "/pos").
class AccessDeniedPage final : public QWidget {
    Q_OBJECT

public:
    AccessDeniedPage(const QString& title, const QString& message, const QString& backLabel,
                     std::function<void()> onBack, QWidget* parent = nullptr);
};

}  // namespace nelvo
