#pragma once
// "/mendara-card": the leader's supporter card with its QR code and support link. Loads the card,
// generates one (or a new one after the question, since a new card kills the old link), copies
// the link and hands the QR picture to the share sheet as a PNG file in the temporary folder.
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
    Q_PROPERTY(bool hasCard READ hasCard NOTIFY changed)
    Q_PROPERTY(bool generating READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString supportLink READ supportLink NOTIFY changed)
    Q_PROPERTY(QString qrCode READ qrCode NOTIFY changed)
    Q_PROPERTY(QString qrCodeDataUrl READ qrCodeDataUrl NOTIFY changed)
    Q_PROPERTY(bool hasLeader READ hasLeader NOTIFY changed)
    Q_PROPERTY(QString leaderName READ leaderName NOTIFY changed)
    Q_PROPERTY(QString leaderAvatar READ leaderAvatar NOTIFY changed)
    Q_PROPERTY(QString leaderIntroduction READ leaderIntroduction NOTIFY changed)
public:
    static inline const QString loadFailedText = QStringLiteral("Failed to load card");
    explicit MendaraCardPageViewModel(QObject* parent = nullptr);

    QString cardName() const;
    bool hasCard() const { return _card.has_value(); }
    QString supportLink() const { return _card ? _card->supportLink : QString(); }
    QString qrCode() const { return _card ? _card->qrCode : QString(); }
    QString qrCodeDataUrl() const { return _card ? _card->qrCodeDataUrl.value_or(QString()) : QString(); }
    bool hasLeader() const { return _card && _card->leader; }
    QString leaderName() const { return hasLeader() ? _card->leader->name : QString(); }
    QString leaderAvatar() const { return hasLeader() ? _card->leader->avatarUrl.value_or(QString()) : QString(); }
    QString leaderIntroduction() const { return hasLeader() ? _card->leader->introduction.value_or(QString()) : QString(); }

    // The file a download writes: "<temp>/mendara-card-<ms>.png" (the brand's card name).
    static QString downloadPath(const QString& folder, qint64 msecs);

    Q_INVOKABLE void load();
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
};
