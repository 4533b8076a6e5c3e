/*
 * Keeps the files of one conversation in step with the service and hands them to the view as maps.
 * A new conversation id and the panel's refresh ticks both lead to reload, which numbers each
 * load; load awaits the answer and publishes it only while its number is the newest. A file opened
 * from the list goes back to the same panel.
 */
#include "view_models/chat/conversation_files_model.h"

#include "models/json_variant.h"
#include "services/conversation_service.h"
#include "utils/format_utils.h"

#include <QHash>

ConversationFilesModel::ConversationFilesModel(QObject* parent)
    : QObject(parent), _loader([](QString id) { return ConversationArtifactService::list(std::move(id)); })
{}

void ConversationFilesModel::setConversationId(const QString& id)
{
    if (id == _conversationId)
        return;
    _conversationId = id;
    emit conversationIdChanged();
    reload();
}

void ConversationFilesModel::setPanel(ArtifactPanelController* panel)
{
    if (panel == _panel)
        return;
    // The listener moves with the panel: ticks of the old one no longer reload.
    disconnect(_tick);
    _panel = panel;
    if (panel)
        _tick = connect(panel, &ArtifactPanelController::conversationArtifactsRefreshChanged, this,
                        &ConversationFilesModel::onRefreshTick);
    emit panelChanged();
}

void ConversationFilesModel::onRefreshTick()
{
    if (!_panel)
        return;
    const auto id = _panel->lastRefreshedConversationId();
    // A tick that names no conversation may concern this one, so it reloads too; a tick naming
    // another is ignored.
    if (!id || *id == _conversationId)
        reload();
}

void ConversationFilesModel::reload()
{
    if (_conversationId.isEmpty())
        return;
    // The number goes up before the load starts: when load 2 begins during load 1, the answer to 1
    // finds 2 here and is dropped.
    load(++_generation);
}

QCoro::Task<void> ConversationFilesModel::load(int generation)
{
    // The model can be destroyed during the await, so after it members are reached only through
    // this pointer, once it is checked.
    QPointer<ConversationFilesModel> self(this);
    _loading = true;
    emit stateChanged();
    QList<BoundArtifact> result;
    bool failed = false;
    try {
        auto task = _loader(_conversationId);
        result = co_await std::move(task);
    } catch (const std::exception&) {
        failed = true;
    }
    // A later load started meanwhile: its answer is the one that counts.
    if (!self || generation != self->_generation)
        co_return;
    self->_loading = false;
    self->_failed = failed;
    // A failed load empties the list instead of leaving the earlier files beside the error.
    self->_files = failed ? QList<BoundArtifact>{} : result;
    emit self->stateChanged();
}

QString ConversationFilesModel::iconForKind(const QString& kind)
{
    static const QHash<QString, QString> assets = {
        {QStringLiteral("csv"), QStringLiteral("assets/icons/ui_csv.svg")},
        {QStringLiteral("spreadsheet"), QStringLiteral("assets/icons/ui_xlsx.svg")},
        {QStringLiteral("image"), QStringLiteral("assets/icons/ui_image.svg")},
        {QStringLiteral("video"), QStringLiteral("assets/icons/ui_video.svg")},
        {QStringLiteral("audio"), QStringLiteral("assets/icons/ui_audio.svg")},
        {QStringLiteral("document"), QStringLiteral("assets/icons/ui_document.svg")},
    };
    return assets.value(DocumentFormatDetector::iconForKind(kind), QStringLiteral("assets/icons/files.svg"));
}

QVariantList ConversationFilesModel::filesVariant() const
{
    QVariantList out;
    for (const BoundArtifact& a : _files) {
        QVariantMap m = Json::toVariant(a.toJson()).toMap();
        m.insert(QStringLiteral("icon"), iconForKind(a.kind));
        m.insert(QStringLiteral("boundText"), a.boundAt ? formatRelativeTime(a.boundAt) : QStringLiteral("Never"));
        out << m;
    }
    return out;
}

void ConversationFilesModel::open(int index)
{
    // The panel pointer turns null when the panel is destroyed, and the list may have shrunk since
    // the view drew the row.
    if (!_panel || index < 0 || index >= _files.size())
        return;
    _panel->openInBackground(_panel->openFromBoundArtifact(
        _files.at(index), _conversationId.isEmpty() ? std::nullopt : std::optional<QString>(_conversationId)));
}
