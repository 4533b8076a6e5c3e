// Tasks as the task endpoints send them: a task (with its steps, files, references and history),
// a reference, a history entry and a progress note, each as a record, as a "data" envelope and
// as pages; a task read is written back and read again, and gets its due-date texts.
#include "models/task/task.h"
#include "record_shapes.h"

#include <cstddef>
#include <cstdint>

namespace {
const QDateTime kNow = QDateTime(QDate(2026, 12, 17), QTime(12, 0));

Task readTask(const ordered_json& j)
{
    Task t = Task::fromJson(j);
    (void)Task::fromJson(t.toJson());
    (void)t.copyWith(QStringLiteral("COMPLETED"), t.childCount + 1);
    (void)formatTaskDueDate(t.dueDate, kNow);
    (void)isTaskOverdue(t, kNow);
    return t;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ordered_json j = FuzzInput::json(data, size);
    if (j.is_discarded())
        return 0;
    using RecordShapes::asRecordEnvelopeAndPage;
    asRecordEnvelopeAndPage<Task>(j, readTask);
    asRecordEnvelopeAndPage<TaskRef>(j, [](const ordered_json& r) { return TaskRef::fromJson(r); });
    asRecordEnvelopeAndPage<TaskHistoryEntry>(j, [](const ordered_json& r) { return TaskHistoryEntry::fromJson(r); });
    asRecordEnvelopeAndPage<TaskProgressNotePreview>(j,
                                                     [](const ordered_json& r) { return TaskProgressNotePreview::fromJson(r); });
    asRecordEnvelopeAndPage<Attachment>(j, [](const ordered_json& r) { return Task::attachmentFromDto(r); });
    return 0;
}
