#pragma once
// The files the service holds for the open conversation, behind the top bar's files icon and its
// popup: loaded when the conversation changes and whenever the artifact panel says that
// conversation's files changed. Overlapping loads carry a generation counter, so only the last
// one started sets the list; a reload keeps the previous files (and the badge's count) until it
// ends.
#include "models/bound_artifact.h"
#include "services/artifact_panel/artifact_panel_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class ConversationFilesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString conversationId READ conversationId WRITE setConversationId NOTIFY conversationIdChanged)
    Q_PROPERTY(ArtifactPanelController* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    // Each file: the artifact's fields plus "icon" and "boundText" (how long ago it was bound).
    Q_PROPERTY(QVariantList files READ filesVariant NOTIFY stateChanged)
public:
    using Loader = std::function<QCoro::Task<QList<BoundArtifact>>(QString conversationId)>;

    explicit ConversationFilesModel(QObject* parent = nullptr);

    QString conversationId() const { return _conversationId; }
    void setConversationId(const QString& id);
    ArtifactPanelController* panel() const { return _panel; }
    void setPanel(ArtifactPanelController* panel);
    bool loading() const { return _loading; }
    bool failed() const { return _failed; }
    int count() const { return int(_files.size()); }
    const QList<BoundArtifact>& files() const { return _files; }
    QVariantList filesVariant() const;

    // Tests replace the service's list call.
    void setLoader(Loader loader) { _loader = std::move(loader); }

    Q_INVOKABLE void reload();
    // Opens one file of the list in the panel, as coming from this conversation.
    Q_INVOKABLE void open(int index);

    // The kind's icon: csv, xlsx, image, video and audio their own; the document kinds one shared;
    // anything else the generic file icon.
    static QString iconForKind(const QString& kind);

signals:
    void conversationIdChanged();
    void panelChanged();
    void stateChanged();

private:
    QCoro::Task<void> load(int generation);
    void onRefreshTick();

    QString _conversationId;
    QPointer<ArtifactPanelController> _panel;
    QMetaObject::Connection _tick;
    Loader _loader;
    QList<BoundArtifact> _files;
    bool _loading = true;
    bool _failed = false;
    int _generation = 0;
};
