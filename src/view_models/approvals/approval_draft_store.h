#pragma once
// The operator's unsent answers to the approval cards of one conversation: field edits of every
// embedded proposal card (by interrupt id and entry), batch decisions and feedback, open details
// the note of a tweak that did not go out, a question card's choices and words, what was typed
// into a card's own fields, and the in-flight flag. It belongs to the conversation, not to a card,
// so that a notification of the service or a rebuild of the transcript never loses what was
// typed: the session keeps one per conversation (ApprovalDraftRegistry), so that leaving the
// conversation's page loses nothing either; a new conversation's is its ChatService's until it
// has an id.
#include "models/approvals/multi_item_hitl.h"
#include "models/approvals/payload_kind_registry.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class ApprovalDraftStore : public QObject {
    Q_OBJECT
public:
    explicit ApprovalDraftStore(QObject* parent = nullptr) : QObject(parent) {}
    // The store of a chat service, made on first use and released with it.
    static ApprovalDraftStore* forOwner(QObject* owner);

    // ---- proposal cards
    QList<ProposalEdits> edits(const QString& interruptId) const { return _edits.value(interruptId); }
    ProposalEdits entryEdits(const QString& interruptId, int entry) const { return _edits.value(interruptId).value(entry); }
    void setField(const QString& interruptId, int entry, const QString& field, const QString& value);

    // ---- batch cards: decisions are seeded once from the items' defaults
    MultiItemDecisions& decisions(const QString& interruptId, const QList<MultiItemHitlItem>& items);
    bool isExpanded(const QString& interruptId, const QString& itemId) const;
    void toggleExpanded(const QString& interruptId, const QString& itemId);
    // Every batch item's details closed again, once no card shows them: it tells no card.
    void closeDetails() { _expanded.clear(); }

    // ---- notes asked for before an answer ("What should I change?"): kept until one goes out
    QString note(const QString& interruptId) const { return _notes.value(interruptId); }
    void setNote(const QString& interruptId, const QString& note);

    // ---- question cards: the options picked and the words typed, until the answer goes out. The
    // card on screen shows them already: keeping them tells no card.
    struct QuestionAnswer {
        QStringList selected;
        QString text;
    };
    std::optional<QuestionAnswer> questionAnswer(const QString& interruptId) const;
    void keepQuestionAnswer(const QString& interruptId, const QStringList& selected, const QString& text);

    // ---- words typed into a card's own fields (a plan's name) until its answer goes out; silent
    // as the question's answer is. None for a field never typed into.
    std::optional<QString> typed(const QString& interruptId, const QString& field) const;
    void keepTyped(const QString& interruptId, const QString& field, const QString& text);

    // ---- answers in flight
    bool isBusy(const QString& interruptId) const { return _busy.contains(interruptId); }
    void setBusy(const QString& interruptId, bool busy);

    void notifyChanged(const QString& interruptId) { emit changed(interruptId); }

    // The answer to `interruptId` went out: nothing typed for it is kept any more.
    void forget(const QString& interruptId);

signals:
    void changed(const QString& interruptId);

private:
    QHash<QString, QList<ProposalEdits>> _edits;
    QHash<QString, MultiItemDecisions> _decisions;
    QHash<QString, QSet<QString>> _expanded;
    QHash<QString, QString> _notes;
    QHash<QString, QuestionAnswer> _questionAnswers;
    QHash<QString, QHash<QString, QString>> _typed;
    QSet<QString> _busy;
};
