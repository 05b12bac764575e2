/*
 * Builds the inside of the account menu: an identity card, two cards of tiles and the sign-out
 * button. The constructor creates the widgets once and then calls refresh(), which fills in the
 * texts that depend on the session, the security snapshot or the language; later changes of these
 * only run refresh() again. Since refresh() uses the stored widget pointers without testing them,
 * it must come after the cards have been built. The content does nothing with a choice itself:
 * each click emits actionChosen with the entry's action, and the receiver closes the menu and
 * acts.
 */
#include "features/account/presentation/account_menu_content.h"

#include "core/state/state.h"
#include "design_system/display/elided_label.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/card_painter.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/account/domain/account_identity.h"
#include "features/account/presentation/account_avatar.h"
#include "features/account/presentation/account_icons.h"
#include "features/account/presentation/account_texts.h"
#include "features/account/presentation/multi_line_elided_label.h"
#include "features/auth/auth.h"
#include "features/security/security.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace nelvo {

namespace account_menu_detail {

// The pill under the name: the verified-user icon and the security-score text.
class ScorePill final : public QWidget {
public:
    explicit ScorePill(QWidget* parent) : QWidget(parent) {
        // Fixed in both directions, so the pill stays as wide as its text and does not stretch
        // with the card.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    void setText(const QString& text) {
        text_ = text;
        setAccessibleName(text);
        // The width follows the text, so the layout must ask for the size hint again.
        updateGeometry();
        update();
    }
    const QString& text() const { return text_; }
    QSize sizeHint() const override {
        const QFontMetricsF fm(font_());
        // Margin 12, icon 16, gap 6, text, margin 12: a text 80.2 wide is rounded up to 81 and
        // gives 127. Rounding down could cut the last letter. paintEvent() uses the same numbers
        // and must change with them.
        return QSize(static_cast<int>(std::ceil(fm.horizontalAdvance(text_))) + 12 + 16 + 6 + 12, 26);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.fillPath(shape, toQColor(withOpacity(tokens.success, tokens.isDark ? 0.18 : 0.12)));
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Mirrored by hand, because painted parts do not follow the layout direction as child
        // widgets do.
        const QRectF icon(rtl ? width() - 12 - 16 : 12, (height() - 16) / 2.0, 16, 16);
        paintIcon(p, accountIcon(AccountIconName::verifiedUser), icon, toQColor(tokens.success));
        p.setFont(font_());
        p.setPen(toQColor(tokens.success));
        const QRectF text = rtl ? QRectF(12, 0, width() - 12 - 16 - 6 - 12, height())
                                : QRectF(12 + 16 + 6, 0, width() - 12 - 16 - 6 - 12, height());
        // AlignAbsolute keeps Qt from swapping left and right again in a right-to-left layout,
        // where rtl has already chosen the side.
        p.drawText(text, Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                   text_);
    }

private:
    // One source for the font that is measured and the font that is painted; with two the size
    // hint could stop fitting the text.
    static QFont font_() { return nelvoFont(12, 700); }
    QString text_;
};

// One tappable entry: the icon box, the title, an optional subtitle and a forward arrow.
class MenuActionTile final : public QAbstractButton {
public:
    MenuActionTile(const QIcon& icon, const QString& title, const QString& subtitle, QWidget* parent)
        : QAbstractButton(parent), icon_(icon) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // Makes Qt repaint on enter and leave, which the hover fill in paintEvent() relies on
        // through underMouse().
        setAttribute(Qt::WA_Hover);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(0);
        // Room for the painted icon box (36) and the arrow (16), with their gaps.
        row->addSpacing(36 + 12);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        title_ = new ElidedLabel(title, NelvoTextStyle::titleSmall, this);
        texts->addWidget(title_);
        // Tiles without a subtitle get no second label, so they are lower, and subtitle_ stays
        // null.
        if (!subtitle.isEmpty()) {
            subtitle_ = new MultiLineElidedLabel(subtitle, NelvoTextStyle::bodySmall, 2, true, this);
            subtitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(subtitle_);
        }
        // Presses, hover and cursor on the text go straight to the tile instead of to the label.
        title_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addLayout(texts, 1);
        row->addSpacing(12 + 16);
        // The button's own text is not painted; the visible title is the label, so setTitle()
        // updates the label, this text and the accessible name together.
        setText(title);
        setAccessibleName(title);
    }
    void setTitle(const QString& title) {
        title_->setText(title);
        setText(title);
        setAccessibleName(title);
    }
    QString subtitle() const { return subtitle_ ? subtitle_->text() : QString(); }
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Drawn first, so the icon box and the arrow lie on top of the tint.
        if (underMouse() || hasFocus() || isDown()) {
            QPainterPath hover;
            hover.addRoundedRect(QRectF(rect()), 16, 16);
            p.fillPath(hover, toQColor(withOpacity(tokens.brand, tokens.isDark ? 0.14 : 0.07)));
        }
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // 10 and 36 repeat the margin and the space reserved in the constructor, so the box ends
        // 12 before the texts.
        const QRectF box(rtl ? width() - 10 - 36 : 10, (height() - 36) / 2.0, 36, 36);
        QPainterPath boxShape;
        boxShape.addRoundedRect(box, 11, 11);
        p.fillPath(boxShape, toQColor(withOpacity(tokens.brand, tokens.isDark ? 0.18 : 0.10)));
        // Inset by 9 on each side: the icon is 36 - 18 = 18 square inside its box.
        paintIcon(p, icon_, box.adjusted(9, 9, -9, -9), toQColor(tokens.brand));
        const QRectF arrow(rtl ? 10 : width() - 10 - 16, (height() - 16) / 2.0, 16, 16);
        paintReadingDirectionIcon(p, accountIcon(AccountIconName::arrowForward), arrow,
                                  toQColor(tokens.textMuted), layoutDirection());
    }

private:
    QIcon icon_;
    ElidedLabel* title_ = nullptr;
    MultiLineElidedLabel* subtitle_ = nullptr;
};

// The sign-out entry, in the error colour.
class DestructiveMenuButton final : public QAbstractButton {
public:
    explicit DestructiveMenuButton(QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        // The box, icon and label are all painted, with no layout to give a size, so the height is
        // set here.
        setFixedHeight(48);
    }
    void setLabel(const QString& label) {
        setText(label);
        setAccessibleName(label);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        shape.addRoundedRect(box, 16, 16);
        const bool active = underMouse() || hasFocus() || isDown();
        // Pressed, hovered or focused gives the strongest tint, 0.16, in both themes; at rest it
        // is 0.12 on dark and 0.08 on light.
        p.fillPath(shape,
                   toQColor(withOpacity(tokens.danger, active ? 0.16 : (tokens.isDark ? 0.12 : 0.08))));
        p.setPen(QPen(toQColor(withOpacity(tokens.danger, 0.35)), 1));
        p.drawPath(shape);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QColor colour = toQColor(tokens.danger);
        const QRectF icon(rtl ? width() - 16 - 20 : 16, (height() - 20) / 2.0, 20, 20);
        p.save();
        // Flips the icon around its own centre for right-to-left: move the centre to the origin,
        // mirror, move back. save() and restore() confine this to the icon; without them the arrow
        // and the label would be mirrored as well.
        if (rtl) {
            p.translate(icon.center());
            p.scale(-1, 1);
            p.translate(-icon.center());
        }
        paintIcon(p, accountIcon(AccountIconName::logout), icon, colour);
        p.restore();
        const QRectF arrow(rtl ? 16 : width() - 16 - 16, (height() - 16) / 2.0, 16, 16);
        paintReadingDirectionIcon(p, accountIcon(AccountIconName::arrowForward), arrow, colour,
                                  layoutDirection());
        p.setFont(nelvoFont(14, 700));
        p.setPen(colour);
        const QRectF label = QRectF(rect()).adjusted(16 + 20 + 12, 0, -(16 + 16 + 12), 0);
        p.drawText(label, Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                   text());
    }
};

}  // namespace account_menu_detail

using account_menu_detail::DestructiveMenuButton;
using account_menu_detail::MenuActionTile;
using account_menu_detail::ScorePill;

namespace {

// A rounded, bordered card.
class MenuCard final : public QWidget {
public:
    // A tinted card takes the alternate surface colour, as the identity card does; the sections
    // use the plain one.
    MenuCard(double radius, bool tinted, QWidget* parent)
        : QWidget(parent), radius_(radius), tinted_(tinted) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
        QPainter p(this);
        paintCard(p, QRectF(rect()),
                  {toQColor(tinted_ ? tokens.surfaceAlt : tokens.surface), toQColor(tokens.border), radius_});
    }

private:
    double radius_;
    bool tinted_;
};

// A small icon in the muted text colour of the theme in force.
class MutedGlyph final : public QWidget {
public:
    MutedGlyph(QIcon icon, int size, QWidget* parent) : QWidget(parent), icon_(std::move(icon)) {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The colour is looked up on each paint, not stored, so the next repaint after a theme
        // change uses the new one.
        paintIcon(p, icon_, QRectF(rect()), toQColor(NelvoTheme::current().tokens.textMuted));
    }

private:
    QIcon icon_;
};

QString objectNameFor(AccountMenuAction action) {
    // Built from the enum's number: settings gives accountMenuAction4. Moving an entry in
    // AccountMenuAction changes these names for anything that looks widgets up by them.
    return QStringLiteral("accountMenuAction%1").arg(static_cast<int>(action));
}

}  // namespace

// One row of a section. An empty subtitle leaves out the second line; the settings row starts with
// an empty title, which refresh() fills.
struct AccountMenuContent::TileEntry {
    AccountMenuAction action;
    AccountIconName icon;
    QString title;
    QString subtitle;
};

AccountMenuContent::AccountMenuContent(ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("accountMenuContent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(buildIdentityCard());

    namespace texts = account_texts;
    column->addWidget(buildSection(texts::kQuickActions, texts::kQuickActionsSubtitle,
                                   {
                                       {AccountMenuAction::accountCenter, AccountIconName::person,
                                        texts::kAccountCenter, texts::kAccountCenterSubtitle},
                                       {AccountMenuAction::securityCenter, AccountIconName::shield,
                                        texts::kSecurityCenter, texts::kSecurityCenterSubtitle},
                                       {AccountMenuAction::passkeysAndDevices, AccountIconName::key,
                                        texts::kPasskeysDevices, texts::kPasskeysDevicesSubtitle},
                                       {AccountMenuAction::currentSessions, AccountIconName::devices,
                                        texts::kCurrentSessions, texts::kCurrentSessionsSubtitle},
                                   }));
    // "Settings" comes from the catalogue (refresh); the other titles are fixed.
    column->addWidget(buildSection(
        texts::kWorkspacePreferences, texts::kWorkspacePreferencesSubtitle,
        {
            {AccountMenuAction::settings, AccountIconName::settings, {}, {}},
            {AccountMenuAction::notifications, AccountIconName::notifications, texts::kNotifications, {}},
            {AccountMenuAction::appearance, AccountIconName::contrast, texts::kAppearance, {}},
            {AccountMenuAction::help, AccountIconName::help, texts::kHelp, {}},
        }));

    signOut_ = new DestructiveMenuButton(this);
    signOut_->setObjectName(objectNameFor(AccountMenuAction::signOut));
    connect(signOut_, &QAbstractButton::clicked, this,
            [this] { emit actionChosen(AccountMenuAction::signOut); });
    column->addWidget(signOut_);

    if (container_) {
        // Both listeners call the same refresh(), which rereads both sources, so it does not
        // matter which one changed.
        container_->listen(
            authControllerProvider, this, [this](const auto&) { refresh(); }, false);
        container_->listen(
            securityControllerProvider, this, [this](const auto&) { refresh(); }, false);
    }
    // Must stay last: it writes to the avatar, the labels, the settings tile and the sign-out
    // button created above.
    refresh();
}

QWidget* AccountMenuContent::buildIdentityCard() {
    auto* card = new MenuCard(22, true, this);
    card->setObjectName(QStringLiteral("accountIdentityCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(14);
    avatar_ = new AccountAvatar(26, 18, 800, true, card);
    row->addWidget(avatar_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    name_ = new MultiLineElidedLabel(QString(), NelvoTextStyle::titleMedium, 2, false, card);
    texts->addWidget(name_);
    email_ = new ElidedLabel(QString(), NelvoTextStyle::bodySmall, card);
    email_->setColorRole([] { return NelvoTheme::current().tokens.textSecondary; });
    texts->addWidget(email_);
    // Icon and label share a widget of their own, so hiding it removes the whole line and leaves
    // no lone icon.
    locationRow_ = new QWidget(card);
    auto* locationLayout = new QHBoxLayout(locationRow_);
    locationLayout->setContentsMargins(0, 0, 0, 0);
    locationLayout->setSpacing(6);
    locationLayout->addWidget(new MutedGlyph(accountIcon(AccountIconName::storefront), 14, locationRow_));
    location_ = new ElidedLabel(QString(), NelvoTextStyle::bodySmall, locationRow_);
    location_->setColorRole([] { return NelvoTheme::current().tokens.textMuted; });
    locationLayout->addWidget(location_, 1);
    texts->addWidget(locationRow_);
    score_ = new ScorePill(card);
    texts->addSpacing(4);
    // Leading follows the layout direction, so the fixed-size pill sits under the start of the
    // name.
    texts->addWidget(score_, 0, Qt::AlignLeading);
    row->addLayout(texts, 1);
    return card;
}

QWidget* AccountMenuContent::buildSection(const QString& title, const QString& subtitle,
                                          const QList<TileEntry>& tiles) {
    auto* card = new MenuCard(22, false, this);
    auto* column = new QVBoxLayout(card);
    // The card's 8 plus the header's 10 put the heading 18 from the edge, where the tiles' icon
    // boxes also begin: 8 plus the tile's margin of 10.
    column->setContentsMargins(8, 14, 8, 8);
    column->setSpacing(2);
    auto* header = new QVBoxLayout();
    header->setContentsMargins(10, 0, 10, 6);
    header->setSpacing(2);
    auto* heading = NelvoText::label(title, NelvoTextStyle::titleSmall, card);
    keepStartAligned(heading);
    header->addWidget(heading);
    auto* sub = NelvoText::label(subtitle, NelvoTextStyle::bodySmall, card);
    NelvoText::setTone(sub, NelvoTextTone::muted);
    sub->setWordWrap(true);
    keepStartAligned(sub);
    header->addWidget(sub);
    column->addLayout(header);
    for (const TileEntry& item : tiles) {
        auto* tile = new MenuActionTile(accountIcon(item.icon), item.title, item.subtitle, card);
        tile->setObjectName(objectNameFor(item.action));
        // refresh() needs this tile to set its translated title, so one of the sections has to
        // contain the settings action.
        if (item.action == AccountMenuAction::settings) {
            settingsTile_ = tile;
        }
        // Copied, because item refers to an entry of a list that is gone when the click comes.
        const AccountMenuAction chosen = item.action;
        connect(tile, &QAbstractButton::clicked, this, [this, chosen] { emit actionChosen(chosen); });
        column->addWidget(tile);
    }
    return card;
}

void AccountMenuContent::refresh() {
    const AppLocalizations& texts = localizationsOf(this);
    std::optional<AppSession> session;
    // Starting values for a menu without a container: no session and the default snapshot.
    SecuritySnapshot security = SecuritySnapshot::defaults();
    if (container_) {
        const auto auth = container_->read(authControllerProvider);
        if (auth.valueOrNull()) {
            session = *auth.valueOrNull();
        }
        security = securitySnapshotOrDefault(container_->read(securityControllerProvider));
    }
    const QString initials = resolveInitials(session ? session->user.name : std::string());
    avatar_->setInitials(initials);
    name_->setText(accountDisplayName(session, texts.appTitle()));
    const QString email = session ? QString::fromStdString(session->user.email) : QString();
    email_->setText(email);
    // An empty e-mail hides its label, so no blank line is left in the card. The location row
    // below follows the same rule.
    email_->setVisible(!email.isEmpty());
    const QString where = session ? locationLabel(*session) : QString();
    location_->setText(where);
    locationRow_->setVisible(!where.isEmpty());
    score_->setText(texts.accountSecurityScoreValue(security.securityScore()));
    settingsTile_->setTitle(texts.settingsLabel());
    signOut_->setLabel(texts.shellSignOut());
}

void AccountMenuContent::changeEvent(QEvent* event) {
    // Texts set by refresh() are looked up there, so running it again is enough to translate them.
    if (event->type() == QEvent::LanguageChange) {
        refresh();
    }
    QWidget::changeEvent(event);
}

QString AccountMenuContent::displayName() const {
    return name_->text();
}
QString AccountMenuContent::initials() const {
    return avatar_->initials();
}
QString AccountMenuContent::email() const {
    // isVisibleTo() ignores whether the menu itself is on screen and tells only whether the label
    // was hidden, so this also works before the menu is shown.
    return email_->isVisibleTo(this) ? email_->text() : QString();
}
QString AccountMenuContent::location() const {
    // The row is what refresh() hides, so the row is asked.
    return locationRow_->isVisibleTo(this) ? location_->text() : QString();
}
QString AccountMenuContent::scoreText() const {
    return score_->text();
}

}  // namespace nelvo
