#pragma once
// "/profile/track/:type/add" (also pushed by the profile hub): a tracker's name, address and
// description, checked when submitted, sent as the type's own creation body. After a creation the
// page closes with true; leaving with text typed asks first.
#include "view_models/async_view_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class EditorLeaveGuard;

class TrackerFormViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QString title READ title NOTIFY typeChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY typeChanged)
    Q_PROPERTY(QString subheading READ subheading NOTIFY typeChanged)
    Q_PROPERTY(QString urlLabel READ urlLabel NOTIFY typeChanged)
    Q_PROPERTY(QString urlHint READ urlHint NOTIFY typeChanged)
    Q_PROPERTY(QString name MEMBER _name NOTIFY changed)
    Q_PROPERTY(QString url MEMBER _url NOTIFY changed)
    Q_PROPERTY(QString description MEMBER _description NOTIFY changed)
    // The layout the messages are worded for (the wide one does not name the URL field).
    Q_PROPERTY(bool expanded MEMBER _expanded NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(QString urlError READ urlError NOTIFY changed)
public:
    explicit TrackerFormViewModel(QObject* parent = nullptr);

    QString type() const { return _type; }
    void setType(const QString& type);
    QString title() const;
    QString heading() const;
    QString subheading() const;
    QString urlLabel() const;
    QString urlHint() const;
    QString nameError() const { return _nameError; }
    QString urlError() const { return _urlError; }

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
