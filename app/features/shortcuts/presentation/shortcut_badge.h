#pragma once

#include "features/shortcuts/domain/shortcut_binding.h"

#include <QWidget>

#include <vector>

namespace nelvo {

// Up to `maxBindings` bindings as key caps, separated by "or"; nothing at all for no bindings.
class ShortcutBadge final : public QWidget {
    Q_OBJECT

public:
    ShortcutBadge(std::vector<ShortcutBinding> bindings, int maxBindings, const QString& orWord,
                  QWidget* parent = nullptr);

    // The labels of the key caps shown, one list per binding.
    std::vector<QStringList> shownBindings() const;
};

}  // namespace nelvo
