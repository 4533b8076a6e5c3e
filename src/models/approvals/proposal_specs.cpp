#include "models/approvals/proposal_specs.h"

#include "models/strict_json.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

using Json::sstr;

namespace {
// The index of `text` in `names`, or none.
std::optional<int> indexIn(const QStringList& names, const QString& text)
{
    const int i = names.indexOf(text);
    return i < 0 ? std::nullopt : std::optional<int>(i);
}

void putOptional(ordered_json& j, const char* key, const std::optional<QString>& v)
{
    if (v)
        j[key] = sstr(*v);
}
void putNonEmpty(ordered_json& j, const char* key, const std::optional<QString>& v)
{
    if (v && !v->isEmpty())
        j[key] = sstr(*v);
}

// A whole number from a JSON number, truncated toward zero; other types give none.
std::optional<qint64> truncatedNumber(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f || !f->is_number())
        return std::nullopt;
    if (f->is_number_float()) {
        const double d = f->get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 9.0e15)
            return std::nullopt;
        return qint64(std::trunc(d));
    }
    return Json::asInt(*f);
}

// An envelope: its "spec" field read by the proposal kind's own type, its "disposition" by `disposition`,
// then what else it carries by `rest`; none when that field is not an object.
template <typename Envelope, typename Disposition, typename Rest>
std::optional<Envelope> envelopeOf(const ordered_json& j, Disposition disposition, Rest rest)
{
    const auto* spec = Json::field(j, "spec");
    if (!spec || !spec->is_object())
        return std::nullopt;
    Envelope e;
    e.spec = decltype(e.spec)::fromJson(*spec);
    e.disposition = disposition(ProposalWire::optText(j, "disposition"));
    rest(e);
    return e;
}

// "update" in any case updates; anything else creates.
template <typename Disposition>
Disposition updateOrCreate(const std::optional<QString>& text)
{
    return text.value_or(QString()).toLower() == QLatin1String("update") ? Disposition::update : Disposition::create;
}
}  // namespace

// ---------------------------------------------------------------- helpers

QString ProposalWire::isoWithMs(const QDateTime& dt)
{
    const bool utc = dt.timeSpec() == Qt::UTC;
    const QDateTime v = utc ? dt : dt.toLocalTime();
    return v.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + (utc ? QStringLiteral("Z") : QString());
}

std::optional<QDateTime> ProposalWire::optDate(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f || !f->is_string())
        return std::nullopt;
    return Json::parseDateTime(Json::qstr(f->get_ref<const std::string&>()));
}

std::optional<QString> ProposalWire::optText(const ordered_json& j, std::string_view key)
{
    const auto* f = Json::field(j, key);
    if (!f || !f->is_string())
        return std::nullopt;
    return Json::qstr(f->get_ref<const std::string&>());
}

QStringList ProposalWire::textList(const ordered_json& j, std::string_view key) { return Json::stringList(j, key); }

ordered_json ProposalWire::toArray(const QStringList& list)
{
    ordered_json a = ordered_json::array();
    for (const auto& s : list)
        a.push_back(sstr(s));
    return a;
}

QStringList ProposalWire::ambiguityQuestions(const ordered_json& j)
{
    QStringList out;
    for (const auto& a : Json::list(j, "ambiguities")) {
        const auto field = optText(a, "field");
        const auto question = optText(a, "question");
        if (field && question)
            out << *question;
    }
    return out;
}

// ---------------------------------------------------------------- goals

GoalMetricDirection GoalEnums::directionFromWire(const std::optional<QString>& text)
{
    const QString t = text.value_or(QString()).toLower();
    return t == QLatin1String("lower_is_better") || t == QLatin1String("lower-is-better") ? GoalMetricDirection::lowerIsBetter
                                                                                          : GoalMetricDirection::higherIsBetter;
}
GoalTargetKind GoalEnums::targetKindFromWire(const std::optional<QString>& text)
{
    return text.value_or(QString()).toLower() == QLatin1String("qualitative") ? GoalTargetKind::qualitative
                                                                              : GoalTargetKind::numeric;
}
GoalHorizonKind GoalEnums::horizonKindFromWire(const std::optional<QString>& text)
{
    const QString t = text.value_or(QString()).toLower();
    if (t == QLatin1String("window"))
        return GoalHorizonKind::window;
    if (t == QLatin1String("lifespan_of_anchor") || t == QLatin1String("lifespan-of-anchor"))
        return GoalHorizonKind::lifespanOfAnchor;
    return GoalHorizonKind::ongoing;
}
QString GoalEnums::wire(GoalMetricDirection v)
{
    return v == GoalMetricDirection::lowerIsBetter ? QStringLiteral("lower_is_better") : QStringLiteral("higher_is_better");
}
QString GoalEnums::wire(GoalTargetKind v)
{
    return v == GoalTargetKind::qualitative ? QStringLiteral("qualitative") : QStringLiteral("numeric");
}
QString GoalEnums::wire(GoalHorizonKind v)
{
    switch (v) {
    case GoalHorizonKind::window: return QStringLiteral("window");
    case GoalHorizonKind::lifespanOfAnchor: return QStringLiteral("lifespan_of_anchor");
    case GoalHorizonKind::ongoing: break;
    }
    return QStringLiteral("ongoing");
}

std::optional<GoalSpec> GoalSpec::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        return std::nullopt;
    try {
        GoalSpec s;
        s.name = Json::string(j, "name");
        s.anchorSubjectId = Json::string(j, "anchorSubjectId");
        if (const auto* t = Json::field(j, "touches")) {
            if (!t->is_array())
                StrictJson::typeError("touches", "a list", *t);
            for (const auto& e : *t)
                if (auto text = Json::asString(e))
                    s.touches << *text;
        }
        s.parentGoalId = StrictJson::optString(j, "parentGoalId");
        s.metricName = Json::string(j, "metricName");
        s.metricUnit = StrictJson::optString(j, "metricUnit");
        s.metricDirection = GoalEnums::directionFromWire(StrictJson::optString(j, "metricDirection"));
        s.targetKind = GoalEnums::targetKindFromWire(StrictJson::optString(j, "targetKind"));
        if (const auto* v = Json::field(j, "targetValue")) {
            if (!v->is_number())
                StrictJson::typeError("targetValue", "a number", *v);
            s.targetValue = v->get<double>();
        }
        s.targetDescription = StrictJson::optString(j, "targetDescription");
        s.horizonKind = GoalEnums::horizonKindFromWire(StrictJson::optString(j, "horizonKind"));
        s.horizonStart = ProposalWire::optDate(j, "horizonStart");
        s.horizonEnd = ProposalWire::optDate(j, "horizonEnd");
        s.derivationRaw = StrictJson::optString(j, "derivationRaw");
        if (const auto* d = Json::field(j, "derivation"); d && d->is_object())
            s.derivation = *d;
        s.updatesGoalId = StrictJson::optString(j, "updatesGoalId");
        return s;
    } catch (const ModelParseError&) {
        return std::nullopt;
    }
}

ordered_json GoalSpec::toJson() const
{
    ordered_json j = ordered_json::object();
    j["name"] = sstr(name);
    j["anchorSubjectId"] = sstr(anchorSubjectId);
    j["touches"] = ProposalWire::toArray(touches);
    putOptional(j, "parentGoalId", parentGoalId);
    j["metricName"] = sstr(metricName);
    putNonEmpty(j, "metricUnit", metricUnit);
    j["metricDirection"] = sstr(GoalEnums::wire(metricDirection));
    j["targetKind"] = sstr(GoalEnums::wire(targetKind));
    if (targetValue)
        j["targetValue"] = *targetValue;
    putNonEmpty(j, "targetDescription", targetDescription);
    j["horizonKind"] = sstr(GoalEnums::wire(horizonKind));
    if (horizonStart)
        j["horizonStart"] = sstr(ProposalWire::isoWithMs(*horizonStart));
    if (horizonEnd)
        j["horizonEnd"] = sstr(ProposalWire::isoWithMs(*horizonEnd));
    putOptional(j, "derivationRaw", derivationRaw);
    j["derivation"] = derivation.value_or(ordered_json::object());
    putOptional(j, "updatesGoalId", updatesGoalId);
    return j;
}

std::optional<GoalProposalEnvelope> GoalProposalEnvelope::fromJson(const ordered_json& j)
{
    if (const auto* spec = Json::field(j, "spec"); spec && spec->is_object()) {
        auto parsed = GoalSpec::fromJson(*spec);
        if (!parsed)
            return std::nullopt;
        return GoalProposalEnvelope{*parsed, ProposalWire::optText(j, "existingGoalName")};
    }
    if (j.is_object() && j.contains("name") && j.contains("anchorSubjectId"))
        if (auto parsed = GoalSpec::fromJson(j))
            return GoalProposalEnvelope{*parsed, std::nullopt};
    return std::nullopt;
}

GoalSpec GoalSpec::copyWith(const Changes& c) const
{
    GoalSpec s = *this;
    if (c.name)
        s.name = *c.name;
    if (c.metricName)
        s.metricName = *c.metricName;
    if (c.metricUnit)
        s.metricUnit = c.metricUnit;
    if (c.metricDirection)
        s.metricDirection = *c.metricDirection;
    if (c.targetKind)
        s.targetKind = *c.targetKind;
    if (c.targetValue)
        s.targetValue = c.targetValue;
    if (c.targetDescription)
        s.targetDescription = c.targetDescription;
    if (c.horizonKind)
        s.horizonKind = *c.horizonKind;
    return s;
}

GoalProposalAmbiguity GoalProposalAmbiguity::fromJson(const ordered_json& j)
{
    if (const auto* s = Json::field(j, "suggestion"); s && !s->is_null() && !s->is_string())
        StrictJson::typeError("suggestion", "a text", *s);
    return GoalProposalAmbiguity{Json::string(j, "question")};
}

std::optional<GoalProposal> GoalProposal::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        return std::nullopt;
    try {
        GoalProposal p;
        if (const auto* spec = Json::field(j, "proposal"); spec && spec->is_object()) {
            auto parsed = GoalSpec::fromJson(*spec);
            if (!parsed)
                return std::nullopt;
            p.proposal = *parsed;
        }
        auto objectsOf = [](const ordered_json& holder, const char* key) {
            QList<ordered_json> out;
            const auto* list = Json::field(holder, key);
            if (!list || list->is_null())
                return out;
            if (!list->is_array())
                StrictJson::typeError(key, "a list", *list);
            for (const auto& e : *list)
                if (e.is_object())
                    out << e;
            return out;
        };
        for (const auto& a : objectsOf(j, "ambiguities"))
            p.ambiguities << GoalProposalAmbiguity::fromJson(a);
        ordered_json prerequisites = ordered_json::object();
        if (const auto* pre = Json::field(j, "prerequisites"); pre && !pre->is_null()) {
            if (!pre->is_object())
                StrictJson::typeError("prerequisites", "an object", *pre);
            prerequisites = *pre;
        }
        for (const auto& s : objectsOf(prerequisites, "subjects_to_create"))
            p.subjectsToCreate << SubjectToCreate{Json::string(s, "kind"), Json::string(s, "name")};
        for (const auto& a : objectsOf(prerequisites, "source_adapters_to_discover"))
            p.sourceAdaptersToDiscover << SourceAdapterToDiscover{Json::string(a, "intent"),
                                                                  StrictJson::optString(a, "stream_id")};
        p.reasoning = StrictJson::optString(j, "reasoning");
        p.treeId = StrictJson::optString(j, "tree_id");
        return p;
    } catch (const ModelParseError&) {
        return std::nullopt;
    }
}

GoalSpec GoalCardCompose::withPicks(const GoalSpec& spec, const std::function<QString(const char*)>& field)
{
    GoalSpec::Changes picks;
    picks.metricDirection = GoalEnums::directionFromWire(field("metricDirection"));
    picks.targetKind = GoalEnums::targetKindFromWire(field("targetKind"));
    picks.horizonKind = GoalEnums::horizonKindFromWire(field("horizonKind"));
    return spec.copyWith(picks);
}

GoalSpec GoalCardCompose::compose(const GoalSpec& spec, const std::function<QString(const char*)>& field)
{
    auto text = [&](const char* key) { return field(key).trimmed(); };
    auto nonEmpty = [&](const char* key) -> std::optional<QString> {
        const QString t = text(key);
        return t.isEmpty() ? std::nullopt : std::optional(t);
    };
    GoalSpec::Changes changes;
    changes.metricName = nonEmpty("metricName");
    changes.metricUnit = nonEmpty("metricUnit");
    changes.targetDescription = nonEmpty("targetDescription");
    bool ok = false;
    // A plain decimal: grouped text such as "1,000" does not parse and keeps the proposed value.
    const double value = text("targetValue").toDouble(&ok);
    if (ok && std::isfinite(value))
        changes.targetValue = value;
    GoalSpec out = withPicks(spec, field).copyWith(changes);
    // The name is always the field's text, even an empty one.
    out.name = text("name");
    // A typed date moves the day and keeps the proposed time of day and zone (midnight UTC for a
    // window the proposal left open at that end).
    const auto withDate = [&](const char* key, std::optional<QDateTime>& at) {
        const std::optional<QDate> day = readDate(text(key));
        if (!day)
            return;
        QDateTime moved = at.value_or(QDateTime(*day, QTime(0, 0), Qt::UTC));
        moved.setDate(*day);
        at = moved;
    };
    withDate("horizonStart", out.horizonStart);
    withDate("horizonEnd", out.horizonEnd);
    return out;
}

QString GoalCardCompose::dateFieldText(const std::optional<QDateTime>& date)
{
    return date ? date->date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

std::optional<QDate> GoalCardCompose::readDate(const QString& text)
{
    const QString t = text.simplified();
    if (t.isEmpty())
        return std::nullopt;
    // The field's own form, and the form the card's summary prints (English month names,
    // whatever the system's language).
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("d MMM yyyy"), QStringLiteral("d MMMM yyyy")}) {
        const QDate d = english.toDate(t, format);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- mandates

const QStringList& MandateEnums::actionTypeNames()
{
    static const QStringList n{"EMPTY_ACTION", "NOTIFY", "ALERT", "DRAFT", "EXECUTE", "ESCALATE"};
    return n;
}
const QStringList& MandateEnums::priorityNames()
{
    static const QStringList n{"LOW", "MEDIUM", "HIGH", "URGENT"};
    return n;
}
MandateActionType MandateEnums::actionTypeFromString(const std::optional<QString>& text)
{
    return MandateActionType(
        indexIn(actionTypeNames(), text.value_or(QString()).toUpper()).value_or(int(MandateActionType::NOTIFY)));
}
MandateSpecPriority MandateEnums::priorityFromString(const std::optional<QString>& text)
{
    return MandateSpecPriority(
        indexIn(priorityNames(), text.value_or(QString()).toUpper()).value_or(int(MandateSpecPriority::MEDIUM)));
}
MandateProposalDisposition MandateEnums::dispositionFromWire(const std::optional<QString>& text)
{
    const QString t = text.value_or(QString()).toLower();
    if (t == QLatin1String("update"))
        return MandateProposalDisposition::update;
    if (t == QLatin1String("extend"))
        return MandateProposalDisposition::extend;
    return MandateProposalDisposition::create;
}
QString MandateEnums::name(MandateActionType v) { return actionTypeNames().value(int(v)); }
QString MandateEnums::name(MandateSpecPriority v) { return priorityNames().value(int(v)); }

MandateSpec MandateSpec::fromJson(const ordered_json& j)
{
    MandateSpec s;
    s.name = Json::string(j, "name");
    s.condition = Json::string(j, "condition");
    s.action = Json::string(j, "action");
    s.description = ProposalWire::optText(j, "description");
    s.boundTo = ProposalWire::textList(j, "boundTo");
    s.actionType = MandateEnums::actionTypeFromString(ProposalWire::optText(j, "actionType"));
    s.priority = MandateEnums::priorityFromString(ProposalWire::optText(j, "priority"));
    const auto* approval = Json::field(j, "requiresApproval");
    s.requiresApproval = approval && approval->is_boolean() && approval->get<bool>();
    s.anchorSubjectIds = ProposalWire::textList(j, "anchorSubjectIds");
    s.updatesMandateId = ProposalWire::optText(j, "updatesMandateId");
    s.extendsMandateId = ProposalWire::optText(j, "extendsMandateId");
    s.boundToAddenda = ProposalWire::textList(j, "boundToAddenda");
    return s;
}

ordered_json MandateSpec::toJson() const
{
    ordered_json j = ordered_json::object();
    j["name"] = sstr(name);
    j["condition"] = sstr(condition);
    j["action"] = sstr(action);
    putOptional(j, "description", description);
    j["boundTo"] = ProposalWire::toArray(boundTo);
    j["actionType"] = sstr(MandateEnums::name(actionType));
    j["priority"] = sstr(MandateEnums::name(priority));
    j["requiresApproval"] = requiresApproval;
    j["anchorSubjectIds"] = ProposalWire::toArray(anchorSubjectIds);
    putOptional(j, "updatesMandateId", updatesMandateId);
    putOptional(j, "extendsMandateId", extendsMandateId);
    j["boundToAddenda"] = ProposalWire::toArray(boundToAddenda);
    return j;
}

std::optional<MandateProposalEnvelope> MandateProposalEnvelope::fromJson(const ordered_json& j)
{
    return envelopeOf<MandateProposalEnvelope>(j, &MandateEnums::dispositionFromWire, [&](MandateProposalEnvelope& e) {
        e.existingMandateName = ProposalWire::optText(j, "existingMandateName");
        e.extendsMandateName = ProposalWire::optText(j, "extendsMandateName");
        e.boundToAddenda = ProposalWire::textList(j, "boundToAddenda");
    });
}

// ---------------------------------------------------------------- playbook rules

const QStringList& PlaybookEnums::scopeWires()
{
    static const QStringList w{"business",    "permanent",     "temporary",  "brandVoice",
                               "preferences", "relationships", "operations", "custom"};
    return w;
}
PlaybookScope PlaybookEnums::scopeFromWire(const std::optional<QString>& text)
{
    return PlaybookScope(indexIn(scopeWires(), text.value_or(QString())).value_or(0));
}
QString PlaybookEnums::wire(PlaybookScope v) { return scopeWires().value(int(v)); }
PlaybookProposalDisposition PlaybookEnums::dispositionFromWire(const std::optional<QString>& text)
{
    if (text == QLatin1String("merge-into-existing"))
        return PlaybookProposalDisposition::mergeIntoExisting;
    if (text == QLatin1String("conflicts-with-existing"))
        return PlaybookProposalDisposition::conflictsWithExisting;
    return PlaybookProposalDisposition::create;
}
QString PlaybookEnums::wire(PlaybookConflictResolution v)
{
    static const QStringList w{"keep-new", "keep-old", "keep-both"};
    return w.value(int(v));
}
std::optional<PlaybookConflictResolution> PlaybookEnums::resolutionFromWire(const QString& text)
{
    static const QStringList w{"keep-new", "keep-old", "keep-both"};
    if (auto i = indexIn(w, text))
        return PlaybookConflictResolution(*i);
    return std::nullopt;
}

PlaybookValidity PlaybookValidity::fromJson(const ordered_json& j)
{
    return {ProposalWire::optDate(j, "from"), ProposalWire::optDate(j, "until")};
}
ordered_json PlaybookValidity::toJson() const
{
    ordered_json j = ordered_json::object();
    if (from)
        j["from"] = sstr(ProposalWire::isoWithMs(*from));
    if (until)
        j["until"] = sstr(ProposalWire::isoWithMs(*until));
    return j;
}

PlaybookSpec PlaybookSpec::fromJson(const ordered_json& j)
{
    PlaybookSpec s;
    s.content = Json::string(j, "content");
    s.scope = PlaybookEnums::scopeFromWire(Json::optString(j, "scope"));
    s.subjectId = ProposalWire::optText(j, "subjectId");
    if (const auto* v = Json::field(j, "validity"); v && v->is_object())
        s.validity = PlaybookValidity::fromJson(*v);
    s.customTag = ProposalWire::optText(j, "customTag");
    s.updatesNoteId = ProposalWire::optText(j, "updatesNoteId");
    s.mergesIntoNoteId = ProposalWire::optText(j, "mergesIntoNoteId");
    return s;
}

ordered_json PlaybookSpec::toJson() const
{
    ordered_json j = ordered_json::object();
    j["content"] = sstr(content);
    j["scope"] = sstr(PlaybookEnums::wire(scope));
    putNonEmpty(j, "subjectId", subjectId);
    if (validity)
        j["validity"] = validity->toJson();
    putNonEmpty(j, "customTag", customTag);
    putNonEmpty(j, "updatesNoteId", updatesNoteId);
    putNonEmpty(j, "mergesIntoNoteId", mergesIntoNoteId);
    return j;
}

PlaybookConflict PlaybookConflict::fromJson(const ordered_json& j)
{
    return {Json::string(j, "noteId"), Json::string(j, "content"), Json::string(j, "reason")};
}
ordered_json PlaybookConflict::toJson() const
{
    return ordered_json{{"noteId", sstr(noteId)}, {"content", sstr(content)}, {"reason", sstr(reason)}};
}

std::optional<PlaybookProposalEnvelope> PlaybookProposalEnvelope::fromJson(const ordered_json& j)
{
    return envelopeOf<PlaybookProposalEnvelope>(j, &PlaybookEnums::dispositionFromWire, [&](PlaybookProposalEnvelope& e) {
        e.existingNoteContent = ProposalWire::optText(j, "existingNoteContent");
        for (const auto& c : Json::list(j, "conflictsWith"))
            if (c.is_object())
                e.conflictsWith << PlaybookConflict::fromJson(c);
    });
}

// ---------------------------------------------------------------- projects

std::optional<ProjectProposalMemberLink> ProjectProposalMemberLink::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        return std::nullopt;
    const auto kind = Json::optString(j, "memberKind");
    const auto id = Json::optString(j, "memberId");
    const auto name = Json::optString(j, "memberName");
    if (!kind || !id || !name)
        return std::nullopt;
    return ProjectProposalMemberLink{*kind, *id, *name, Json::optString(j, "role")};
}

ordered_json ProjectProposalMemberLink::toJson() const
{
    ordered_json j = ordered_json::object();
    j["memberKind"] = sstr(memberKind);
    j["memberId"] = sstr(memberId);
    j["memberName"] = sstr(memberName);
    putOptional(j, "role", role);
    return j;
}

std::optional<ProjectProposalSpec> ProjectProposalSpec::fromJson(const ordered_json& j)
{
    const auto name = Json::optString(j, "name");
    if (!name)
        return std::nullopt;
    ProjectProposalSpec s;
    s.name = *name;
    s.brief = Json::optString(j, "brief");
    s.targetDate = Json::optString(j, "targetDate");
    for (const auto& m : Json::list(j, "initialMemberLinks"))
        if (auto member = ProjectProposalMemberLink::fromJson(m))
            s.initialMemberLinks << *member;
    return s;
}

ordered_json ProjectProposalSpec::toJson() const
{
    ordered_json j = ordered_json::object();
    j["name"] = sstr(name);
    putOptional(j, "brief", brief);
    putOptional(j, "targetDate", targetDate);
    ordered_json members = ordered_json::array();
    for (const auto& m : initialMemberLinks)
        members.push_back(m.toJson());
    j["initialMemberLinks"] = std::move(members);
    return j;
}

ProjectProposalSpec ProjectProposalSpec::copyWith(const QString& newName) const
{
    ProjectProposalSpec s = *this;
    s.name = newName;
    return s;
}

namespace {
// The common entry of the project, follow-up plan and check-in kinds: "spec" an object, a
// non-null "proposalIndexId", and a spec the kind's parser accepts.
template <typename Payload, typename Spec>
std::optional<Payload> indexedEntry(const ordered_json& j)
{
    const auto* spec = Json::field(j, "spec");
    if (!spec || !spec->is_object() || !Json::field(j, "proposalIndexId"))
        return std::nullopt;
    auto parsed = Spec::fromJson(*spec);
    if (!parsed)
        return std::nullopt;
    return Payload{*parsed, ProposalWire::ambiguityQuestions(j), Json::optString(j, "reasoning")};
}
}  // namespace

std::optional<ProjectProposalPayloadV1> ProjectProposalPayloadV1::fromJson(const ordered_json& j)
{
    return indexedEntry<ProjectProposalPayloadV1, ProjectProposalSpec>(j);
}

// ---------------------------------------------------------------- follow-up plans

SequenceProposalStepV1 SequenceProposalStepV1::fromJson(const ordered_json& j)
{
    SequenceProposalStepV1 s;
    s.order = Json::integer(j, "order");
    s.offsetDays = Json::integer(j, "offsetDays");
    s.offsetHours = Json::integer(j, "offsetHours");
    s.offsetMinutes = Json::integer(j, "offsetMinutes");
    s.channel = Json::string(j, "channel");
    s.brief = Json::string(j, "brief");
    s.cadenceLabel = Json::string(j, "cadenceLabel");
    return s;
}

ordered_json SequenceProposalStepV1::toJson() const
{
    ordered_json j = ordered_json::object();
    j["order"] = order;
    j["offsetDays"] = offsetDays;
    j["offsetHours"] = offsetHours;
    j["offsetMinutes"] = offsetMinutes;
    j["channel"] = sstr(channel);
    j["brief"] = sstr(brief);
    j["cadenceLabel"] = sstr(cadenceLabel);
    return j;
}

std::optional<SequenceProposalSpecV1> SequenceProposalSpecV1::fromJson(const ordered_json& j)
{
    const auto name = Json::optString(j, "name");
    if (!name)
        return std::nullopt;
    SequenceProposalSpecV1 s;
    s.name = *name;
    s.description = Json::optString(j, "description");
    for (const auto& step : Json::list(j, "steps"))
        if (step.is_object())
            s.steps << SequenceProposalStepV1::fromJson(step);
    s.stopOnReply = Json::boolean(j, "stopOnReply");
    s.maxSteps = Json::optInt(j, "maxSteps");
    s.enrollContactIds = ProposalWire::textList(j, "enrollContactIds");
    return s;
}

ordered_json SequenceProposalSpecV1::toJson() const
{
    ordered_json j = ordered_json::object();
    j["name"] = sstr(name);
    putOptional(j, "description", description);
    ordered_json list = ordered_json::array();
    for (const auto& s : steps)
        list.push_back(s.toJson());
    j["steps"] = std::move(list);
    j["stopOnReply"] = stopOnReply;
    if (maxSteps)
        j["maxSteps"] = *maxSteps;
    j["enrollContactIds"] = ProposalWire::toArray(enrollContactIds);
    return j;
}

SequenceProposalSpecV1 SequenceProposalSpecV1::copyWith(const QString& newName) const
{
    SequenceProposalSpecV1 s = *this;
    s.name = newName;
    return s;
}

std::optional<SequenceProposalPayloadV1> SequenceProposalPayloadV1::fromJson(const ordered_json& j)
{
    return indexedEntry<SequenceProposalPayloadV1, SequenceProposalSpecV1>(j);
}

// ---------------------------------------------------------------- check-ins

std::optional<RoutineProposalSpecV1> RoutineProposalSpecV1::fromJson(const ordered_json& j)
{
    const auto name = Json::optString(j, "name");
    const auto action = Json::optString(j, "action");
    const auto cron = Json::optString(j, "clockCron");
    if (!name || !action || !cron)
        return std::nullopt;
    return RoutineProposalSpecV1{*name, Json::string(j, "intent"),   *action,
                                 *cron, Json::string(j, "timezone"), Json::string(j, "cadenceLabel")};
}

ordered_json RoutineProposalSpecV1::toJson() const
{
    ordered_json j = ordered_json::object();
    j["name"] = sstr(name);
    j["intent"] = sstr(intent);
    j["action"] = sstr(action);
    j["clockCron"] = sstr(clockCron);
    j["timezone"] = sstr(timezone);
    j["cadenceLabel"] = sstr(cadenceLabel);
    return j;
}

RoutineProposalSpecV1 RoutineProposalSpecV1::copyWith(const QString& newAction, const QString& newName) const
{
    RoutineProposalSpecV1 s = *this;
    s.action = newAction;
    s.name = newName;
    return s;
}

std::optional<RoutineProposalPayloadV1> RoutineProposalPayloadV1::fromJson(const ordered_json& j)
{
    return indexedEntry<RoutineProposalPayloadV1, RoutineProposalSpecV1>(j);
}

// ---------------------------------------------------------------- watched subjects

const QStringList& SubjectEnums::categoryNames()
{
    static const QStringList n{"PERSON",       "ORGANIZATION", "PHENOMENON", "EVENT",    "REGION", "TOPIC",
                               "MEDIA_OUTLET", "SELF",         "COHORT",     "WORKFLOW", "OTHER"};
    return n;
}
SubjectSpecCategory SubjectEnums::categoryFromString(const std::optional<QString>& text)
{
    return SubjectSpecCategory(
        indexIn(categoryNames(), text.value_or(QString()).toUpper()).value_or(int(SubjectSpecCategory::OTHER)));
}
QString SubjectEnums::name(SubjectSpecCategory v) { return categoryNames().value(int(v)); }
QString SubjectEnums::label(SubjectSpecCategory v)
{
    switch (v) {
    case SubjectSpecCategory::PERSON: return QStringLiteral("Person");
    case SubjectSpecCategory::ORGANIZATION: return QStringLiteral("Organisation");
    case SubjectSpecCategory::PHENOMENON: return QStringLiteral("Ongoing situation");
    case SubjectSpecCategory::EVENT: return QStringLiteral("Event");
    case SubjectSpecCategory::REGION: return QStringLiteral("Place / region");
    case SubjectSpecCategory::TOPIC: return QStringLiteral("Topic");
    case SubjectSpecCategory::MEDIA_OUTLET: return QStringLiteral("Publication");
    case SubjectSpecCategory::SELF: return QStringLiteral("You / your org");
    case SubjectSpecCategory::WORKFLOW: return QStringLiteral("Workflow");
    case SubjectSpecCategory::COHORT: return QStringLiteral("Cohort");
    case SubjectSpecCategory::OTHER: break;
    }
    return QStringLiteral("Other");
}
const QList<SubjectSpecCategory>& SubjectEnums::pickerOrder()
{
    using C = SubjectSpecCategory;
    static const QList<C> order{C::PERSON,       C::ORGANIZATION, C::PHENOMENON, C::EVENT,  C::REGION, C::TOPIC,
                                C::MEDIA_OUTLET, C::SELF,         C::WORKFLOW,   C::COHORT, C::OTHER};
    return order;
}
SubjectProposalDisposition SubjectEnums::dispositionFromWire(const std::optional<QString>& text)
{
    const QString t = text.value_or(QString()).toLower();
    return t == QLatin1String("match-existing") || t == QLatin1String("matchexisting") ? SubjectProposalDisposition::matchExisting
                                                                                       : SubjectProposalDisposition::create;
}

SubjectSpec SubjectSpec::fromJson(const ordered_json& j)
{
    SubjectSpec s;
    s.name = Json::string(j, "name");
    s.aliases = ProposalWire::textList(j, "aliases");
    s.category = SubjectEnums::categoryFromString(ProposalWire::optText(j, "category"));
    s.metadata = Json::object(j, "metadata");
    s.canonicalId = ProposalWire::optText(j, "canonicalId");
    s.matchesExistingSubjectId = ProposalWire::optText(j, "matchesExistingSubjectId");
    return s;
}

ordered_json SubjectSpec::toJson() const
{
    ordered_json j = ordered_json::object();
    j["name"] = sstr(name);
    j["aliases"] = ProposalWire::toArray(aliases);
    j["category"] = sstr(SubjectEnums::name(category));
    j["metadata"] = metadata.is_object() ? metadata : ordered_json::object();
    putOptional(j, "canonicalId", canonicalId);
    putOptional(j, "matchesExistingSubjectId", matchesExistingSubjectId);
    return j;
}

std::optional<SubjectProposalEnvelope> SubjectProposalEnvelope::fromJson(const ordered_json& j)
{
    return envelopeOf<SubjectProposalEnvelope>(j, &SubjectEnums::dispositionFromWire, [&](SubjectProposalEnvelope& e) {
        e.matchesExistingSubjectName = ProposalWire::optText(j, "matchesExistingSubjectName");
    });
}

// ---------------------------------------------------------------- dashboard widgets

std::optional<WidgetSize> WidgetEnums::sizeFromWire(const std::optional<QString>& text)
{
    static const QStringList w{"small", "medium", "large"};
    if (auto i = indexIn(w, text.value_or(QString()).toLower()))
        return WidgetSize(*i);
    return std::nullopt;
}
QString WidgetEnums::wire(WidgetSize v)
{
    static const QStringList w{"small", "medium", "large"};
    return w.value(int(v));
}
WidgetProposalDisposition WidgetEnums::dispositionFromWire(const std::optional<QString>& text)
{
    return updateOrCreate<WidgetProposalDisposition>(text);
}

WidgetSpec WidgetSpec::fromJson(const ordered_json& j)
{
    WidgetSpec s;
    if (const auto shape = ProposalWire::optText(j, "shapeId"); shape && !shape->trimmed().isEmpty())
        s.shapeId = *shape;
    s.subjectId = Json::string(j, "subjectId");
    s.synthesisFocus = Json::string(j, "synthesisFocus");
    s.actionPolicy = Json::string(j, "actionPolicy");
    s.size = WidgetEnums::sizeFromWire(ProposalWire::optText(j, "size"));
    s.order = truncatedNumber(j, "order");
    s.updatesWidgetId = ProposalWire::optText(j, "updatesWidgetId");
    return s;
}

ordered_json WidgetSpec::toJson() const
{
    ordered_json j = ordered_json::object();
    j["shapeId"] = sstr(shapeId);
    j["subjectId"] = sstr(subjectId);
    j["synthesisFocus"] = sstr(synthesisFocus);
    j["actionPolicy"] = sstr(actionPolicy);
    if (size)
        j["size"] = sstr(WidgetEnums::wire(*size));
    if (order)
        j["order"] = *order;
    putOptional(j, "updatesWidgetId", updatesWidgetId);
    return j;
}

std::optional<WidgetProposalEnvelope> WidgetProposalEnvelope::fromJson(const ordered_json& j)
{
    return envelopeOf<WidgetProposalEnvelope>(j, &WidgetEnums::dispositionFromWire, [&](WidgetProposalEnvelope& e) {
        e.existingWidgetName = ProposalWire::optText(j, "existingWidgetName");
        e.headline = ProposalWire::optText(j, "headline");
    });
}

// ---------------------------------------------------------------- input streams

namespace {
const QStringList& providerWires()
{
    static const QStringList w{"twitter", "youtube",     "linkedin", "reddit",     "instagram",  "facebook",       "meta_ads",
                               "news",    "rtsp_camera", "email",    "connection", "manual_csv", "webhook_generic"};
    return w;
}
const QStringList& streamKindWires()
{
    static const QStringList w{"WEBHOOK", "POLL", "CLOCK", "PUSH", "MANUAL"};
    return w;
}
}  // namespace

InputStreamProvider InputStreamEnums::providerFromWire(const std::optional<QString>& text)
{
    return InputStreamProvider(
        indexIn(providerWires(), text.value_or(QString())).value_or(int(InputStreamProvider::webhookGeneric)));
}
QString InputStreamEnums::wire(InputStreamProvider v) { return providerWires().value(int(v)); }
QString InputStreamEnums::label(InputStreamProvider v)
{
    static const QStringList labels{"Twitter",          "YouTube",    "LinkedIn", "Reddit",      "Instagram",
                                    "Facebook",         "Meta Ads",   "News",     "RTSP camera", "Email",
                                    "Connected source", "CSV upload", "Webhook"};
    return labels.value(int(v), QStringLiteral("Webhook"));
}
InputStreamKind InputStreamEnums::kindFromWire(const std::optional<QString>& text)
{
    return InputStreamKind(indexIn(streamKindWires(), text.value_or(QString()).toUpper()).value_or(int(InputStreamKind::POLL)));
}
QString InputStreamEnums::wire(InputStreamKind v) { return streamKindWires().value(int(v)); }
InputStreamWebhookMode InputStreamEnums::webhookModeFromWire(const QString& text)
{
    return text.toUpper() == QLatin1String("REALTIME") ? InputStreamWebhookMode::realtime : InputStreamWebhookMode::aggregated;
}
QString InputStreamEnums::wire(InputStreamWebhookMode v)
{
    return v == InputStreamWebhookMode::realtime ? QStringLiteral("REALTIME") : QStringLiteral("AGGREGATED");
}
InputStreamProposalDisposition InputStreamEnums::dispositionFromWire(const std::optional<QString>& text)
{
    return updateOrCreate<InputStreamProposalDisposition>(text);
}

InputStreamSpec InputStreamSpec::fromJson(const ordered_json& j)
{
    InputStreamSpec s;
    s.name = Json::string(j, "name");
    s.provider = InputStreamEnums::providerFromWire(ProposalWire::optText(j, "provider"));
    s.source = Json::string(j, "source");
    s.kind = InputStreamEnums::kindFromWire(ProposalWire::optText(j, "kind"));
    s.cadenceMinutes = truncatedNumber(j, "cadenceMinutes");
    if (const auto* mode = Json::field(j, "webhookMode"))
        s.webhookMode = InputStreamEnums::webhookModeFromWire(Json::asString(*mode).value_or(QString()));
    s.aggregationWindowMinutes = truncatedNumber(j, "aggregationWindowMinutes");
    s.subjectId = ProposalWire::optText(j, "subjectId");
    s.tags = ProposalWire::textList(j, "tags");
    s.updatesStreamId = ProposalWire::optText(j, "updatesStreamId");
    return s;
}

ordered_json InputStreamSpec::toJson() const
{
    ordered_json j = ordered_json::object();
    j["name"] = sstr(name);
    j["provider"] = sstr(InputStreamEnums::wire(provider));
    j["source"] = sstr(source);
    j["kind"] = sstr(InputStreamEnums::wire(kind));
    if (cadenceMinutes)
        j["cadenceMinutes"] = *cadenceMinutes;
    if (webhookMode)
        j["webhookMode"] = sstr(InputStreamEnums::wire(*webhookMode));
    if (aggregationWindowMinutes)
        j["aggregationWindowMinutes"] = *aggregationWindowMinutes;
    putOptional(j, "subjectId", subjectId);
    j["tags"] = ProposalWire::toArray(tags);
    putOptional(j, "updatesStreamId", updatesStreamId);
    return j;
}

std::optional<InputStreamProposalEnvelope> InputStreamProposalEnvelope::fromJson(const ordered_json& j)
{
    return envelopeOf<InputStreamProposalEnvelope>(
        j, &InputStreamEnums::dispositionFromWire,
        [&](InputStreamProposalEnvelope& e) { e.existingStreamName = ProposalWire::optText(j, "existingStreamName"); });
}

// ---------------------------------------------------------------- prerequisites

QList<SourceAdapterCandidate> sourceAdapterCandidates(const ordered_json& payload)
{
    QList<SourceAdapterCandidate> out;
    for (const auto& c : Json::list(payload, "candidates")) {
        if (!c.is_object())
            continue;
        const auto* confidence = Json::field(c, "confidence");
        SourceAdapterCandidate candidate{Json::string(c, "id"), Json::string(c, "label"), Json::real(c, "confidence"),
                                         confidence && confidence->is_number()};
        if (!candidate.label.isEmpty())
            out << candidate;
    }
    return out;
}
