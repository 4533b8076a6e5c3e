/*
 * Holds what the operator has entered but not sent, in one hash per sort of answer, keyed by
 * interrupt id. Field edits, notes, opened details and the busy flag emit changed(id) so that
 * cards can redraw, while question answers and typed words are stored silently. forget() empties
 * what was entered for one id after its answer went out.
 */
#include "view_models/approvals/approval_draft_store.h"

ApprovalDraftStore* ApprovalDraftStore::forOwner(QObject* owner)
{
    if (!owner)
        return nullptr;
    // Only direct children count. Once ApprovalDraftRegistry has made a store its own child, this
    // lookup no longer finds it under the chat.
    if (auto* store = owner->findChild<ApprovalDraftStore*>(QString(), Qt::FindDirectChildrenOnly))
        return store;
    return new ApprovalDraftStore(owner);
}

void ApprovalDraftStore::setField(const QString& interruptId, int entry, const QString& field, const QString& value)
{
    if (entry < 0 || entry > 10000)
        return;
    // The list grows with empty edits up to the index: entry 2 on an unknown id makes three, of
    // which 0 and 1 hold nothing.
    auto& list = _edits[interruptId];
    while (list.size() <= entry)
        list << ProposalEdits{};
    // value() is also empty for a missing field, so contains() lets a field cleared to "" be
    // recorded as an edit.
    if (list[entry].value(field) == value && list[entry].contains(field))
        return;
    list[entry].insert(field, value);
    emit changed(interruptId);
}

MultiItemDecisions& ApprovalDraftStore::decisions(const QString& interruptId, const QList<MultiItemHitlItem>& items)
{
    // Items count only on the first call for an id. The reference points into the hash, so use it
    // before another insert or a forget().
    auto it = _decisions.find(interruptId);
    if (it == _decisions.end())
        it = _decisions.insert(interruptId, MultiItemDecisions(items));
    return *it;
}

bool ApprovalDraftStore::isExpanded(const QString& interruptId, const QString& itemId) const
{
    return _expanded.value(interruptId).contains(itemId);
}

void ApprovalDraftStore::toggleExpanded(const QString& interruptId, const QString& itemId)
{
    auto& set = _expanded[interruptId];
    if (!set.remove(itemId))
        set.insert(itemId);
    emit changed(interruptId);
}

void ApprovalDraftStore::setNote(const QString& interruptId, const QString& note)
{
    if (note == _notes.value(interruptId))
        return;
    if (note.isEmpty())
        _notes.remove(interruptId);
    else
        _notes.insert(interruptId, note);
    emit changed(interruptId);
}

std::optional<ApprovalDraftStore::QuestionAnswer> ApprovalDraftStore::questionAnswer(const QString& interruptId) const
{
    const auto it = _questionAnswers.find(interruptId);
    if (it == _questionAnswers.end())
        return std::nullopt;
    return *it;
}

void ApprovalDraftStore::keepQuestionAnswer(const QString& interruptId, const QStringList& selected, const QString& text)
{
    if (selected.isEmpty() && text.isEmpty())
        _questionAnswers.remove(interruptId);
    else
        _questionAnswers.insert(interruptId, {selected, text});
}

std::optional<QString> ApprovalDraftStore::typed(const QString& interruptId, const QString& field) const
{
    const auto card = _typed.find(interruptId);
    if (card == _typed.end() || !card->contains(field))
        return std::nullopt;
    return card->value(field);
}

void ApprovalDraftStore::keepTyped(const QString& interruptId, const QString& field, const QString& text)
{
    _typed[interruptId].insert(field, text);
}

void ApprovalDraftStore::setBusy(const QString& interruptId, bool busy)
{
    if (busy == _busy.contains(interruptId))
        return;
    if (busy)
        _busy.insert(interruptId);
    else
        _busy.remove(interruptId);
    emit changed(interruptId);
}

void ApprovalDraftStore::forget(const QString& interruptId)
{
    // Adding, unlike ||, runs every remove. The busy flag is left to setBusy().
    const bool held = _edits.remove(interruptId) + _decisions.remove(interruptId) + _expanded.remove(interruptId) +
                      _notes.remove(interruptId) + _questionAnswers.remove(interruptId) + _typed.remove(interruptId);
    if (held)
        emit changed(interruptId);
}
