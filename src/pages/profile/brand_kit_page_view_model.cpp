/*
 * Runs the brand kit page: it lists the kits, gives each opened card an editable form, and saves,
 * uploads, sets the default and removes through one repository. A form is addressed by a key,
 * either a kit id looked up in `_holders` or `newKey` for `_newKit`, while `_stored` keeps the
 * kits as the service last gave them. Changes run as actions that update the local row on success
 * and may raise `_reloadWanted`, which `reloadAfterAction` turns into a quiet reload. Picked files
 * reach the forms through `uploadPicked`, whichever dialog chose them. Much of this waits on the
 * network, so forms are looked up again or held by `QPointer` across each wait.
 */
#include "pages/profile/brand_kit_page_view_model.h"

#include "services/error_translator.h"
#include "services/user_feedback.h"
#include "state/editor_leave_guard.h"
#include "theme/unsaved_edits.h"
#include "core/permission_utils.h"

#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <stdexcept>

namespace {
// One picker shared by all instances of the page. It starts empty, which makes `pickAsset` and
// `pickFonts` ask for the platform dialog instead.
BrandKitPageViewModel::FilePicker& brandKitPicker()
{
    static BrandKitPageViewModel::FilePicker picker;
    return picker;
}
QString brandKitQuoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }
}  // namespace

void BrandKitPageViewModel::setFilePickerForTesting(FilePicker picker) { brandKitPicker() = std::move(picker); }

BrandKitPageViewModel::BrandKitPageViewModel(QObject* parent)
    : AsyncViewModel(parent), _repo(std::make_shared<BrandKitRepository>()),
      _kits(new RecordListModel(
          QStringLiteral("id"),
          {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("isDefault"), QStringLiteral("open")}, this))
{
    // `showPlaceholders` and `showEmptyState` are worked out from loading, the error text and the
    // row count but notify through `changed` alone, so those three signals have to be passed on or
    // QML would keep old values.
    connect(this, &AsyncViewModel::loadingChanged, this, &BrandKitPageViewModel::changed);
    connect(this, &AsyncViewModel::errorMessageChanged, this, &BrandKitPageViewModel::changed);
    connect(_kits, &RecordListModel::countChanged, this, &BrandKitPageViewModel::changed);
    _leaveGuard = guardUnsavedEdits(
        this, [this] { return hasUnsavedChanges(); }, QStringLiteral("Do you want to save your brand kit before leaving?"),
        [this] { return saveUnsaved(); });
}

bool BrandKitPageViewModel::canManage() const
{
    // The override wins even when it holds false; permissions are asked only while it is unset.
    return _canManageOverride ? *_canManageOverride : PermissionUtils::hasPermission(QStringLiteral("brand_kit_management"));
}

// The keys have to match the roles given to `_kits` in the constructor. `open` is page state
// rather than kit data, so the caller has to supply it.
QVariantMap BrandKitPageViewModel::rowOf(const BrandKit& kit, bool open) const
{
    return {{QStringLiteral("id"), kit.id},
            {QStringLiteral("name"), kit.name},
            {QStringLiteral("isDefault"), kit.isDefault},
            {QStringLiteral("open"), open}};
}

QCoro::Task<bool> BrandKitPageViewModel::loadKits(bool silent)
{
    // Set before the load starts, so that a silent reload does not flash placeholders over cards
    // already shown.
    _silentLoad = silent;
    emit changed();
    auto task = load([repo = _repo]() { return repo->list(); },
                     [this](QList<BrandKit> kits) {
                         // The default first; then the most recently changed.
                         std::stable_sort(kits.begin(), kits.end(), [](const BrandKit& a, const BrandKit& b) {
                             // Two defaults or two non-defaults fall through to the date, and
                             // equal dates keep the service's order because the sort is stable. A
                             // default kit changed in January still comes before another changed
                             // in March.
                             if (a.isDefault != b.isDefault)
                                 return a.isDefault;
                             return a.updatedAt > b.updatedAt;
                         });
                         // Only the stored copies are rebuilt. The forms in `_holders` stay, so a
                         // reload does not throw away what the user has typed.
                         _stored.clear();
                         QVariantList rows;
                         for (const auto& kit : kits) {
                             _stored.insert(kit.id, kit);
                             // A form open before the default moved shows and saves where it is now.
                             if (KitEditorState* form = _holders.value(kit.id))
                                 form->followStoredDefault(kit.isDefault);
                             // The open flag has to be read before `reset` replaces the rows, or
                             // each reload would close the cards. A kit not listed before has no
                             // record and starts closed.
                             const QVariantMap before = _kits->record(kit.id).toMap();
                             rows << rowOf(kit, before.value(QStringLiteral("open")).toBool());
                         }
                         _kits->reset(rows);
                         emit changed();
                     },
                     LoadFailure(loadFailedText));
    co_return co_await std::move(task);
}

// The returned task is not awaited: a QCoro task starts at once and runs on by itself, with
// results arriving through the load's callbacks.
void BrandKitPageViewModel::start() { loadKits(false); }
void BrandKitPageViewModel::reload() { loadKits(false); }

QCoro::Task<void> BrandKitPageViewModel::reloadAfterAction()
{
    // Cleared before loading, so one action leads to one reload at most. Actions that did not ask
    // for it cost no request.
    if (!_reloadWanted)
        co_return;
    _reloadWanted = false;
    auto task = loadKits(true);
    co_await std::move(task);
}

void BrandKitPageViewModel::openNewForm()
{
    // One new form exists at a time. Permission is asked here because `editable()` accepts
    // `newKey` without asking again.
    if (!canManage() || _newKit)
        return;
    _newKit = new KitEditorState(this);
    emit changed();
}

void BrandKitPageViewModel::closeNewForm()
{
    if (!_newKit)
        return;
    // Deletion is deferred, as the call may come from the form's own view or from `saveKit` while
    // it still holds the form. The pointer is cleared at once, so the page stops offering the form
    // before it is destroyed.
    _newKit->deleteLater();
    _newKit = nullptr;
    emit changed();
}

void BrandKitPageViewModel::dropHolder(const QString& key)
{
    // `take` gives null for a key without a form, so a kit that was never opened needs no special
    // case.
    if (auto* holder = _holders.take(key))
        holder->deleteLater();
}

QStringList BrandKitPageViewModel::unsavedKeys() const
{
    QStringList keys;
    if (_newKit && !_newKit->blank())
        keys << newKey;
    // `QHash` has no fixed order, so only the new kit's place at the front can be relied on.
    for (auto it = _holders.cbegin(); it != _holders.cend(); ++it)
        if (it.value()->edited())
            keys << it.key();
    return keys;
}

QCoro::Task<bool> BrandKitPageViewModel::saveUnsaved()
{
    // Saved, then left before the answer came: that save is waited for rather than a second one
    // refused while it runs, so the page goes once it went through and stays, its failure told,
    // when it did not.
    // Over copies of the keys: the loops wait inside, and each wait may change what is unsaved.
    const QStringList waiting = unsavedKeys();
    for (const QString& key : waiting) {
        // Looked up afresh in each round, because an earlier wait may have seen the form closed or
        // its kit removed.
        KitEditorState* form = key == newKey ? _newKit : _holders.value(key);
        if (!form || !form->saving())
            continue;
        auto ended = step([this] { return untilActionEnds(this); }, [] {});
        const bool waited = co_await std::move(ended);
        // The key is still listed when that save failed, or when the form was edited beyond what
        // was stored. Either way something would be lost, so the page stays. A created kit drops
        // out because its form is closed on success.
        if (!waited || unsavedKeys().contains(key))
            co_return false;
    }
    // A save answers true only while the page is still there, so the next one may start.
    const QStringList unsaved = unsavedKeys();
    for (const QString& key : unsaved) {
        auto task = saveKit(key);
        if (!co_await std::move(task))
            co_return false;
    }
    co_return true;
}

void BrandKitPageViewModel::toggleExpand(const QString& id)
{
    // An unknown id gives an empty record and is ignored.
    const QVariantMap row = _kits->record(id).toMap();
    if (row.isEmpty())
        return;
    const bool open = row.value(QStringLiteral("open")).toBool();
    // The form is made on first opening and kept when the card closes, so edits survive closing
    // and reopening. It goes in before the row is patched, so `editorFor` already finds it when
    // the card opens.
    if (!open && !_holders.contains(id))
        _holders.insert(id, _stored.contains(id) ? KitEditorState::fromKit(_stored.value(id), this) : new KitEditorState(this));
    _kits->patch(id, {{QStringLiteral("open"), !open}});
}

void BrandKitPageViewModel::edit(const QString& id)
{
    if (!_kits->record(id).toMap().value(QStringLiteral("open")).toBool())
        toggleExpand(id);
}

QVariantList BrandKitPageViewModel::menuFor(const QString& id) const
{
    // The values are the action names `menuChosen` compares against, so both have to change
    // together. The kit's default flag comes from `_stored`, not from unsaved edits in its form.
    QVariantList items{
        QVariantMap{{QStringLiteral("value"), QStringLiteral("edit")}, {QStringLiteral("label"), QStringLiteral("Edit")}}};
    if (!_stored.value(id).isDefault)
        items << QVariantMap{{QStringLiteral("value"), QStringLiteral("setDefault")},
                             {QStringLiteral("label"), QStringLiteral("Set as default")}};
    items << QVariantMap{{QStringLiteral("value"), QStringLiteral("delete")},
                         {QStringLiteral("label"), QStringLiteral("Remove")},
                         {QStringLiteral("destructive"), true}};
    return items;
}

void BrandKitPageViewModel::menuChosen(const QString& id, const QString& action)
{
    if (action == QLatin1String("edit"))
        edit(id);
    else if (action == QLatin1String("setDefault"))
        setDefault(id);
    else if (action == QLatin1String("delete"))
        remove(id);
}

void BrandKitPageViewModel::save(const QString& key) { saveKit(key); }

// The key is taken by value because the coroutine outlives the caller's string. It answers true
// only when the action succeeded; each refusal up front answers false, which also stops
// `saveUnsaved`.
QCoro::Task<bool> BrandKitPageViewModel::saveKit(QString key)
{
    const bool creating = key == newKey;
    KitEditorState* form = creating ? _newKit : _holders.value(key);
    // A running upload blocks saving, since its file id reaches the form only when it ends and
    // would be missing from the values sent.
    if (!form || form->saving() || form->anyUploading() || !editable(key))
        co_return false;
    const QString name = form->name().trimmed();
    // The trimmed name serves this check and the toasts, so "   " counts as no name.
    if (name.isEmpty()) {
        notifyUser(QStringLiteral("Give this kit a name before saving."), {}, ToastVariant::error);
        co_return false;
    }
    // The form may be destroyed while the save runs. The guarded pointer turns null then, and each
    // later use tests it.
    const QPointer<KitEditorState> holder(form);
    // A snapshot taken before the first wait: what is typed during the save is not part of this
    // request.
    const BrandKitValues values = form->values();
    // Carries the kit from `call` to `placed`, which run at different times. `placed` reads it
    // unchecked and so relies on `call` having completed.
    auto saved = std::make_shared<std::optional<BrandKit>>();
    form->setSaving(true);
    auto call = [repo = _repo, values, key, creating, saved]() -> QCoro::Task<void> {
        if (creating) {
            auto task = repo->create(values);
            *saved = co_await std::move(task);
        } else {
            auto task = repo->update(key, values);
            *saved = co_await std::move(task);
        }
    };
    // A field the service refuses as it stands (a name longer than it takes) says why.
    Outcome outcome{.successTitle = brandKitQuoted(name) + (creating ? QStringLiteral(" created.") : QStringLiteral(" saved.")),
                    .failTitle = QStringLiteral("Could not save. Please try again."),
                    .failTextOf = [](const std::exception& e) { return refusedInputText(e); }};
    // Puts the service's answer, not the values sent, into the page. A created kit gets a closed
    // row and no form yet; `toggleExpand` builds one from `_stored` on first opening. Saving a kit
    // that is not the default asks for no reload, so its row keeps its place until the next load
    // sorts the list.
    auto placed = [this, key, creating, saved, holder] {
        const BrandKit& kit = **saved;
        _stored.insert(kit.id, kit);
        if (creating) {
            closeNewForm();
            // A new kit shows first until the next load sorts the list.
            _kits->upsert(kit.id, rowOf(kit, false), RecordListModel::Placement::start);
        } else {
            // The upsert writes the whole row, so the open flag is carried over to keep the card
            // from closing under the user.
            const bool open = _kits->record(key).toMap().value(QStringLiteral("open")).toBool();
            // The kit may have left the list while the save ran, and an upsert would add it again.
            if (_kits->contains(key))
                _kits->upsert(key, rowOf(kit, open));
            if (holder)
                holder->setStored(kit);
        }
        // The service may have taken the default from another kit: read them all again.
        _reloadWanted = kit.isDefault;
    };
    auto task = act(std::move(call), std::move(outcome), std::move(placed));
    const bool ok = co_await std::move(task);
    // Reset after success and failure alike; otherwise the form would refuse every later save.
    if (holder)
        holder->setSaving(false);
    co_return ok;
}

void BrandKitPageViewModel::setDefault(const QString& id)
{
    if (!canManage() || !_stored.contains(id))
        return;
    const QString name = _stored.value(id).name;
    // Nothing but the default flag is filled in, so unsaved edits in the kit's open form are not
    // sent along. The reload then moves the flag in the rows and in forms already made.
    BrandKitValues values;
    values.isDefault = true;
    act(
        [repo = _repo, id, values]() -> QCoro::Task<void> {
            auto task = repo->update(id, values);
            co_await std::move(task);
        },
        Outcome{.successTitle = brandKitQuoted(name) + QStringLiteral(" is now your default brand kit."),
                .failTitle = QStringLiteral("Could not set as default. Please try again.")},
        [this] { _reloadWanted = true; });
}

void BrandKitPageViewModel::remove(const QString& id)
{
    if (!canManage() || !_stored.contains(id))
        return;
    const QString name = _stored.value(id).name;
    confirmThenAct(
        {QStringLiteral("Remove this brand kit?"), QStringLiteral("Remove"),
         brandKitQuoted(name) +
             QStringLiteral(" and all its settings will be removed. Any files you uploaded stay in your file library."),
         QStringLiteral("Cancel")},
        [repo = _repo, id]() -> QCoro::Task<void> {
            auto task = repo->remove(id);
            // The repository can report failure by answering false. Throwing turns that into a
            // failed action, so the row is not taken away for a kit that still exists.
            if (!co_await std::move(task))
                throw std::runtime_error("the brand kit was not removed");
        },
        Outcome{.successTitle = brandKitQuoted(name) + QStringLiteral(" removed."),
                .failTitle = QStringLiteral("Could not remove the kit. Please try again.")},
        [this, id] {
            // The form goes with the kit, so its unsaved edits no longer count in `unsavedKeys`
            // and cannot hold the page open.
            dropHolder(id);
            _stored.remove(id);
            _kits->remove(id);
            _reloadWanted = true;
        });
}

// A slot that is not in the table gives an empty list.
QStringList BrandKitPageViewModel::extensionsOf(const QString& slot)
{
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("logo"), {"png", "svg", "jpg", "jpeg", "webp"}},
        {QStringLiteral("monogram"), {"png", "svg", "jpg", "jpeg"}},
        {QStringLiteral("letterhead"), {"docx"}},
        {QStringLiteral("deck"), {"pptx"}},
        {QStringLiteral("watermark"), {"png", "svg"}},
        {KitEditorState::fontSlot, {"ttf", "otf", "woff", "woff2"}},
    };
    return table.value(slot);
}

bool BrandKitPageViewModel::slotTappable(const QString& key, const QString& slot) const
{
    const KitEditorState* form = key == newKey ? _newKit : _holders.value(key);
    // A filled slot is not tappable: its file has to be cleared with `clearSlot` before another
    // can be picked.
    return form && editable(key) && form->fileId(slot).isEmpty() && !form->isUploading(slot);
}

void BrandKitPageViewModel::pickAsset(const QString& key, const QString& slot)
{
    if (!KitEditorState::assetSlots().contains(slot) || !slotTappable(key, slot))
        return;
    // With a picker set, the paths come back at once. Otherwise `pickRequested` goes out and the
    // answer arrives later in `filesPicked`; both ways end in `uploadPicked`.
    if (brandKitPicker()) {
        uploadPicked(key, slot, brandKitPicker()(slot, false));
        return;
    }
    QStringList patterns;
    // Both cases are listed because file name filters can be case sensitive. For "watermark" the
    // filter reads "Files (*.png *.PNG *.svg *.SVG)".
    for (const auto& ext : extensionsOf(slot))
        patterns << QStringLiteral("*.") + ext << QStringLiteral("*.") + ext.toUpper();
    emit pickRequested(key, slot, {QStringLiteral("Files (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')}, false);
}

void BrandKitPageViewModel::pickFonts(const QString& key)
{
    KitEditorState* form = key == newKey ? _newKit : _holders.value(key);
    // Unlike the other slots, fonts may be added to those already there, so only a missing licence
    // confirmation or a running font upload stops the pick.
    if (!form || !editable(key) || !form->fontLicenseAttested() || form->isUploading(KitEditorState::fontSlot))
        return;
    if (brandKitPicker()) {
        uploadPicked(key, KitEditorState::fontSlot, brandKitPicker()(KitEditorState::fontSlot, true));
        return;
    }
    QStringList patterns;
    for (const auto& ext : extensionsOf(KitEditorState::fontSlot))
        patterns << QStringLiteral("*.") + ext << QStringLiteral("*.") + ext.toUpper();
    emit pickRequested(key, KitEditorState::fontSlot,
                       {QStringLiteral("Fonts (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')}, true);
}

void BrandKitPageViewModel::filesPicked(const QString& key, const QString& slot, const QVariantList& urls)
{
    QStringList paths;
    for (const auto& u : urls) {
        const QUrl url = u.toUrl();
        // A plain path such as "/tmp/a.png" has no file scheme and is kept as it was given.
        const QString path = url.isLocalFile() ? url.toLocalFile() : u.toString();
        if (!path.isEmpty())
            paths << path;
    }
    uploadPicked(key, slot, paths);
}

void BrandKitPageViewModel::uploadPicked(const QString& key, const QString& slot, const QStringList& paths)
{
    // The form is looked up again, as it may have been closed while the dialog was open. For the
    // same reason `slotTappable` is asked once more below, and one file at most is taken for an
    // asset slot.
    KitEditorState* form = key == newKey ? _newKit : _holders.value(key);
    if (!form || paths.isEmpty())
        return;
    if (slot == KitEditorState::fontSlot)
        uploadFonts(_repo, form, paths);
    else if (slotTappable(key, slot))
        uploadAsset(_repo, form, slot, paths.first());
}

// The upload belongs to the form it was picked in: it lands there even when the card has been
// closed meanwhile, and is dropped only when the form itself is gone (the page closed, or the new
// kit's form cancelled).
QCoro::Task<void> BrandKitPageViewModel::uploadAsset(std::shared_ptr<BrandKitRepository> repo, QPointer<KitEditorState> holder,
                                                     QString slot, QString path)
{
    // The form has to exist on entry; `uploadPicked` sees to that. Marking the slot before the
    // first wait keeps a second pick and a save out while the file is on its way. The coroutine is
    // static and holds its own share of the repository, so it does not need the page to outlive
    // it.
    holder->setUploading(slot, true);
    const QString name = QFileInfo(path).fileName();
    QString failure;
    try {
        auto task = repo->uploadFile(name, path, brandKitAssetMime(name));
        const QString id = co_await std::move(task);
        if (holder)
            holder->setFileId(slot, id);
    } catch (const BrandKitUploadException& e) {
        // This exception carries wording meant for the user; others get the general text.
        failure = e.message;
    } catch (const std::exception&) {
        failure = BrandKitRepository::uploadFailedText;
    }
    if (!holder)
        co_return;
    if (!failure.isEmpty())
        notifyUser(failure, {}, ToastVariant::error);
    holder->setUploading(slot, false);
}

QCoro::Task<void> BrandKitPageViewModel::uploadFonts(std::shared_ptr<BrandKitRepository> repo, QPointer<KitEditorState> holder,
                                                     QStringList paths)
{
    // Stays set for the whole run, not per file, so the form cannot be saved with only some of the
    // fonts picked.
    holder->setUploading(KitEditorState::fontSlot, true);
    QString failure;
    // One after another; the first failure ends the run and keeps the fonts already added.
    for (const auto& path : paths) {
        const QString name = QFileInfo(path).fileName();
        try {
            auto task = repo->uploadFile(name, path, brandKitFontMime(name));
            const QString id = co_await std::move(task);
            // With the form gone there is nowhere to put the rest, so the remaining files are not
            // sent and no toast appears.
            if (!holder)
                co_return;
            holder->appendFont(id);
        } catch (const BrandKitUploadException& e) {
            failure = e.message;
        } catch (const std::exception&) {
            failure = QStringLiteral("Font upload failed. Please try again.");
        }
        if (!failure.isEmpty())
            break;
    }
    if (!holder)
        co_return;
    if (!failure.isEmpty())
        notifyUser(failure, {}, ToastVariant::error);
    holder->setUploading(KitEditorState::fontSlot, false);
}

void BrandKitPageViewModel::clearSlot(const QString& key, const QString& slot)
{
    KitEditorState* form = key == newKey ? _newKit : _holders.value(key);
    // Only the form changes here; the stored kit follows when the form is saved.
    if (form && editable(key))
        form->setFileId(slot, {});
}

void BrandKitPageViewModel::removeFont(const QString& key, int index)
{
    KitEditorState* form = key == newKey ? _newKit : _holders.value(key);
    if (form && editable(key))
        form->removeFont(index);
}
