#pragma once
// "/profile/brand-kit": the user's brand kits, the default first and then the most recently
// changed, each card opening into the kit's form; a new kit's form; saving, setting the default
// and removing a kit (each a toast); the forms' files uploaded as they are picked. Changing
// anything needs "brand_kit_management"; without it the forms are read-only. A save, a removal or
// a new default that the service may have reordered reloads the list without the placeholders.
#include "core/qml_properties.h"
#include "pages/profile/kit_editor_state.h"
#include "repositories/brand_kit_repository.h"
#include "view_models/async_view_model.h"
#include "view_models/record_list_model.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class EditorLeaveGuard;

class BrandKitPageViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    CONSTANT_PROPERTY(RecordListModel*, kits, _kits)
    COMPUTED_PROPERTY(bool, canManage, changed)
    READ_PROPERTY(bool, newFormOpen, changed, _newKit != nullptr)
    READ_PROPERTY(KitEditorState*, newKit, changed, _newKit)
    READ_PROPERTY(bool, showPlaceholders, changed, loading() && !_silentLoad)
    READ_PROPERTY(bool, showEmptyState, changed, !loading() && errorMessage().isEmpty() && _kits->count() == 0 && !_newKit)
public:
    static inline const QString newKey = QStringLiteral("_new");
    static inline const QString loadFailedText = QStringLiteral("Could not load your brand kits. Pull down to try again.");

    explicit BrandKitPageViewModel(QObject* parent = nullptr);

    // Chooses files instead of the platform's dialog: the local paths for a slot (several for "font").
    using FilePicker = std::function<QStringList(const QString& slot, bool multiple)>;
    static void setFilePickerForTesting(FilePicker picker);
    void setCanManageForTesting(std::optional<bool> can)
    {
        _canManageOverride = can;
        emit changed();
    }

    // A new kit's form with anything in it, or a kit's form changed since it was last stored
    // (its card open or closed): leaving the page would lose it.
    Q_INVOKABLE bool hasUnsavedChanges() const { return canManage() && !unsavedKeys().isEmpty(); }

    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    Q_INVOKABLE KitEditorState* editorFor(const QString& id) const { return _holders.value(id); }
    Q_INVOKABLE void openNewForm();
    Q_INVOKABLE void closeNewForm();
    Q_INVOKABLE void toggleExpand(const QString& id);
    // The card menu's "Edit": opens a closed card, leaves an open one.
    Q_INVOKABLE void edit(const QString& id);
    // The card menu's rows for a kit: Edit, Set as default (not for the default kit), Remove.
    Q_INVOKABLE QVariantList menuFor(const QString& id) const;
    Q_INVOKABLE void menuChosen(const QString& id, const QString& action);
    Q_INVOKABLE void save(const QString& key);
    Q_INVOKABLE void setDefault(const QString& id);
    Q_INVOKABLE void remove(const QString& id);
    // Upload zones and fonts of the form `key` (a kit id or "_new").
    Q_INVOKABLE bool slotTappable(const QString& key, const QString& slot) const;
    Q_INVOKABLE void pickAsset(const QString& key, const QString& slot);
    Q_INVOKABLE void pickFonts(const QString& key);
    Q_INVOKABLE void clearSlot(const QString& key, const QString& slot);
    Q_INVOKABLE void removeFont(const QString& key, int index);
    // The platform dialog's answer to pickRequested (file URLs).
    Q_INVOKABLE void filesPicked(const QString& key, const QString& slot, const QVariantList& urls);
    // The extensions the picker offers for a slot.
    static QStringList extensionsOf(const QString& slot);

signals:
    void changed();
    void pickRequested(const QString& key, const QString& slot, const QStringList& nameFilters, bool multiple);

protected:
    QCoro::Task<void> reloadAfterAction() override;

private:
    QCoro::Task<bool> loadKits(bool silent);
    QVariantMap rowOf(const BrandKit& kit, bool open) const;
    bool editable(const QString& key) const { return key == newKey || canManage(); }
    void uploadPicked(const QString& key, const QString& slot, const QStringList& paths);
    static QCoro::Task<void> uploadAsset(std::shared_ptr<BrandKitRepository> repo, QPointer<KitEditorState> holder, QString slot,
                                         QString path);
    static QCoro::Task<void> uploadFonts(std::shared_ptr<BrandKitRepository> repo, QPointer<KitEditorState> holder,
                                         QStringList paths);
    // True when the kit was saved.
    QCoro::Task<bool> saveKit(QString key);
    void dropHolder(const QString& key);
    // The forms leaving would lose, the new kit's first.
    QStringList unsavedKeys() const;
    // Saves each of them in turn; true when every one was saved.
    QCoro::Task<bool> saveUnsaved();

    std::shared_ptr<BrandKitRepository> _repo;
    RecordListModel* _kits;
    QHash<QString, BrandKit> _stored;          // the kits as last read, by id
    QHash<QString, KitEditorState*> _holders;  // forms made so far, by kit id
    KitEditorState* _newKit = nullptr;
    // Unsaved forms ask before the page is left by the rail or a menu.
    EditorLeaveGuard* _leaveGuard = nullptr;
    bool _silentLoad = false;
    bool _reloadWanted = false;
    std::optional<bool> _canManageOverride;
};
