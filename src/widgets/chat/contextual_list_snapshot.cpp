/*
 * Builds a snapshot of a list on demand and keeps the builder for it registered with the screen
 * context. The builder is made once and reads the members when it is called, so it reports the
 * values of that moment. Setters only signal until the component is complete; from then on each
 * change also registers the builder again.
 */
#include "widgets/chat/contextual_list_snapshot.h"

#include "models/json_variant.h"

#include <QTimer>

ContextualListSnapshot::ContextualListSnapshot(QObject* parent) : QObject(parent)
{
    // The context holds a builder that may be called after this object is gone; the weak pointer
    // then makes it answer nullopt.
    QPointer<ContextualListSnapshot> self(this);
    _builder = makeScreenSnapshotBuilder([self]() -> std::optional<ScreenSnapshot> {
        if (!self)
            return std::nullopt;
        return self->buildSnapshot();
    });
}

ContextualListSnapshot::~ContextualListSnapshot()
{
    if (_context)
        _context->clearBuilder(_builder);
}

// Setting an equal value does nothing, so it neither signals nor takes the registration back from
// another list.
#define CONTEXTUAL_SETTER(Name, member, Type)        \
    void ContextualListSnapshot::Name(const Type& v) \
    {                                                \
        if (v == member)                             \
            return;                                  \
        member = v;                                  \
        changed();                                   \
    }
CONTEXTUAL_SETTER(setItems, _items, QVariantList)
CONTEXTUAL_SETTER(setSource, _source, QString)
CONTEXTUAL_SETTER(setModuleId, _moduleId, QString)
CONTEXTUAL_SETTER(setTitle, _title, QString)
CONTEXTUAL_SETTER(setEnvelopeKey, _envelopeKey, QString)
CONTEXTUAL_SETTER(setSummary, _summary, QString)
CONTEXTUAL_SETTER(setEmptySummary, _emptySummary, QString)
#undef CONTEXTUAL_SETTER

void ContextualListSnapshot::setContext(ActiveScreenContext* context)
{
    if (context == _context)
        return;
    // The old context lets go of the builder before the new one is stored, as the pointer to it is
    // lost after that.
    if (_context)
        _context->clearBuilder(_builder);
    _context = context;
    changed();
}

void ContextualListSnapshot::changed()
{
    emit paramsChanged();
    // A list that rebuilds with new items stays (or becomes again) the snapshot source.
    if (_complete)
        registerNow();
}

void ContextualListSnapshot::componentComplete()
{
    QPointer<ContextualListSnapshot> self(this);
    // Runs once control is back in the event loop. With `this` as context object, Qt drops the
    // call if the object is destroyed first.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->_complete = true;
        self->registerNow();
    });
}

void ContextualListSnapshot::registerNow()
{
    // Also set here, so that after an early manual call later property changes register again
    // without waiting for the timer.
    _complete = true;
    if (_context)
        _context->setBuilder(_builder);
}

ScreenSnapshot ContextualListSnapshot::buildSnapshot() const
{
    // With no items the summary is _emptySummary, even if that is blank. With items it is
    // _summary, or nullopt when that is blank.
    std::optional<QString> summary;
    if (_items.isEmpty())
        summary = _emptySummary;
    else if (!_summary.isEmpty())
        summary = _summary;
    return ScreenSnapshot::takenNow(_source,
                                    {ScreenSnapshotModule::listOf(_moduleId, _title, summary, Json::sstr(_envelopeKey), _items,
                                                                  [](const QVariant& item) { return Json::fromVariant(item); })});
}
