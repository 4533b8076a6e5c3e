#pragma once
// The strategy draft that ends a setup conversation: version 2 as the sheet (name it, say what it
// does, lock it in), version 1 as the ratification card (what it tracks, how often, what it will
// do, why). "Lock it in" commits the setup session and approves; "Tweak something" sends the
// operator's note back for a revised draft. Both go through the conversation's ChatService; the
// busy flag lives with the conversation's answers, so a rebuilt transcript keeps it.
#include "models/chat_substrate_contract.h"
#include "view_models/approvals/approval_card_models.h"

#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class StrategyDraftCardModel : public InterruptCardModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int version READ version NOTIFY changed)  // 0: the fallback line
    Q_PROPERTY(QString fallbackText READ fallbackText NOTIFY changed)
    Q_PROPERTY(QString ribbonCaption READ ribbonCaption CONSTANT)
    // version 1
    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY changed)
    Q_PROPERTY(QVariantList accounts READ accounts NOTIFY changed)
    Q_PROPERTY(QStringList topics READ topics NOTIFY changed)
    Q_PROPERTY(QString accountsReasoning READ accountsReasoning NOTIFY changed)
    Q_PROPERTY(QString topicsReasoning READ topicsReasoning NOTIFY changed)
    Q_PROPERTY(QString cadencePhrase READ cadencePhrase NOTIFY changed)  // empty: no cadence section
    Q_PROPERTY(QString cadenceObject READ cadenceObject NOTIFY changed)
    Q_PROPERTY(QVariantList bullets READ bullets NOTIFY changed)
    Q_PROPERTY(QString narrative READ narrative NOTIFY changed)
    // version 2
    Q_PROPERTY(QString proposedName READ proposedName NOTIFY changed)
    Q_PROPERTY(QString proposedNarrative READ proposedNarrative NOTIFY changed)
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
public:
    explicit StrategyDraftCardModel(QObject* parent = nullptr);

    int version() const { return _v2 ? 2 : _v1 ? 1 : 0; }
    QString fallbackText() const;
    QString ribbonCaption() const;
    QString heroTitle() const;
    QVariantList accounts() const;
    QStringList topics() const;
    QString accountsReasoning() const;
    QString topicsReasoning() const;
    QString cadencePhrase() const;
    QString cadenceObject() const;
    QVariantList bullets() const;
    QString narrative() const { return _v1 ? _v1->narrative.trimmed() : QString(); }
    QString proposedName() const { return _v2 ? _v2->proposedName : QString(); }
    QString proposedNarrative() const { return _v2 ? _v2->proposedNarrative : QString(); }
    QVariantList groups() const;

    // A version-1 draft built in code, with no message behind it (the design gallery): the card
    // shows it and its lock-in and refine reach no conversation, since nothing is actionable.
    void showDraft(const StrategyDraftPayloadV1& draft);

    Q_INVOKABLE void toggleBullet(int index);
    // Version 1: commit with an empty body, then approve.
    Q_INVOKABLE void lockIn() { lockInTask({}, {}); }
    // Version 2: the typed name and description, each falling back to the proposal's own.
    Q_INVOKABLE void lockInV2(const QString& name, const QString& narrative);
    // The note the operator typed; a blank one sends nothing.
    Q_INVOKABLE void refine(const QString& note) { refineTask(note); }

    QCoro::Task<bool> lockInTask(std::optional<QString> name, std::optional<QString> narrative);
    QCoro::Task<bool> refineTask(QString note);

protected:
    void refresh() override;

private:
    std::optional<StrategyDraftPayloadV1> _v1;
    std::optional<StrategyDraftPayloadV2> _v2;
    QString _reason;
    QSet<int> _expanded;
};
