#include "services/artifact_panel/artifact_panel_controller.h"

#include "services/dio_client.h"
#include "services/preferences.h"

#include "models/json_variant.h"
#include "utils/link_classifier.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <stdexcept>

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
    _openBackendArtifactId.clear();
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
    _openBackendArtifactId.clear();
    _error = message;
    emit changed();
}

void ArtifactPanelController::close()
{
    if (!hasContent())
        return;
    _open.reset();
    _openBackendArtifactId.clear();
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

namespace {
QString formatOfExtension(const QString& e)
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        const auto add = [&t](std::initializer_list<const char*> exts, const char* format) {
            for (const char* x : exts)
                t.insert(QString::fromLatin1(x), QString::fromLatin1(format));
        };
        add({"md", "markdown", "txt", "text"}, "markdown");
        add({"csv"}, "csv");
        add({"xlsx"}, "xlsx");
        add({"pdf"}, "pdf");
        add({"docx", "doc"}, "docx");
        add({"pptx", "ppt"}, "pptx");
        add({"jpg", "jpeg", "png", "webp", "gif", "heic"}, "image");
        add({"mp4", "mov", "webm", "mkv"}, "video");
        add({"mp3", "wav", "m4a", "aac", "ogg"}, "audio");
        return t;
    }();
    return table.value(e.toLower());
}
}  // namespace

QString ArtifactPanelController::formatOfUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    const QString path = url.path();
    if (const QString f = formatOfFileName(path); !f.isEmpty())
        return f;
    const QUrlQuery query(url);
    for (const char* key : {"format", "ext"}) {
        const QString f = formatOfExtension(query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded));
        if (!f.isEmpty())
            return f;
    }
    if (isSignedExpiringUrl(text)) {
        const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!segments.isEmpty() && segments.last().toLower() == QLatin1String("pdf"))
            return QStringLiteral("pdf");
    }
    return {};
}

QString ArtifactPanelController::formatOfFileName(const QString& name)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? formatOfExtension(name.mid(dot + 1)) : QString();
}

QString ArtifactPanelController::formatOfKind(const QString& kind)
{
    static const QStringList kinds = {"markdown", "csv", "xlsx", "image", "video", "audio", "pdf", "docx", "pptx"};
    return kinds.contains(kind) ? kind : QString();
}

namespace {
QCoro::Task<void> openAndReport(QPointer<ArtifactPanelController> panel, QString url, QString name,
                                std::optional<QString> backendArtifactId, std::optional<QString> conversationId)
{
    try {
        auto open = panel->openFromUrl(std::move(url), std::move(name), std::move(backendArtifactId), std::move(conversationId));
        co_await std::move(open);
    } catch (const std::exception& e) {
        if (panel)
            panel->cancelLoading(QString::fromUtf8(e.what()));
    }
}

std::optional<QString> noneIfEmpty(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }
}  // namespace

void ArtifactPanelController::openDocument(const QString& url, const QString& format, const QString& title,
                                           const QString& backendArtifactId, const QString& openedFromConversationId)
{
    Q_UNUSED(format);  // every format is fetched the same way; the viewers read it from the bytes
    QString name = title;
    if (name.isEmpty()) {
        const QStringList segments = QUrl(url).path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        name = segments.isEmpty() ? url : segments.last();
    }
    beginLoading(name);
    // Marked as the panel's document from the start, so its card shows it while it loads.
    _openBackendArtifactId = backendArtifactId;
    emit changed();
    openAndReport(this, url, name, noneIfEmpty(backendArtifactId), noneIfEmpty(openedFromConversationId));
}

void ArtifactPanelController::openFromBoundArtifact(const BoundArtifact& artifact, const QString& conversationId)
{
    if (!artifact.downloadUrl || artifact.downloadUrl->isEmpty())
        return;
    QString format = formatOfKind(artifact.kind);
    if (format.isEmpty())
        format = formatOfUrl(*artifact.downloadUrl);
    openDocument(*artifact.downloadUrl, format, artifact.fileName, artifact.artifactId, conversationId);
}

QVariantList ArtifactPanelController::boundList(const QString& conversationId) const
{
    QVariantList out;
    for (const BoundArtifact& a : _bound.value(conversationId))
        out << Json::toVariant(a.toJson());
    return out;
}

void ArtifactPanelController::bindToConversation(const QString& conversationId, const BoundArtifact& artifact)
{
    if (conversationId.isEmpty())
        return;
    QList<BoundArtifact>& bound = _bound[conversationId];
    const auto at = std::find(bound.begin(), bound.end(), artifact);
    if (at != bound.end())
        *at = artifact;  // a fresher copy of the same document (a new link, a new summary)
    else
        bound << artifact;
    ++_boundRevision;
    emit boundChanged(conversationId);
    emit changed();
}

void ArtifactPanelController::unbindFromConversation(const QString& conversationId, const QString& artifactId)
{
    auto it = _bound.find(conversationId);
    if (it == _bound.end())
        return;
    const auto removed = it->removeIf([&](const BoundArtifact& a) { return a.artifactId == artifactId; });
    if (removed == 0)
        return;
    ++_boundRevision;
    emit boundChanged(conversationId);
    emit changed();
}

void ArtifactPanelController::bumpConversationArtifactsRefresh(const std::optional<QString>& conversationId)
{
    _refreshConversation = conversationId;
    ++_refreshTick;
    emit artifactsRefreshTickChanged();
}

QCoro::Task<void> ArtifactPanelController::openFromUrl(QString url, QString fileName, std::optional<QString> backendArtifactId,
                                                       std::optional<QString> conversationId)
{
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
    _openBackendArtifactId = backendArtifactId.value_or(QString());
    showOpened(fileName);
}
