#pragma once

#include "core/router/router_view.h"

#include <QPointer>

class QVBoxLayout;

namespace nelvo {

class AppTopBar;
class ModalLayer;
class ProviderContainer;
class Router;

// The frame of every signed-in page: the top bar above the routed page. While a sign-out runs it
// covers the whole window with the sign-out overlay, one at a time, gone the moment the sign-out
// ends or the shell goes.
class AppShell final : public RouterShell {
    Q_OBJECT

public:
    static constexpr int kOverlayFadeInMs = 160;

    AppShell(ProviderContainer* container, Router& router, QWidget* parent = nullptr);
    ~AppShell() override;

    void setPage(QWidget* page, const RouteState& state) override;
    QWidget* page() const { return page_; }
    AppTopBar* topBar() const { return topBar_; }
    // The sign-out layer while it is up, else null.
    ModalLayer* signOutLayer() const { return signOutLayer_; }

private:
    // Brings the layer in line with the sign-out flag.
    void syncSignOutLayer();
    void showSignOutLayer();
    void removeSignOutLayer();

    ProviderContainer* container_;
    Router& router_;
    QVBoxLayout* layout_;
    AppTopBar* topBar_;
    QPointer<QWidget> page_;
    QPointer<ModalLayer> signOutLayer_;
};

}  // namespace nelvo
