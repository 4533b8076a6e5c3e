/*
 * Flattens the skills into one list where a category row is followed by its skill rows, and keeps
 * the switches in step with the service. start() rebuilds the whole list; toggle() patches one row
 * ahead of the answer, and settle() awaits the outcome to undo that patch. The rows hold the
 * switch states, so toggle() reads the current value from them and not from a separate copy.
 */
#include "pages/profile/what_i_make_view_model.h"

#include "services/user_feedback.h"
#include "core/permission_utils.h"

WhatIMakeViewModel::WhatIMakeViewModel(QObject* parent)
    : AsyncViewModel(parent), _repo(std::make_shared<SkillRepository>()),
      _rows(new RecordListModel(QStringLiteral("id"),
                                {QStringLiteral("id"), QStringLiteral("kind"), QStringLiteral("label"),
                                 QStringLiteral("description"), QStringLiteral("isEnabled")},
                                this))
{}

bool WhatIMakeViewModel::canManage() const
{
    // An override of false still wins over the permission: the optional is tested for presence
    // before its value is read.
    return _canManageOverride ? *_canManageOverride : PermissionUtils::hasPermission(QStringLiteral("skill_management"));
}

QString WhatIMakeViewModel::categoryLabel(const QString& category)
{
    return category.isEmpty() ? QString() : category.left(1).toUpper() + category.mid(1);
}

QVariantMap WhatIMakeViewModel::skillRow(const SkillCatalogItem& item)
{
    return {{QStringLiteral("id"), item.key},
            {QStringLiteral("kind"), QStringLiteral("skill")},
            {QStringLiteral("label"), item.label},
            {QStringLiteral("description"), item.description},
            {QStringLiteral("isEnabled"), item.isEnabled}};
}

void WhatIMakeViewModel::start()
{
    load([repo = _repo]() { return repo->list(); },
         [this](QList<SkillCatalogItem> items) {
             QStringList categories;
             for (const auto& i : items)
                 if (!categories.contains(i.category))
                     categories << i.category;
             QVariantList rows;
             for (const auto& c : categories) {
                 // The prefix keeps a category's id apart from a skill whose key is the same word,
                 // as both kinds share the model's id space. Items in categories a, b, a give
                 // category:a, its two skills, category:b, then its one.
                 rows << QVariantMap{{QStringLiteral("id"), QStringLiteral("category:") + c},
                                     {QStringLiteral("kind"), QStringLiteral("category")},
                                     {QStringLiteral("label"), categoryLabel(c)}};
                 for (const auto& i : items)
                     if (i.category == c)
                         rows << skillRow(i);
             }
             _rows->reset(rows);
             setEmpty(items.isEmpty());
         },
         LoadFailure(loadFailedText));
}

void WhatIMakeViewModel::toggle(const QString& key)
{
    const QVariantMap row = _rows->record(key).toMap();
    // A category row has an id too, so the kind is checked before anything is sent.
    if (!canManage() || row.value(QStringLiteral("kind")) != QLatin1String("skill") || _rows->isBusy(key))
        return;
    // Read before the patch below, as settle() needs the old value to restore.
    const bool before = row.value(QStringLiteral("isEnabled")).toBool();
    // The switch moves at once; the row is busy (its switch disabled) until the service answers.
    _rows->patch(key, {{QStringLiteral("isEnabled"), !before}});
    auto change = actOnRow(
        _rows, key, [repo = _repo, key, value = !before]() { return repo->setEnabled(key, value); },
        Outcome{.failTitle = QStringLiteral("Could not save. Please try again.")},
        [this](SkillCatalogItem item) {
            // A refresh still out was read before this change and would put the switch back
            // where it was: the skills are read again instead.
            if (loading())
                start();
            return QVariant(skillRow(item));
        });
    settle(_rows, key, before, std::move(change));
}

// A change the service refused puts the switch back where it was.
QCoro::Task<void> WhatIMakeViewModel::settle(QPointer<RecordListModel> rows, QString key, bool before, QCoro::Task<bool> change)
{
    // Static, with the rows behind a QPointer: after this wait the view model may be gone, so
    // nothing of it is used and the rows are checked first.
    const bool saved = co_await std::move(change);
    if (!saved && rows)
        rows->patch(key, {{QStringLiteral("isEnabled"), before}});
}
