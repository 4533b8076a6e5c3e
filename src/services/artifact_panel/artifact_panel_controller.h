#pragma once
// Controller of the side artifact panel: the part of it the desktop shell's slot, top bar and
// session guard use. Opening, fetching and editing documents build on this.
#include "models/bound_artifact.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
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

    // The documents bound to a conversation, in the order they were bound, each once.
    void bindToConversation(const QString& conversationId, const BoundArtifact& artifact);
    QList<BoundArtifact> boundFor(const QString& conversationId) const { return _bound.value(conversationId); }
    // Opens the document at `url` in the panel (after beginLoading); throws when it cannot be fetched.
    QCoro::Task<void> openFromUrl(QString url, QString fileName, std::optional<QString> backendArtifactId,
                                  std::optional<QString> conversationId);

signals:
    void changed();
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
    QHash<QString, QList<BoundArtifact>> _bound;
};
