#pragma once
// What an input bar needs of live dictation into its field: start and stop, whether it runs, its
// state and its last error. The dictation controller implements it; a bar without one offers no
// dictation.
#include <QObject>
#include <QString>

class DictationControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // "idle", "connecting", "recording", "stopping", "transcribing", "error"
    virtual QString state() const = 0;
    virtual QString error() const = 0;
    virtual bool isActive() const = 0;
    virtual void toggle() = 0;
    // The field is given another text (the draft of another conversation or team): a dictation
    // this control started stops and writes nothing more into it; one started elsewhere goes on.
    virtual void release() {}

signals:
    void changed();
};
