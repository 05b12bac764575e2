#pragma once

#include "features/auth/presentation/change_password_strength.h"

#include <QList>
#include <QWidget>

namespace nelvo {

class WrapLayout;

// The checklist under the new password: each requirement with a check mark in green when met, an
// empty circle in the muted colour when not.
class ChangePasswordRequirementsHint final : public QWidget {
    Q_OBJECT

public:
    explicit ChangePasswordRequirementsHint(QWidget* parent = nullptr);

    void setRequirements(const QList<PasswordRequirement>& requirements);
    const QList<PasswordRequirement>& requirements() const { return requirements_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();

    QList<PasswordRequirement> requirements_;
    WrapLayout* items_;
};

}  // namespace nelvo
