#include "pages/profile_editors/text_editor_view_model.h"

#include "state/editor_leave_guard.h"
#include "theme/unsaved_edits.h"

void TextEditorViewModel::guardLeaving()
{
    if (!_leaveGuard)
        _leaveGuard = new EditorLeaveGuard([this] { return hasUnsavedChanges(); },
                                           [this] {
                                               return settleUnsavedEdits(
                                                   this, QStringLiteral("Do you want to save your changes before leaving?"),
                                                   [this] { return saveText(_editedText); });
                                           },
                                           this);
    _leaveGuard->arm();
}

void TextEditorViewModel::releaseLeaving()
{
    if (_leaveGuard)
        _leaveGuard->release();
}
