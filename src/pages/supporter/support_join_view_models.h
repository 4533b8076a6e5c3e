#pragma once
// Joining a leader's supporters through their support link: the entry page finds the card by the
// slug of a pasted link and opens the join page for it; the join page shows the card's leader,
// pledges regular support and then offers the office-bot registration or the supporter's home.
// "Not found" and "already supporting" are told by the answer's status and "message"; a pledge
// or registration the service does not answer with "success" counts as not done.
#include "core/qml_properties.h"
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
    // What a support link of the brand the app runs as looks like, as the field's hint.
    Q_PROPERTY(QString linkHint READ linkHint CONSTANT)
public:
    static inline const QString noSlugText = QStringLiteral("Please paste a support link or slug.");
    static inline const QString wrongLinkText = QStringLiteral("That link doesn't look right. Double-check it and try again.");
    static inline const QString notFoundText = QStringLiteral(
        "We couldn't find that support link. Make sure you copied it in full.");
    static inline const QString otherFailureText = QStringLiteral("Something went wrong. Please try again.");

    using AsyncViewModel::AsyncViewModel;

    static QString linkHint();
    Q_INVOKABLE void resolve(const QString& text);
    // Any edit of the field takes the message away.
    Q_INVOKABLE void edited();

signals:
    void pushRoute(const QString& location);
};

class SupportJoinViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    VALUE_PROPERTY(QString, cardId, setCardId, changed, _cardId)
    READ_PROPERTY(bool, hasCard, changed, _card.has_value())
    READ_PROPERTY(bool, pledged, changed, _pledged)
    COMPUTED_PROPERTY(QString, leaderName, changed)
    COMPUTED_PROPERTY(QString, leaderInitial, changed)
    COMPUTED_PROPERTY(QString, leaderAvatar, changed)
    COMPUTED_PROPERTY(QString, leaderIntroduction, changed)
public:
    static inline const QString notFoundText = QStringLiteral("Card not found. Please check the link and try again.");
    static inline const QString loadFailedText = QStringLiteral("Failed to load card. Please try again.");
    static inline const QString alreadyText = QStringLiteral("You are already supporting this leader.");
    static inline const QString pledgeFailedText = QStringLiteral("Failed to pledge support. Please try again.");
    static inline const QString upgradeFailedText = QStringLiteral("Failed to upgrade. Please try again.");

    explicit SupportJoinViewModel(QObject* parent = nullptr);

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
