#pragma once
// The capability picker's state: the catalogue the service proposes (its own generate call), the
// picked ids in the order they were picked, the rows opened to their description, and a note per
// capability that the service's team connects by hand. "Continue" first asks for those hand-made
// setups, one request per category for as long as the card is shown, and waits for them: a failed
// request keeps the owner on the card with the snack bar, so no capability is dropped without a
// word. Then it hands back {"picked": ids} through `committed`.
//
// The rows sit in one list model, section by section, and a tick or "More info" changes only the
// row it touches: the row keeps its delegate, so keyboard focus and a half-typed note stay put.
#include "core/qml_properties.h"
#include "models/onboarding/capability_entry.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class ModulePickerCardModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The card's descriptor {moduleId, substepId, answerType, config}; only config.pamperingHooks is read.
    WRITE_PROPERTY(QVariantMap, descriptor, setDescriptor, descriptorChanged, _descriptor)
    // The remarks of config.pamperingHooks as given (the strip filters them); none when that is no list.
    COMPUTED_PROPERTY(QVariantList, hooks, descriptorChanged)
    // The shown rows in section order, one record each: {key, entryId, name, description,
    // sectionTitle, firstInSection, sectionIndex, picked, checked, expanded, disabled, setupNeeded,
    // comingSoon, odd, showNote, explanation, hint}; `key` is the row's place in the list (a
    // catalogue may name one id twice).
    Q_PROPERTY(RecordListModel* rows READ rows CONSTANT)
    // The sections shown, in order: [{title, ids}]; changes only when a catalogue arrives.
    READ_PROPERTY(QVariantList, sections, catalogueChanged, _sections)
    READ_PROPERTY(bool, canContinue, pickedChanged, !_picked.isEmpty())
    READ_PROPERTY(QStringList, picked, pickedChanged, _picked)
    // The notes typed for picked hand-made setups and not asked for yet, {"assisted": [{category,
    // vendorNames}]}; none while there are none. Leaving the card would lose them: its host asks first.
    COMPUTED_PROPERTY(QVariant, unsent, unsentChanged)
public:
    static inline const QString loadFailure = QStringLiteral("I couldn't load the setup options. Please try again.");
    // A hand-made setup that could not be asked for: the owner's picks are not saved yet.
    static inline const QString assistedFailure = QStringLiteral("Couldn't save your selections. Please try again.");

    // What the card calls on the service; the walker's API unless a test says otherwise.
    struct Api {
        std::function<QCoro::Task<ModulePickerCatalog>()> generate;
        std::function<QCoro::Task<void>(QString category, std::optional<QString> vendorNames)> requestAssistedConnect;
    };
    explicit ModulePickerCardModel(QObject* parent = nullptr);
    ModulePickerCardModel(Api api, QObject* parent);

    void setDescriptor(const QVariantMap& descriptor);
    RecordListModel* rows() { return &_rows; }
    const QList<CapabilityEntry>& entries() const { return _entries; }

    // Fetches the catalogue (again): the picks become its default ones, the notes empty.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void togglePick(const QString& id);
    Q_INVOKABLE void toggleExpand(const QString& id);
    Q_INVOKABLE void setNote(const QString& id, const QString& text);
    // "Continue": the assisted requests not made yet, awaited, then `committed`.
    Q_INVOKABLE void continueWithPicks();

    // The catalogue as it arrives (tests and reload()).
    void applyCatalog(const QList<CapabilityEntry>& entries);
    QCoro::Task<bool> continueTask();

signals:
    void descriptorChanged();
    void catalogueChanged();
    void pickedChanged();
    void unsentChanged();
    void committed(const QVariantMap& editedOutputs);

private:
    const CapabilityEntry* entry(const QString& id) const;
    // Sets `fields` on every row of the capability `id`.
    void patchRows(const QString& id, const QVariantMap& fields);
    Api _api;
    QVariantMap _descriptor;
    QVariantList _hooks;
    QList<CapabilityEntry> _entries;
    QStringList _picked;
    QSet<QString> _expanded;
    QHash<QString, QString> _notes;  // one per capability set up by hand
    RecordListModel _rows;
    QVariantList _sections;
    QMultiHash<QString, QString> _rowKeys;  // capability id -> keys of its rows
    // The categories asked for already while this card is shown. Shared with a request in flight,
    // which records its success even when the card has gone by its answer.
    std::shared_ptr<QSet<QString>> _requestedCategories = std::make_shared<QSet<QString>>();
};
