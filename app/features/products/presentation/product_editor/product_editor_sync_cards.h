#pragma once

#include <QVBoxLayout>

#include <set>

namespace nelvo {

template <typename Draft, typename Card, typename Make>
void syncCards(QVBoxLayout* layout, const std::vector<std::shared_ptr<Draft>>& drafts,
               std::map<const Draft*, QPointer<Card>>& cards, Make make) {
    std::set<const Draft*> present;
    for (const auto& draft : drafts) {
        present.insert(draft.get());
    }
    for (auto it = cards.begin(); it != cards.end();) {
        if (!present.count(it->first)) {
            if (it->second) {
                layout->removeWidget(it->second);
                it->second->hide();
                // The card's own remove button may be what got us here.
                it->second->deleteLater();
            }
            it = cards.erase(it);
        } else {
            ++it;
        }
    }
    int index = 0;
    for (const auto& draft : drafts) {
        QPointer<Card>& card = cards[draft.get()];
        const bool made = !card;
        if (made) {
            card = make(draft);
        }
        if (layout->indexOf(card) != index) {
            layout->removeWidget(card);
            layout->insertWidget(index, card);
        }
        if (made) {
            // A card added to a shown form shows with it, not an event later.
            card->show();
        }
        card->refresh();
        ++index;
    }
}

}  // namespace nelvo
