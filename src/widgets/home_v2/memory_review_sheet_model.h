#pragma once
// The "Keep this?" sheet of one memory the assistant captured from a chat: keep it as captured,
// keep an edited version, or discard it. Keeping approves the capture's pending action (with the
// edit when there is one), discarding rejects it. An edit emptied down to nothing is refused
// with a note rather than sent: saving it would keep the original the user just cleared.
// Decisions go through the page kit (AsyncViewModel::act): `busy` while one is out, its failure
// shown under the buttons (`error`), and nothing once the model or the sheet is gone. A team
// member without the right to manage the memory reads the capture only: no Save, Edit or Discard
// (the service refuses each), and a refusal says why.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace MemoryReview {
// "<subject> · From our chats", or "From our chats" without a subject (or a blank one).
QString caption(const QString& subjectName);
struct SaveChoice {
    enum Kind { asCaptured, edited, refused } kind = asCaptured;
    QString text;  // the trimmed edit, for `edited`
};
// Not editing, or an edit equal to the captured text once trimmed: kept as captured. An edit
// that is empty once trimmed: refused.
SaveChoice saveChoice(bool editing, const QString& editorText, const QString& capturedText);
}  // namespace MemoryReview

class MemoryReviewSheetModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pendingActionId MEMBER _id NOTIFY captureChanged)
    Q_PROPERTY(QString title MEMBER _title NOTIFY captureChanged)
    Q_PROPERTY(QString capturedText MEMBER _captured NOTIFY captureChanged)
    Q_PROPERTY(QString subjectName MEMBER _subjectName NOTIFY captureChanged)
    READ_PROPERTY(QString, caption, captureChanged, MemoryReview::caption(_subjectName))
    READ_PROPERTY(bool, editing, stateChanged, _editing)
    Q_PROPERTY(QString error READ errorText NOTIFY errorMessageChanged)
    // The capture may be kept, edited or discarded here (the own account may do all).
    CONSTANT_PROPERTY(bool, canDecide, _canDecide)
    // The most characters a memory holds (the service takes no more): the editor stops there.
    CONSTANT_PROPERTY(int, textLimit, maxMemoryChars)
public:
    static constexpr int maxMemoryChars = 10000;

    explicit MemoryReviewSheetModel(QObject* parent = nullptr);

    using Approve = std::function<QCoro::Task<void>(QString id, std::optional<QString> editedText)>;
    using Reject = std::function<QCoro::Task<void>(QString id)>;
    // Tests hand in the calls; the defaults are the service's.
    void setCalls(Approve approve, Reject reject)
    {
        _approveCall = std::move(approve);
        _rejectCall = std::move(reject);
    }

    QString errorText() const { return errorMessage(); }

    // Edit and Cancel: the editor keeps what was typed either way.
    Q_INVOKABLE void toggleEditing();
    Q_INVOKABLE void save(const QString& editorText) { onSave(editorText); }
    Q_INVOKABLE void discard() { onDiscard(); }
    // The sheet went away without a decision: an answer still under way changes nothing.
    Q_INVOKABLE void dismiss() { _closed = true; }
    // The editor holds an edit of the capture (both trimmed) that no decision has kept: leaving
    // the sheet asks before it goes.
    Q_INVOKABLE bool hasUnsavedEdit(const QString& editorText) const;

    QCoro::Task<void> onSave(QString editorText);
    QCoro::Task<void> onDiscard();

signals:
    void captureChanged();
    void stateChanged();
    // "approved" or "rejected": the sheet closes with it.
    void decided(const QString& result);

private:
    // Sends the decision; once it lands (and the sheet is still open) closes with `result`.
    QCoro::Task<void> decide(Call call, QString failText, QString result);

    QString _id, _title, _captured, _subjectName;
    bool _editing = false;
    bool _closed = false;
    bool _canDecide = false;
    Approve _approveCall;
    Reject _rejectCall;
};
