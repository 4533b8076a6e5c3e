/*
 * Holds the edit, compare and read logic for a connection's stream settings, and reads the answer
 * to attaching a widget. An edit is made on a copy with copyWith, checked with differsFrom, and
 * carried onto a fresher read with withEditsOf; each returns a new value or a verdict and leaves
 * its object unchanged. Surfaces are compared without regard to their order throughout. Both
 * readers throw std::runtime_error when the JSON is not an object.
 */
#include "models/connection_stream_settings.h"

#include "models/oauth_connection.h"

#include <QSet>
#include <stdexcept>

ConnectionStreamSettings ConnectionStreamSettings::copyWith(std::optional<QString> mode, std::optional<int> window,
                                                            std::optional<int> cadence, std::optional<QStringList> surfaces) const
{
    ConnectionStreamSettings out = *this;
    // An argument counts as given even when it is empty or zero: an engaged empty list clears the
    // surfaces, nullopt keeps them.
    if (mode)
        out.webhookMode = *mode;
    if (window)
        out.aggregationWindowMinutes = *window;
    if (cadence)
        out.cadenceMinutes = *cadence;
    if (surfaces)
        out.watchedSurfaces = *surfaces;
    return out;
}

namespace {
bool sameWatchedSurfaces(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    // Order is ignored: "posts, comments" and "comments, posts" compare as the same.
    const QSet<QString> mine(a.begin(), a.end());
    for (const auto& key : b)
        if (!mine.contains(key))
            return false;
    return true;
}
}  // namespace

// Narrower than operator==, which also compares the identifying fields and the order of the
// surfaces.
bool ConnectionStreamSettings::differsFrom(const ConnectionStreamSettings& other) const
{
    if (webhookMode != other.webhookMode || aggregationWindowMinutes != other.aggregationWindowMinutes ||
        cadenceMinutes != other.cadenceMinutes || status != other.status)
        return true;
    return !sameWatchedSurfaces(watchedSurfaces, other.watchedSurfaces);
}

// A three-way merge, field by field. With base window 10 and cadence 60, edited window 30 and
// cadence 60, and this read at window 10 and cadence 15, the result has window 30 and cadence 15.
// Where both sides changed one field, the edit wins.
ConnectionStreamSettings ConnectionStreamSettings::withEditsOf(const ConnectionStreamSettings& base,
                                                               const ConnectionStreamSettings& edited) const
{
    ConnectionStreamSettings out = *this;
    if (edited.webhookMode != base.webhookMode)
        out.webhookMode = edited.webhookMode;
    if (edited.aggregationWindowMinutes != base.aggregationWindowMinutes)
        out.aggregationWindowMinutes = edited.aggregationWindowMinutes;
    if (edited.cadenceMinutes != base.cadenceMinutes)
        out.cadenceMinutes = edited.cadenceMinutes;
    // The list is taken whole, not merged entry by entry, and a mere reordering does not count as
    // an edit.
    if (!sameWatchedSurfaces(edited.watchedSurfaces, base.watchedSurfaces))
        out.watchedSurfaces = edited.watchedSurfaces;
    return out;
}

ConnectionStreamSettings ConnectionStreamSettings::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw std::runtime_error("stream settings are not an object");
    ConnectionStreamSettings s;
    // Assigns only when the key gives a text, so the defaults declared in the struct (WEBHOOK,
    // AGGREGATED, ACTIVE) survive an absent one.
    auto textOr = [&](const char* key, QString& into) {
        if (auto v = StrictJson::optText(j, key))
            into = *v;
    };
    textOr("id", s.id);
    textOr("kind", s.kind);
    textOr("provider", s.provider);
    textOr("source", s.source);
    textOr("schemaTag", s.schemaTag);
    textOr("webhookMode", s.webhookMode);
    textOr("status", s.status);
    // These fallbacks repeat the struct's own defaults, so the two places must change together. A
    // received 0 stays 0.
    s.aggregationWindowMinutes = StrictJson::optInt(j, "aggregationWindowMinutes").value_or(10);
    s.cadenceMinutes = StrictJson::optInt(j, "cadenceMinutes").value_or(60);
    // Read leniently: a value that is no list leaves the surfaces empty, and entries that are not
    // text are passed over.
    if (const ordered_json* list = Json::field(j, "watchedSurfaces"); list && list->is_array())
        for (const auto& e : *list)
            if (e.is_string())
                s.watchedSurfaces << Json::qstr(e.get<std::string>());
    return s;
}

bool AttachedWidget::isNew() const
{
    // The match is exact, case included; any other outcome counts as not new.
    return outcome == QLatin1String("created") || outcome == QLatin1String("attached") || outcome == QLatin1String("cloned");
}

AttachedWidget AttachedWidget::fromJson(const ordered_json& j)
{
    if (!j.is_object())
        throw std::runtime_error("the attach-widget answer is not an object");
    AttachedWidget w;
    w.subjectId = StrictJson::optText(j, "subjectId");
    w.subjectName = StrictJson::optText(j, "subjectName");
    // Left empty when absent, so "not told" stays distinct from false.
    if (const ordered_json* v = Json::field(j, "subjectCreated")) {
        if (!v->is_boolean())
            throw std::runtime_error("\"subjectCreated\" is not a boolean");
        w.subjectCreated = v->get<bool>();
    }
    w.widgetInstanceId = StrictJson::optText(j, "widgetInstanceId");
    w.shapeId = StrictJson::optText(j, "shapeId");
    // Without an outcome the default "created" stands, and isNew() then answers true.
    if (auto o = StrictJson::optText(j, "outcome"))
        w.outcome = *o;
    return w;
}
