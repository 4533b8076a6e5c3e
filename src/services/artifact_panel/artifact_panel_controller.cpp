#include "services/artifact_panel/artifact_panel_controller.h"

#include "services/dio_client.h"
#include "services/preferences.h"

#include <QPointer>
#include <algorithm>
#include <stdexcept>
#include <QTimer>

ArtifactPanelController::ArtifactPanelController(QObject* parent) : QObject(parent)
{
    _storedWidth = Preferences::instance().getDouble(widthKey);
}

void ArtifactPanelController::beginLoading(const QString& fileName)
{
    ++_generation;
    if (!isShown())
        emit middleColumnCollapseWanted(true);
    _loading = true;
    _loadingTitle = fileName;
    _error.reset();
    _visible = true;
    emit changed();
}

void ArtifactPanelController::showOpened(const QString& fileName)
{
    _loading = false;
    _error.reset();
    _open = fileName;
    _visible = true;
    emit middleColumnCollapseWanted(true);
    emit changed();
}

void ArtifactPanelController::cancelLoading(const QString& message)
{
    _loading = false;
    _error = message;
    emit changed();
}

void ArtifactPanelController::close()
{
    if (!hasContent())
        return;
    _open.reset();
    _loading = false;
    _error.reset();
    emit middleColumnCollapseWanted(false);
    emit changed();
}

void ArtifactPanelController::toggleVisibility()
{
    _visible = !_visible;
    emit changed();
}

void ArtifactPanelController::setWidth(double width)
{
    _storedWidth = width;
    Preferences::instance().setDouble(widthKey, width);
    emit changed();
}

void ArtifactPanelController::setActiveConversation(std::optional<QString> conversationId)
{
    if (conversationId && conversationId->isEmpty())
        conversationId.reset();
    if (conversationId == _activeConversation)
        return;
    const bool leaving = _activeConversation && !conversationId;
    _activeConversation = conversationId;
    if (leaving) {
        const int generation = _generation;
        QPointer<ArtifactPanelController> self(this);
        QTimer::singleShot(0, this, [self, generation] {
            if (self)
                self->closeIfStillOnGeneration(generation);
        });
    }
    emit changed();
}

void ArtifactPanelController::closeIfStillOnGeneration(int generation)
{
    if (generation == _generation)
        close();
}

void ArtifactPanelController::bindToConversation(const QString& conversationId, const BoundArtifact& artifact)
{
    if (conversationId.isEmpty())
        return;
    QList<BoundArtifact>& bound = _bound[conversationId];
    const auto at = std::find(bound.begin(), bound.end(), artifact);
    if (at != bound.end())
        *at = artifact;
    else
        bound << artifact;
    emit changed();
}

QCoro::Task<void> ArtifactPanelController::openFromUrl(QString url, QString fileName, std::optional<QString> backendArtifactId,
                                                       std::optional<QString> conversationId)
{
    Q_UNUSED(backendArtifactId);
    Q_UNUSED(conversationId);
    QPointer<ArtifactPanelController> self(this);
    const int generation = _generation;
    RequestOptions options;
    options.extra.insert(QStringLiteral("suppressErrorToast"), true);  // the panel shows the failure
    const DioResponse res = co_await DioClient::instance().get(url, options);
    if (!self || generation != _generation)
        co_return;  // closed or replaced by a newer load meanwhile
    if (res.statusCode < 200 || res.statusCode >= 300)
        throw std::runtime_error("The document could not be fetched (HTTP " + std::to_string(res.statusCode) + ")");
    showOpened(fileName);
}
