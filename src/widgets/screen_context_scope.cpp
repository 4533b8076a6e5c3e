/*
 * Mirrors an element's properties into a screen context registry. The setters store a new value,
 * then call reregister, which rebuilds the whole module and registers it under this object and the
 * current id. Until componentComplete runs, reregister does nothing, so the initial QML
 * assignments cause no half-filled entries. The destructor removes the entry.
 */
#include "widgets/screen_context_scope.h"

#include "models/json_variant.h"
#include "state/screen_context_registry.h"

ScreenContextScope::ScreenContextScope(QObject* parent) : QObject(parent) {}

ScreenContextScope::~ScreenContextScope()
{
    // An element destroyed before completion never registered, so there is nothing to remove.
    if (_complete)
        registry().unregisterFor(this, _moduleId);
}

ScreenContextRegistry& ScreenContextScope::registry() const
{
    return _registry ? *_registry : ScreenContextRegistry::dashboard();
}

ScreenSnapshotModule ScreenContextScope::moduleFor(const QString& moduleId, const QString& title,
                                                   const std::optional<QString>& subtitle, qint64 previewItems,
                                                   qint64 previewRemainder, const ordered_json& metadata)
{
    ScreenSnapshotModule m;
    m.moduleId = moduleId;
    m.title = title;
    m.summary = subtitle;
    // Each part is floored at zero before adding, so 5 items with a remainder of -2 count as 5.
    m.itemCount = qMax<qint64>(0, previewItems) + qMax<qint64>(0, previewRemainder);
    m.envelope = metadata.is_object() ? metadata : ordered_json::object();
    return m;
}

void ScreenContextScope::componentComplete()
{
    // Must be set before the call below, which returns early without it.
    _complete = true;
    reregister(_moduleId);
}

void ScreenContextScope::reregister(const QString& previousId)
{
    if (!_complete)
        return;
    // After an id change the entry under the old id has to go, or both would stay registered.
    if (previousId != _moduleId)
        registry().unregisterFor(this, previousId);
    std::optional<QString> summary;
    if (_summary.isValid() && !_summary.isNull())
        summary = _summary.toString();
    registry().registerFor(this, _moduleId,
                           moduleFor(_moduleId, _title, summary, _items, _remainder, Json::fromVariant(_metadata)));
}

void ScreenContextScope::setModuleId(const QString& id)
{
    if (id == _moduleId)
        return;
    // Kept because the field is overwritten before reregister needs the old id.
    const QString previous = _moduleId;
    _moduleId = id;
    reregister(previous);
    emit changed();
}

#define SCOPE_SETTER(Name, field, Type)       \
    void ScreenContextScope::Name(Type value) \
    {                                         \
        if (value == field)                   \
            return;                           \
        field = value;                        \
        reregister(_moduleId);                \
        emit changed();                       \
    }
SCOPE_SETTER(setTitle, _title, const QString&)
SCOPE_SETTER(setSummary, _summary, const QVariant&)
SCOPE_SETTER(setPreviewItemCount, _items, int)
SCOPE_SETTER(setPreviewRemainder, _remainder, int)
SCOPE_SETTER(setMetadata, _metadata, const QVariant&)
#undef SCOPE_SETTER
