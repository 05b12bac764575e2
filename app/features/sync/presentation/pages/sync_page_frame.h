#pragma once

#include "features/sync/presentation/controllers/sync_page_load.h"

#include <QString>
#include <QWidget>

#include <exception>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace nelvo {

struct AppSettings;
class ProviderContainer;
struct AppSession;
struct SyncStatusSnapshot;

// What every sync page shares: a scrolling column rebuilt from the sync status, the settings and
// the session whenever one of them (or the language) changes, several changes coalesced into one
// rebuild. Subclasses build the content and may reload their data first.
class SyncPageFrame : public QWidget {
    Q_OBJECT

public:
    explicit SyncPageFrame(ProviderContainer* container, QWidget* parent = nullptr);

    // Rebuilds now instead of at the next turn of the event loop; for tests and screenshots.
    void rebuildNow();

protected:
    // Called once the sources changed; the default rebuilds.
    virtual void sourcesChanged();
    virtual QWidget* buildContent() = 0;
    // Call from the subclass's constructor, once its members exist.
    void startWatching();
    void scheduleRebuild();

    ProviderContainer* container() const { return container_; }
    std::optional<SyncStatusSnapshot> status() const;
    AppSettings settings() const;
    std::optional<AppSession> session() const;

    // Content helpers: a column with the page's inset and gap, a centred spinner and a centred
    // message.
    static QVBoxLayout* column(QWidget* body, int gap);
    static QWidget* centredProgress();
    static QWidget* centredMessage(const QString& text);
    QString errorTextOf(const std::exception_ptr& error) const;
    // The spinner while a load has nothing yet, its error text when it failed, null with data.
    template <class T>
    QWidget* loadStateView(const SyncPageLoad<T>& load) const {
        if (load.error) {
            return centredMessage(errorTextOf(load.error));
        }
        return load.data ? nullptr : centredProgress();
    }

    void changeEvent(QEvent* event) override;

private:
    ProviderContainer* container_;
    QScrollArea* scroll_;
    bool rebuildQueued_ = false;
};

}  // namespace nelvo
