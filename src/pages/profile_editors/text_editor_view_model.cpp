#include "pages/profile_editors/text_editor_view_model.h"

#include "state/editor_leave_guard.h"
#include "theme/unsaved_edits.h"

void TextEditorViewModel::guardLeaving()
{
    if (!_leaveGuard)
        _leaveGuard = guardUnsavedEdits(
            this, [this] { return hasUnsavedChanges(); }, QStringLiteral("Do you want to save your changes before leaving?"),
            [this] { return saveOnLeaving(); });
    else
        _leaveGuard->arm();  // on the page shown now
}

void TextEditorViewModel::releaseLeaving()
{
    if (_leaveGuard)
        _leaveGuard->release();
}

QCoro::Task<bool> TextEditorViewModel::saveOnLeaving()
{
    // Saved, then left before the answer came: that save is waited for rather than a second one
    // refused while it runs, so the page goes once it went through and stays, its failure told,
    // when it did not.
    if (busy()) {
        auto ended = step([this] { return untilActionEnds(this); }, [] {});
        const bool waited = co_await std::move(ended);
        co_return waited && !hasUnsavedChanges();
    }
    auto saving = saveText(_editedText);
    co_return co_await std::move(saving);
}
