#pragma once
// Controller of the side artifact panel: the part of it the desktop shell's slot, top bar and
// session guard use. Opening, fetching and editing documents build on this.
#include "models/bound_artifact.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ArtifactPanelController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    Q_PROPERTY(bool isVisible READ isVisible NOTIFY changed)
    Q_PROPERTY(bool hasOpenArtifact READ hasOpenArtifact NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString activeConversationId READ activeConversationIdText NOTIFY changed)
    // -1 until the user has resized the panel.
    Q_PROPERTY(double storedWidth READ storedWidthOrNone NOTIFY changed)
    // The backend artifact id of the open document, empty when none.
    Q_PROPERTY(QString openBackendArtifactId READ openBackendArtifactId NOTIFY changed)
    // Raised when a conversation's files on the service changed (see refreshConversationId).
    // Raised on every change of any conversation's bound documents.
    Q_PROPERTY(int boundRevision READ boundRevision NOTIFY boundChanged)
    Q_PROPERTY(int artifactsRefreshTick READ artifactsRefreshTick NOTIFY artifactsRefreshTickChanged)
public:
    static inline const QString widthKey = QStringLiteral("document_panel_width");
    explicit ArtifactPanelController(QObject* parent = nullptr);

    // False when nothing is open, loading or failed; otherwise the visibility flag.
    bool isShown() const { return hasContent() && _visible; }
    bool isVisible() const { return _visible; }
    bool hasOpenArtifact() const { return _open.has_value(); }
    bool isLoading() const { return _loading; }
    QString title() const { return _open.value_or(_loadingTitle); }
    std::optional<QString> activeConversationId() const { return _activeConversation; }
    QString activeConversationIdText() const { return _activeConversation.value_or(QString()); }
    std::optional<double> storedWidth() const { return _storedWidth; }
    double storedWidthOrNone() const { return _storedWidth.value_or(-1); }
    int loadGeneration() const { return _generation; }

    // A new load: the panel shows, loading, titled with the file name (collapsing the shell's
    // middle column when the panel was hidden).
    Q_INVOKABLE void beginLoading(const QString& fileName);
    // The load finished: the document is open in the panel.
    Q_INVOKABLE void showOpened(const QString& fileName);
    Q_INVOKABLE void cancelLoading(const QString& message);
    Q_INVOKABLE void close();
    Q_INVOKABLE void toggleVisibility();
    Q_INVOKABLE void setWidth(double width);
    // An empty id counts as none. Going from an id to none closes the panel after the frame,
    // unless a newer load began meanwhile.
    void setActiveConversation(std::optional<QString> conversationId);
    Q_INVOKABLE void setActiveConversationId(const QString& id)
    {
        setActiveConversation(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
    }

    // Opens the document at `url` in the panel (after beginLoading); throws when it cannot be fetched.
    QCoro::Task<void> openFromUrl(QString url, QString fileName, std::optional<QString> backendArtifactId,
                                  std::optional<QString> conversationId);
    // The same without awaiting it: shows the panel loading, then the document or the failure.
    // `format` is a kind word ("pdf", "markdown", ...), empty to detect it; an empty title names
    // the document after the URL's last segment.
    Q_INVOKABLE void openDocument(const QString& url, const QString& format = {}, const QString& title = {},
                                  const QString& backendArtifactId = {}, const QString& openedFromConversationId = {});
    // A bound document: without a download URL nothing opens (and the caller says why).
    void openFromBoundArtifact(const BoundArtifact& artifact, const QString& conversationId);
    QString openBackendArtifactId() const { return _openBackendArtifactId; }
    // The panel's format word of a URL's file ("pdf", "markdown", "csv", ...), empty when the panel
    // cannot show it: the path's extension, then the "format" and "ext" query items, then a signed
    // link whose last segment is "pdf".
    static QString formatOfUrl(const QString& url);
    // The format word a file name's extension names, empty when none.
    static QString formatOfFileName(const QString& name);
    // The format word of a bound artifact's kind; empty for an unknown kind.
    static QString formatOfKind(const QString& kind);

    // The documents bound to each conversation, in binding order, each once (local to this client).
    QList<BoundArtifact> boundFor(const QString& conversationId) const { return _bound.value(conversationId); }
    // The same for QML: each document as its wire fields.
    Q_INVOKABLE QVariantList boundList(const QString& conversationId) const;
    int boundRevision() const { return _boundRevision; }
    void bindToConversation(const QString& conversationId, const BoundArtifact& artifact);
    Q_INVOKABLE void unbindFromConversation(const QString& conversationId, const QString& artifactId);

    // A conversation's files on the service changed; none means every conversation's.
    void bumpConversationArtifactsRefresh(const std::optional<QString>& conversationId);
    int artifactsRefreshTick() const { return _refreshTick; }
    std::optional<QString> refreshConversationId() const { return _refreshConversation; }

signals:
    void changed();
    void boundChanged(const QString& conversationId);
    void artifactsRefreshTickChanged();
    // Opening a document wants the shell's middle column collapsed, closing it expanded again;
    // the shell's chrome state follows (the controller knows nothing of the shell).
    void middleColumnCollapseWanted(bool collapsed);

private:
    bool hasContent() const { return _open || _loading || _error; }
    void closeIfStillOnGeneration(int generation);

    std::optional<QString> _open;
    bool _loading = false;
    QString _loadingTitle;
    std::optional<QString> _error;
    bool _visible = true;
    std::optional<QString> _activeConversation;
    std::optional<double> _storedWidth;
    int _generation = 0;
    QString _openBackendArtifactId;
    QHash<QString, QList<BoundArtifact>> _bound;
    int _boundRevision = 0;
    int _refreshTick = 0;
    std::optional<QString> _refreshConversation;
};
