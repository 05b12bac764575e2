#pragma once

#include <QCoroTask>
#include <QScrollArea>
#include <QString>

#include "features/security/domain/security_snapshot.h"

#include <functional>
#include <optional>

class QVBoxLayout;

namespace nelvo {

class ProviderContainer;

// The scrolling column of a security page (a margin of 24, 18 between blocks),
// rebuilt whole from each new snapshot: the pages hold no state of their own
// beyond it.
class SecurityPageFrame : public QScrollArea {
    Q_OBJECT

public:
    explicit SecurityPageFrame(ProviderContainer* container, QWidget* parent = nullptr);

protected:
    // Adds the blocks for the snapshot held now.
    virtual void build(QVBoxLayout* column) = 0;
    // Drops the blocks and builds them again (later, when asked from inside one
    // of them).
    void rebuild();
    // Runs `action` once the approval dialog answered true; nothing otherwise.
    void afterApproval(const QString& title, const QString& message,
                       std::function<QCoro::Task<void>()> action, const char* what);
    void changeEvent(QEvent* event) override;

    ProviderContainer* container_;

private:
    void rebuildNow();

    QWidget* content_ = nullptr;
    bool rebuildQueued_ = false;
    // What the blocks were last built for, as far as a page shows it.
    std::optional<SecuritySnapshot> built_;
};

}  // namespace nelvo
