#include "widgets/home_v2/memory_review_sheet_model.h"

#include "services/pending_action_api.h"

#include <QPointer>
#include <exception>

namespace MemoryReview {

QString caption(const QString& subjectName)
{
    const QString from = QStringLiteral("From our chats");
    return subjectName.trimmed().isEmpty() ? from : subjectName + QStringLiteral(" \u00B7 ") + from;
}

SaveChoice saveChoice(bool editing, const QString& editorText, const QString& capturedText)
{
    if (!editing)
        return {};
    const QString edit = editorText.trimmed();
    if (edit.isEmpty())
        return {SaveChoice::refused, {}};
    if (edit == capturedText.trimmed())
        return {};
    return {SaveChoice::edited, edit};
}

}  // namespace MemoryReview

MemoryReviewSheetModel::MemoryReviewSheetModel(QObject* parent) : QObject(parent)
{
    _approveCall = [](QString id, std::optional<QString> edited) -> QCoro::Task<void> {
        auto task = MemoryReviewApi::approve(std::move(id), std::move(edited));
        co_await std::move(task);
    };
    _rejectCall = [](QString id) -> QCoro::Task<void> {
        auto task = MemoryReviewApi::reject(std::move(id));
        co_await std::move(task);
    };
}

void MemoryReviewSheetModel::toggleEditing()
{
    if (_busy)
        return;
    _editing = !_editing;
    emit stateChanged();
}

QCoro::Task<void> MemoryReviewSheetModel::onSave(QString editorText)
{
    if (_busy || _closed)
        co_return;
    const auto choice = MemoryReview::saveChoice(_editing, editorText, _captured);
    if (choice.kind == MemoryReview::SaveChoice::refused) {
        _error = QStringLiteral("There's nothing left to keep \u2014 type what I should remember, or choose Discard.");
        emit stateChanged();
        co_return;
    }
    QPointer<MemoryReviewSheetModel> self(this);
    _busy = true;
    _error.clear();
    emit stateChanged();
    bool ok = false;
    try {
        auto task = _approveCall(_id, choice.kind == MemoryReview::SaveChoice::edited ? std::optional<QString>(choice.text)
                                                                                      : std::nullopt);
        co_await std::move(task);
        ok = true;
    } catch (const std::exception&) {
    }
    if (!self || _closed)
        co_return;
    _busy = false;
    if (!ok) {
        _error = QStringLiteral("Could not save \u2014 try again?");
        emit stateChanged();
        co_return;
    }
    _closed = true;
    emit stateChanged();
    emit decided(QStringLiteral("approved"));
}

QCoro::Task<void> MemoryReviewSheetModel::onDiscard()
{
    if (_busy || _closed)
        co_return;
    QPointer<MemoryReviewSheetModel> self(this);
    _busy = true;
    _error.clear();
    emit stateChanged();
    bool ok = false;
    try {
        auto task = _rejectCall(_id);
        co_await std::move(task);
        ok = true;
    } catch (const std::exception&) {
    }
    if (!self || _closed)
        co_return;
    _busy = false;
    if (!ok) {
        _error = QStringLiteral("Could not discard \u2014 try again?");
        emit stateChanged();
        co_return;
    }
    _closed = true;
    emit stateChanged();
    emit decided(QStringLiteral("rejected"));
}
