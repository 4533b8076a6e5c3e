#pragma once
// "/mendara-card": the leader's supporter card with its QR code and support link. Loads the card,
// generates one (or a new one after the question, since a new card kills the old link), copies
// the link and hands the QR picture to the share sheet as a PNG file in the temporary folder.
#include "core/qml_properties.h"
#include "models/supporter/supporter.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class MendaraCardPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString cardName READ cardName CONSTANT)
    READ_PROPERTY(bool, hasCard, changed, _card.has_value())
    Q_PROPERTY(bool generating READ busy NOTIFY busyChanged)
    READ_PROPERTY(QString, supportLink, changed, _card ? _card->supportLink : QString())
    READ_PROPERTY(QString, qrCode, changed, _card ? _card->qrCode : QString())
    READ_PROPERTY(QString, qrCodeDataUrl, changed, _card ? _card->qrCodeDataUrl.value_or(QString()) : QString())
    READ_PROPERTY(bool, hasLeader, changed, _card && _card->leader)
    READ_PROPERTY(QString, leaderName, changed, hasLeader() ? _card->leader->name : QString())
    READ_PROPERTY(QString, leaderAvatar, changed, hasLeader() ? _card->leader->avatarUrl.value_or(QString()) : QString())
    READ_PROPERTY(QString, leaderIntroduction, changed, hasLeader() ? _card->leader->introduction.value_or(QString()) : QString())
    // "Generate Card" and "Regenerate Card" are offered: a new card takes the right to manage the
    // supporters (a member who may only view them is refused by the service).
    CONSTANT_PROPERTY(bool, canManage, _canManage)
public:
    static inline const QString loadFailedText = QStringLiteral("Failed to load card");
    explicit MendaraCardPageViewModel(QObject* parent = nullptr);

    QString cardName() const;

    // The file a download writes: "<temp>/mendara-card-<ms>.png" (the brand's card name).
    static QString downloadPath(const QString& folder, qint64 msecs);

    Q_INVOKABLE void load();
    // Nothing without the right to manage the supporters, as for regenerate().
    Q_INVOKABLE void generate();
    // Asks first: a new card makes the current link invalid. Nothing while a generation runs.
    Q_INVOKABLE void regenerate();
    Q_INVOKABLE void copyLink();
    Q_INVOKABLE void download();

signals:
    void changed();

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    // What the last generation answered, placed once it is over and the page still shows.
    struct Generated {
        bool answered = false;
        std::optional<SupporterCard> card;
    };
    AsyncViewModel::Call _generateCall();
    Outcome _generateOutcome() const;

    std::optional<SupporterCard> _card;
    std::shared_ptr<Generated> _generated = std::make_shared<Generated>();
    bool _canManage;
};
