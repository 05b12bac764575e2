#pragma once

#include "features/security/presentation/security_page_frame.h"

namespace nelvo {

// "/security/sessions": the user's server sessions, this workspace's first,
// with ending one, ending the others and signing out everywhere, each after the
// approval dialog.
class SecuritySessionsPage final : public SecurityPageFrame {
    Q_OBJECT

public:
    explicit SecuritySessionsPage(ProviderContainer* container, QWidget* parent = nullptr);

    void logoutOthers();
    void logoutAll();
    void endSession(const std::string& sessionId);

protected:
    void build(QVBoxLayout* column) override;
};

}  // namespace nelvo
