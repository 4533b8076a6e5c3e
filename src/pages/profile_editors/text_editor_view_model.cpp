#include "pages/profile_editors/text_editor_view_model.h"

#include "state/editor_leave_guard.h"
#include "theme/unsaved_edits.h"

void TextEditorViewModel::guardLeaving()
{
    if (!_leaveGuard)
        _leaveGuard = guardUnsavedEdits(
            this, [this] { return hasUnsavedChanges(); }, QStringLiteral("Do you want to save your changes before leaving?"),
            [this] { return saveText(_editedText); });
    else
        _leaveGuard->arm();  // on the page shown now
}

void TextEditorViewModel::releaseLeaving()
{
    if (_leaveGuard)
        _leaveGuard->release();
}
