#pragma once
// Joining a leader's supporters through their support link: the entry page finds the card by the
// slug of a pasted link and opens the join page for it; the join page shows the card's leader,
// pledges regular support and then offers the office-bot registration or the supporter's home.
// "Not found" and "already supporting" are told by the answer's status and "message"; a pledge
// or registration the service does not answer with "success" counts as not done.
#include "models/supporter/supporter.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class SupportUrlEntryViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool lookingUp READ busy NOTIFY busyChanged)
public:
    static inline const QString noSlugText = QStringLiteral("Please paste a support link or slug.");
    static inline const QString wrongLinkText = QStringLiteral("That link doesn't look right. Double-check it and try again.");
    static inline const QString notFoundText = QStringLiteral(
        "We couldn't find that support link. Make sure you copied it in full.");
    static inline const QString otherFailureText = QStringLiteral("Something went wrong. Please try again.");

    using AsyncViewModel::AsyncViewModel;

    Q_INVOKABLE void resolve(const QString& text);
    // Any edit of the field takes the message away.
    Q_INVOKABLE void edited();

signals:
    void pushRoute(const QString& location);
};

class SupportJoinViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString cardId READ cardId WRITE setCardId NOTIFY changed)
    Q_PROPERTY(bool hasCard READ hasCard NOTIFY changed)
    Q_PROPERTY(bool pledged READ pledged NOTIFY changed)
    Q_PROPERTY(QString leaderName READ leaderName NOTIFY changed)
    Q_PROPERTY(QString leaderInitial READ leaderInitial NOTIFY changed)
    Q_PROPERTY(QString leaderAvatar READ leaderAvatar NOTIFY changed)
    Q_PROPERTY(QString leaderIntroduction READ leaderIntroduction NOTIFY changed)
public:
    static inline const QString notFoundText = QStringLiteral("Card not found. Please check the link and try again.");
    static inline const QString loadFailedText = QStringLiteral("Failed to load card. Please try again.");
    static inline const QString alreadyText = QStringLiteral("You are already supporting this leader.");
    static inline const QString pledgeFailedText = QStringLiteral("Failed to pledge support. Please try again.");
    static inline const QString upgradeFailedText = QStringLiteral("Failed to upgrade. Please try again.");

    explicit SupportJoinViewModel(QObject* parent = nullptr);

    QString cardId() const { return _cardId; }
    void setCardId(const QString& id);
    bool hasCard() const { return _card.has_value(); }
    bool pledged() const { return _pledged; }
    QString leaderName() const;
    QString leaderInitial() const;
    QString leaderAvatar() const;
    QString leaderIntroduction() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void pledge();
    Q_INVOKABLE void registerOfficeBot();
    Q_INVOKABLE void goHome();

signals:
    void changed();
    void goRoute(const QString& location);

private:
    QString _cardId;
    std::optional<SupporterCard> _card;
    bool _pledged = false;
};
