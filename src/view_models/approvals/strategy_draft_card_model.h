#pragma once
// The strategy draft that ends a setup conversation: version 2 as the sheet (name it, say what it
// does, lock it in), version 1 as the ratification card (what it tracks, how often, what it will
// do, why). "Lock it in" commits the setup session and approves; "Tweak something" sends the
// operator's note back for a revised draft. Both go through the conversation's ChatService; the
// busy flag lives with the conversation's answers, so a rebuilt transcript keeps it.
#include "core/qml_properties.h"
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
    COMPUTED_PROPERTY(QString, fallbackText, changed)
    Q_PROPERTY(QString ribbonCaption READ ribbonCaption CONSTANT)
    // version 1
    COMPUTED_PROPERTY(QString, heroTitle, changed)
    COMPUTED_PROPERTY(QVariantList, accounts, changed)
    COMPUTED_PROPERTY(QStringList, topics, changed)
    COMPUTED_PROPERTY(QString, accountsReasoning, changed)
    COMPUTED_PROPERTY(QString, topicsReasoning, changed)
    Q_PROPERTY(QString cadencePhrase READ cadencePhrase NOTIFY changed)  // empty: no cadence section
    COMPUTED_PROPERTY(QString, cadenceObject, changed)
    COMPUTED_PROPERTY(QVariantList, bullets, changed)
    READ_PROPERTY(QString, narrative, changed, _v1 ? _v1->narrative.trimmed() : QString())
    // version 2
    READ_PROPERTY(QString, proposedName, changed, _v2 ? _v2->proposedName : QString())
    READ_PROPERTY(QString, proposedNarrative, changed, _v2 ? _v2->proposedNarrative : QString())
    COMPUTED_PROPERTY(QVariantList, groups, changed)
    // The tweak note that did not go out (refused, failed, or sent while nothing could be), as
    // typed: "What should I change?" opens on it again instead of empty. Empty once one goes out.
    READ_PROPERTY(QString, unsentNote, changed, store()->note(proposalId()))
public:
    explicit StrategyDraftCardModel(QObject* parent = nullptr);

    int version() const { return _v2 ? 2 : _v1 ? 1 : 0; }
    QString ribbonCaption() const;
    QString cadencePhrase() const;

    // A version-1 draft built in code, with no message behind it (the design gallery): the card
    // shows it and its lock-in and refine reach no conversation, since nothing is actionable.
    void showDraft(const StrategyDraftPayloadV1& draft);

    Q_INVOKABLE void toggleBullet(int index);
    // Version 1: commit with an empty body, then approve.
    Q_INVOKABLE void lockIn() { lockInTask({}, {}); }
    // Version 2: the typed name and description, each falling back to the proposal's own.
    Q_INVOKABLE void lockInV2(const QString& name, const QString& narrative);
    // What the operator typed into a version-2 field ("name", "narrative"), kept by the
    // conversation so a card made again (scrolled back into view) shows it; null when never
    // typed into, and the proposal's own text shows.
    Q_INVOKABLE QVariant typedField(const QString& field) const;
    Q_INVOKABLE void keepTypedField(const QString& field, const QString& text);
    // The note the operator typed; a blank one sends nothing. One that does not go out is kept
    // (unsentNote).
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
