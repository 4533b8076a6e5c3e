#pragma once
// Whether the panel shows a Markdown document rendered or in its editor: one per panel, written
// by the header's toggle, read by the panel's body and the toggle.
#include "core/qml_properties.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ArtifactViewModeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // True in edit mode.
    WRITE_PROPERTY(bool, editing, setEditing, modeChanged, _mode == Mode::edit)
public:
    enum class Mode { preview, edit };
    using QObject::QObject;
    Mode mode() const { return _mode; }
    void setEditing(bool editing) { setMode(editing ? Mode::edit : Mode::preview); }
    void setMode(Mode mode)
    {
        if (mode == _mode)
            return;
        _mode = mode;
        emit modeChanged();
    }
signals:
    void modeChanged();

private:
    Mode _mode = Mode::preview;
};
