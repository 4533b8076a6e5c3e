/*
 * Reads the current message's payload into one of two draft forms, _v1 or _v2, and derives what
 * the card shows from whichever is set. refresh() fills them from the message and showDraft() sets
 * a version 1 draft directly. Answers go out through sendWhileBusy(), while typed words and the
 * refine note wait in the conversation's draft store under the proposal id.
 */
#include "view_models/approvals/strategy_draft_card_model.h"

#include "config/brand_config.h"
#include "models/strategy/strategy_draft_display.h"
#include "theme/provider_icons.h"

using namespace StrategyDraftDisplay;

StrategyDraftCardModel::StrategyDraftCardModel(QObject* parent) : InterruptCardModel(parent) {}

void StrategyDraftCardModel::refresh()
{
    // Cleared before any return, so a message without a readable payload never leaves the previous
    // draft on show. _expanded is kept, so opened bullets stay open across a refresh.
    _v1.reset();
    _v2.reset();
    _reason.clear();
    if (!currentMessage())
        return;
    const Message& m = *currentMessage();
    const auto* payload = Json::field(m.meta(), "payload");
    if (!payload || !payload->is_object()) {
        _reason = QStringLiteral("no payload");
        return;
    }
    // Every kind other than strategyDraftV2, a missing one included, is read as version 1.
    const auto kind = ChatPayloadKinds::fromWire(Json::optString(m.meta(), "payloadKind"));
    try {
        // A version-2 draft that fails is never read as version 1.
        if (kind == ChatPayloadKind::strategyDraftV2)
            _v2 = StrategyDraftPayloadV2::fromJson(*payload);
        else
            _v1 = StrategyDraftPayloadV1::fromJson(*payload);
    } catch (const std::exception&) {
        _v1.reset();
        _v2.reset();
    }
    // A parse that threw ends here with both drafts empty, and fallbackText() then reads
    // "(strategy draft could not be rendered — invalid payload)".
    if (!_v1 && !_v2)
        _reason = QStringLiteral("invalid payload");
}

QString StrategyDraftCardModel::fallbackText() const
{
    return QStringLiteral("(strategy draft could not be rendered — ") +
           (_reason.isEmpty() ? QStringLiteral("no payload") : _reason) + QStringLiteral(")");
}

QString StrategyDraftCardModel::ribbonCaption() const { return StrategyDraftDisplay::ribbonCaption(BrandConfig::brand()); }

QString StrategyDraftCardModel::heroTitle() const { return _v1 ? StrategyDraftDisplay::heroTitle(*_v1) : QString(); }

QVariantList StrategyDraftCardModel::accounts() const
{
    QVariantList out;
    if (!_v1)
        return out;
    for (const auto& a : allAccounts(*_v1))
        out << QVariantMap{{QStringLiteral("platform"), a.platform},
                           {QStringLiteral("handle"), displayHandle(a.platform, a.handle)},
                           {QStringLiteral("color"), platformColor(a.platform)},
                           {QStringLiteral("icon"), providerIconAsset(a.platform, QStringLiteral("assets/icons/website.svg"))}};
    return out;
}

QStringList StrategyDraftCardModel::topics() const { return _v1 ? allTopics(*_v1) : QStringList(); }
QString StrategyDraftCardModel::accountsReasoning() const
{
    return _v1 ? StrategyDraftDisplay::accountsReasoning(*_v1).value_or(QString()) : QString();
}
QString StrategyDraftCardModel::topicsReasoning() const
{
    return _v1 ? StrategyDraftDisplay::topicsReasoning(*_v1).value_or(QString()) : QString();
}

QString StrategyDraftCardModel::cadencePhrase() const
{
    // Zero stands for no version 1 draft, and zero or less gives an empty phrase.
    const qint64 m = _v1 ? minCadenceMinutes(*_v1) : 0;
    return m > 0 ? StrategyDraftDisplay::cadencePhrase(m) : QString();
}

QString StrategyDraftCardModel::cadenceObject() const
{
    return _v1 ? StrategyDraftDisplay::cadenceObject(!allAccounts(*_v1).isEmpty(), !allTopics(*_v1).isEmpty()) : QString();
}

QVariantList StrategyDraftCardModel::bullets() const
{
    QVariantList out;
    if (!_v1)
        return out;
    // _expanded holds the bullets' own index values, not their positions in this list. An open
    // bullet shows its body in place of its title, and one that is not expandable stays closed
    // even if its index was toggled.
    for (const auto& b : StrategyDraftDisplay::bullets(*_v1)) {
        const bool open = b.expandable && _expanded.contains(b.index);
        out << QVariantMap{{QStringLiteral("index"), b.index},
                           {QStringLiteral("text"), open ? b.body : b.title},
                           {QStringLiteral("meta"), b.meta.value_or(QString())},
                           {QStringLiteral("expandable"), b.expandable},
                           {QStringLiteral("open"), open}};
    }
    return out;
}

QVariantList StrategyDraftCardModel::groups() const
{
    QVariantList out;
    if (!_v2)
        return out;
    // Only version 2 drafts have groups, so the list is empty for version 1. An entry without a
    // detail carries an empty string.
    for (const auto& g : entityGroups(*_v2)) {
        QVariantList entries;
        for (const auto& [text, detail] : g.entries)
            entries << QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("detail"), detail.value_or(QString())}};
        out << QVariantMap{{QStringLiteral("title"), g.title}, {QStringLiteral("entries"), entries}};
    }
    return out;
}

// Shows a draft without touching the message, so the next refresh() replaces it with what the
// message holds. The opened bullets are cleared because their indexes belonged to the draft
// before.
void StrategyDraftCardModel::showDraft(const StrategyDraftPayloadV1& draft)
{
    _v1 = draft;
    _v2.reset();
    _reason.clear();
    _expanded.clear();
    emit changed();
}

void StrategyDraftCardModel::toggleBullet(int index)
{
    if (!_expanded.remove(index))
        _expanded.insert(index);
    emit changed();
}

QVariant StrategyDraftCardModel::typedField(const QString& field) const
{
    // An invalid QVariant means the field was never typed into, whereas a field the operator
    // emptied comes back as an empty string. A caller can so tell when to show its own start
    // value.
    const ApprovalDraftStore* answers = store();
    const auto kept = answers && hasMessage() ? answers->typed(proposalId(), field) : std::nullopt;
    return kept ? QVariant(*kept) : QVariant();
}

void StrategyDraftCardModel::keepTypedField(const QString& field, const QString& text)
{
    // Without a message proposalId() is empty, and the words would be filed under an empty id.
    if (ApprovalDraftStore* answers = store(); answers && hasMessage())
        answers->keepTyped(proposalId(), field, text);
}

void StrategyDraftCardModel::lockInV2(const QString& name, const QString& narrative)
{
    if (!_v2)
        return;
    // The returned task is dropped on purpose of nothing waiting here: a QCoro task starts at once
    // and runs on without being awaited.
    lockInTask(lockInName(name, *_v2), lockInNarrative(narrative, *_v2));
}

QCoro::Task<bool> StrategyDraftCardModel::lockInTask(std::optional<QString> name, std::optional<QString> narrative)
{
    // A second press while the first answer is in flight ends here with false, as does one on a
    // settled proposal.
    if (!actionable() || busy())
        co_return false;
    auto task = sendWhileBusy(proposalId(),
                              [name = std::move(name), narrative = std::move(narrative)](ChatService& chat, QString proposal) {
                                  return chat.finalizeStrategyDraft(proposal, name, narrative);
                              });
    co_return co_await std::move(task);
}

QCoro::Task<bool> StrategyDraftCardModel::refineTask(QString note)
{
    // A note of blanks alone returns false before the store is touched, so a note kept earlier
    // stays.
    const QString trimmed = note.trimmed();
    if (trimmed.isEmpty())
        co_return false;
    // The note waits in the conversation's store until it goes out: the card may be rebuilt, or
    // gone, by the time the answer fails.
    const QString id = proposalId();
    // Held weakly because the store can be deleted during the wait, as
    // ApprovalDraftRegistry::forgetAll() does.
    QPointer<ApprovalDraftStore> answers = store();
    // Stored before the check below, so the note survives even when the card cannot answer now. It
    // is kept as typed and sent trimmed: " shorter " waits with its blanks and goes out as
    // "shorter".
    answers->setNote(id, note);
    if (!actionable() || busy())
        co_return false;
    auto task = sendWhileBusy(
        id, [trimmed](ChatService& chat, QString proposal) { return chat.refineStrategyDraft(proposal, trimmed); });
    // After this wait only locals may be used, since the card itself may be gone.
    const bool sent = co_await std::move(task);
    // An empty note removes the entry. A failed send skips this, which leaves the note for another
    // try.
    if (sent && answers)
        answers->setNote(id, {});
    co_return sent;
}
