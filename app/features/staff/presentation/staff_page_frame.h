#pragma once

#include "core/access/session_ref.h"
#include "core/session/app_session.h"
#include "core/state/provider_container.h"

#include <QObject>

#include <functional>
#include <optional>

class QWidget;

namespace nelvo {

// What every staff page does around its own content: the content shows only to a user with the
// page's right (the denied panel otherwise), the page's own data is listened to from the first time
// it is shown, and a change of the signed-in session renders the page once on the next turn of the
// event loop, however many changes arrive before it (a new identity is announced while the staff
// filters that watch it are being rebuilt; rendering right then would read a filter mid-build).
class StaffPageFrame final : public QObject {
    Q_OBJECT
public:
    struct Parts {
        // The right the page needs.
        bool (*mayView)(SessionRef) = nullptr;
        // Shown without the right / with it.
        QWidget* denied = nullptr;
        QWidget* content = nullptr;
        // After the gate closed on the page.
        std::function<void()> shownDenied{};
        // Subscribes to the page's own data; called once, the first time the content shows.
        std::function<void()> listen{};
        // Renders the content for the signed-in session.
        std::function<void(const std::optional<AppSession>& session)> show{};
    };

    // A child of `page`; listens to the signed-in session when there is a container.
    StaffPageFrame(QWidget* page, ProviderContainer* container, Parts parts);

    // Applies the gate and renders now / once on the next turn of the event loop.
    void render();
    void renderSoon();
    // A change of `provider` renders the page as a session change does.
    template <ProviderDescriptor P>
    void renderSoonOnChangeOf(const P& provider) {
        if (container_) {
            container_->listen(provider, this, [this](const auto&) { renderSoon(); });
        }
    }

    // The signed-in session; none without a container.
    std::optional<AppSession> session() const;
    // Whether the signed-in user may see the content (parts of the page re-render on their own).
    bool mayView() const;

private:
    ProviderContainer* container_;
    Parts parts_;
    bool listening_ = false;
    bool renderPending_ = false;
};

}  // namespace nelvo
