#pragma once
// "/contact-lists/new": a list's visibility (private unless chosen otherwise), name, description
// and tags; validated when saving, asked about before leaving with text typed.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class EditorLeaveGuard;

class NewContactListViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER _name NOTIFY changed)
    Q_PROPERTY(QString description MEMBER _description NOTIFY changed)
    Q_PROPERTY(QString tags MEMBER _tags NOTIFY changed)
    Q_PROPERTY(bool isPublic MEMBER _public NOTIFY changed)
    READ_PROPERTY(QString, nameError, changed, _nameError)
    READ_PROPERTY(QString, saveLabel, changed, busy() ? QStringLiteral("Saving...") : QStringLiteral("Save List"))
public:
    explicit NewContactListViewModel(QObject* parent = nullptr);

    Q_INVOKABLE void save();
    Q_INVOKABLE void leave();
    Q_INVOKABLE bool hasUnsavedChanges() const;

    // The tags to send: none for a blank field, else the trimmed non-empty pieces (maybe none).
    static std::optional<QStringList> tagsOf(const QString& text);

signals:
    void changed();
    // After a save the page goes to "/contacts"; leaving otherwise pops.
    void goTo(const QString& location);
    void closePage();

private:
    QCoro::Task<bool> _save();
    QCoro::Task<void> _leave();
    // The unsaved-changes question: true once the list is saved or the user discarded it.
    QCoro::Task<bool> _settleEdits();

    QString _name, _description, _tags, _nameError;
    bool _public = false;
    bool _saved = false;
    EditorLeaveGuard* _leaveGuard = nullptr;
};
