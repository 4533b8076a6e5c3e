#include "widgets/onboarding/module_picker_card_model.h"

#include "services/onboarding/onboarding_walker_api.h"

#include <QTimer>

namespace {
ModulePickerCardModel::Api walkerPickerApi()
{
    return {[]() -> QCoro::Task<ModulePickerCatalog> {
                OnboardingWalkerApi api;
                co_return co_await api.generateModulePicker();
            },
            [](QString category, std::optional<QString> vendorNames) -> QCoro::Task<void> {
                OnboardingWalkerApi api;
                co_await api.requestAssistedConnect(category, vendorNames, true);  // the card says what failed
            }};
}
}  // namespace

ModulePickerCardModel::ModulePickerCardModel(QObject* parent) : ModulePickerCardModel(walkerPickerApi(), parent) {}

ModulePickerCardModel::ModulePickerCardModel(Api api, QObject* parent)
    : AsyncViewModel(parent), _api(std::move(api)),
      _rows(QStringLiteral("key"),
            {QStringLiteral("key"), QStringLiteral("entryId"), QStringLiteral("name"), QStringLiteral("description"),
             QStringLiteral("sectionTitle"), QStringLiteral("firstInSection"), QStringLiteral("sectionIndex"),
             QStringLiteral("picked"), QStringLiteral("checked"), QStringLiteral("expanded"), QStringLiteral("disabled"),
             QStringLiteral("setupNeeded"), QStringLiteral("comingSoon"), QStringLiteral("odd"), QStringLiteral("showNote"),
             QStringLiteral("explanation"), QStringLiteral("hint")})
{
    setLoading(true);
    // A note counts only while its capability is picked.
    connect(this, &ModulePickerCardModel::pickedChanged, this, &ModulePickerCardModel::unsentChanged);
    // The card loads once it is shown, after QML has set its descriptor.
    QTimer::singleShot(0, this, [this] { reload(); });
}

void ModulePickerCardModel::setDescriptor(const QVariantMap& descriptor)
{
    if (descriptor == _descriptor)
        return;
    _descriptor = descriptor;
    const QVariant hooks = descriptor.value(QStringLiteral("config")).toMap().value(QStringLiteral("pamperingHooks"));
    _hooks.clear();
    if (hooks.typeId() == QMetaType::QVariantList)
        for (const auto& h : hooks.toList())
            if (h.typeId() == QMetaType::QVariantMap)
                _hooks << h;
    emit descriptorChanged();
}

QVariantList ModulePickerCardModel::hooks() const { return _hooks; }

void ModulePickerCardModel::reload()
{
    auto fetch = [api = _api]() -> QCoro::Task<QList<CapabilityEntry>> {
        const ModulePickerCatalog catalog = co_await api.generate();
        QList<CapabilityEntry> entries;
        for (const auto& e : catalog.entries)
            entries << CapabilityEntry::fromWire(e);
        co_return entries;
    };
    load(
        std::move(fetch), [this](QList<CapabilityEntry> entries) { applyCatalog(entries); }, LoadFailure(loadFailure));
}

void ModulePickerCardModel::applyCatalog(const QList<CapabilityEntry>& entries)
{
    _entries = entries;
    _notes.clear();
    for (const auto& e : _entries)
        if (e.requiresAssistedSetup)
            _notes.insert(e.id, QString());
    _picked = CapabilityPicker::defaultPicks(_entries);
    // The picks of a save that failed come back picked, those the catalogue still offers.
    QStringList offered;
    for (const auto& id : _descriptor.value(QStringLiteral("answer")).toMap().value(QStringLiteral("picked")).toList())
        for (const auto& e : std::as_const(_entries))
            if (id.typeId() == QMetaType::QString && e.id == id.toString() && !offered.contains(e.id))
                offered << e.id;
    if (!offered.isEmpty())
        _picked = offered;

    // A new catalogue is a new list: the rows are laid out afresh.
    QVariantList rows;
    _sections.clear();
    _rowKeys.clear();
    const QList<PickerSection> sections = CapabilityPicker::sections(_entries);
    for (qsizetype s = 0; s < sections.size(); ++s) {
        const auto& section = sections[s];
        QStringList ids;
        for (qsizetype i = 0; i < section.entries.size(); ++i) {
            const auto& e = section.entries[i];
            const bool picked = _picked.contains(e.id);
            const bool disabled = e.isDisabled();
            const QString key = QString::number(rows.size());
            _rowKeys.insert(e.id, key);
            ids << e.id;
            rows << QVariantMap{{"key", key},
                                {"entryId", e.id},
                                {"name", e.displayName},
                                {"description", e.description},
                                {"sectionTitle", section.title},
                                {"firstInSection", i == 0},
                                {"sectionIndex", int(s)},
                                {"picked", picked},
                                {"checked", picked && !disabled},
                                {"expanded", _expanded.contains(e.id)},
                                {"disabled", disabled},
                                {"setupNeeded", e.requiresAssistedSetup},
                                {"comingSoon", !e.requiresAssistedSetup && disabled},
                                {"odd", i % 2 == 1},
                                {"showNote", picked && e.requiresAssistedSetup},
                                {"explanation", CapabilityPicker::assistedExplanation(e.assistedCategory)},
                                {"hint", CapabilityPicker::assistedHint(e.assistedCategory)}};
        }
        _sections << QVariantMap{{"title", section.title}, {"ids", ids}};
    }
    _rows.reset(rows);
    emit catalogueChanged();
    emit pickedChanged();
}

const CapabilityEntry* ModulePickerCardModel::entry(const QString& id) const
{
    for (const auto& e : _entries)
        if (e.id == id)
            return &e;
    return nullptr;
}

void ModulePickerCardModel::patchRows(const QString& id, const QVariantMap& fields)
{
    const QStringList keys = _rowKeys.values(id);
    for (const auto& key : keys)
        _rows.patch(key, fields);
}

void ModulePickerCardModel::togglePick(const QString& id)
{
    const CapabilityEntry* e = entry(id);
    if (!e || busy())
        return;
    const QStringList next = CapabilityPicker::togglePick(_picked, *e);
    if (next == _picked)
        return;
    _picked = next;
    const bool picked = _picked.contains(id);
    patchRows(id,
              {{"picked", picked}, {"checked", picked && !e->isDisabled()}, {"showNote", picked && e->requiresAssistedSetup}});
    emit pickedChanged();
}

void ModulePickerCardModel::toggleExpand(const QString& id)
{
    if (!_expanded.remove(id))
        _expanded.insert(id);
    patchRows(id, {{"expanded", _expanded.contains(id)}});
}

void ModulePickerCardModel::setNote(const QString& id, const QString& text)
{
    // The note is typed in its field; only the model's copy changes, the row is left as it is.
    if (!_notes.contains(id))
        return;
    _notes[id] = text;
    emit unsentChanged();
}

QVariant ModulePickerCardModel::unsent() const
{
    QVariantList typed;
    for (const auto& r : CapabilityPicker::handleContinue(_entries, _picked, _notes).requests)
        if (r.vendorNames && !_requestedCategories->contains(r.category))
            typed << QVariantMap{{QStringLiteral("category"), r.category}, {QStringLiteral("vendorNames"), *r.vendorNames}};
    if (typed.isEmpty())
        return {};
    return QVariantMap{{QStringLiteral("assisted"), typed}};
}

void ModulePickerCardModel::continueWithPicks() { continueTask(); }

QCoro::Task<bool> ModulePickerCardModel::continueTask()
{
    if (_picked.isEmpty())
        co_return false;
    const PickerContinue plan = CapabilityPicker::handleContinue(_entries, _picked, _notes);
    QList<AssistedConnectRequest> pending;
    for (const auto& r : plan.requests)
        if (!_requestedCategories->contains(r.category))
            pending << r;
    auto ask = [pending, api = _api, requested = _requestedCategories]() -> QCoro::Task<void> {
        for (const auto& r : pending) {
            auto request = api.requestAssistedConnect(r.category, r.vendorNames);
            co_await std::move(request);
            // Each request that went through stays made, so a retry after a later one failed
            // does not ask the team twice.
            requested->insert(r.category);
        }
    };
    bool asked = true;
    if (!pending.isEmpty()) {
        auto task = act(std::move(ask), Outcome{.failTitle = assistedFailure});
        asked = co_await std::move(task);
    }
    if (!asked)
        co_return false;
    // The notes asked for are with the service's team now.
    emit unsentChanged();
    QVariantList ids;
    for (const auto& id : plan.picked)
        ids << id;
    emit committed(QVariantMap{{"picked", ids}});
    co_return true;
}
