#pragma once
// "/profile/track/:type/add" (also pushed by the profile hub): a tracker's name, address and
// description, checked when submitted, sent as the type's own creation body. After a creation the
// page closes with true; leaving with text typed asks first.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class EditorLeaveGuard;

class TrackerFormViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    VALUE_PROPERTY(QString, type, setType, typeChanged, _type)
    COMPUTED_PROPERTY(QString, title, typeChanged)
    COMPUTED_PROPERTY(QString, heading, typeChanged)
    COMPUTED_PROPERTY(QString, subheading, typeChanged)
    COMPUTED_PROPERTY(QString, urlLabel, typeChanged)
    COMPUTED_PROPERTY(QString, urlHint, typeChanged)
    Q_PROPERTY(QString name MEMBER _name NOTIFY changed)
    Q_PROPERTY(QString url MEMBER _url NOTIFY changed)
    Q_PROPERTY(QString description MEMBER _description NOTIFY changed)
    // The layout the messages are worded for (the wide one does not name the URL field).
    Q_PROPERTY(bool expanded MEMBER _expanded NOTIFY changed)
    READ_PROPERTY(QString, nameError, changed, _nameError)
    READ_PROPERTY(QString, urlError, changed, _urlError)
public:
    explicit TrackerFormViewModel(QObject* parent = nullptr);

    Q_INVOKABLE bool hasUnsavedChanges() const { return !_name.isEmpty() || !_url.isEmpty() || !_description.isEmpty(); }
    // "Add Tracker": checks the fields, then sends; true when the tracker was added.
    Q_INVOKABLE void submit() { auto task = submitTask(); }
    Q_INVOKABLE void leave() { auto task = leaveTask(); }
    QCoro::Task<bool> submitTask();
    QCoro::Task<void> leaveTask();

signals:
    void typeChanged();
    void changed();
    // The page closes: with true after a creation, with no answer when left.
    void closePage(bool added);

private:
    QCoro::Task<bool> settleEdits();

    QString _type, _name, _url, _description, _nameError, _urlError;
    bool _expanded = true;
    bool _added = false;
    EditorLeaveGuard* _leaveGuard = nullptr;
};
