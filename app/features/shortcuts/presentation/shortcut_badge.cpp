#include "features/shortcuts/presentation/shortcut_badge.h"

#include "design_system/display/nelvo_text.h"
#include "features/shortcuts/presentation/keycap.h"

#include <QHBoxLayout>
#include <QLabel>

namespace nelvo {

ShortcutBadge::ShortcutBadge(std::vector<ShortcutBinding> bindings, int maxBindings, const QString& orWord,
                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("shortcutBadge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    if (static_cast<int>(bindings.size()) > maxBindings) {
        bindings.resize(static_cast<std::size_t>(std::max(maxBindings, 0)));
    }
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (i > 0) {
            QLabel* word = NelvoText::label(orWord, NelvoTextStyle::labelSmall, this);
            word->setObjectName(QStringLiteral("shortcutBadgeOr"));
            word->setContentsMargins(2, 0, 2, 0);
            NelvoText::setTone(word, NelvoTextTone::muted);
            row->addWidget(word);
        }
        for (const QString& label : bindings[i].displayLabels()) {
            auto* cap = new Keycap(label, this);
            cap->setProperty("bindingIndex", static_cast<int>(i));
            row->addWidget(cap);
        }
    }
    if (bindings.empty()) {
        setFixedSize(0, 0);
    }
}

std::vector<QStringList> ShortcutBadge::shownBindings() const {
    std::vector<QStringList> out;
    for (const Keycap* cap : findChildren<Keycap*>(QString(), Qt::FindDirectChildrenOnly)) {
        const auto index = static_cast<std::size_t>(cap->property("bindingIndex").toInt());
        if (out.size() <= index) {
            out.resize(index + 1);
        }
        out[index] << cap->label();
    }
    return out;
}

}  // namespace nelvo
