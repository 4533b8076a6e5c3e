#pragma once
// The files the service holds for the open conversation, behind the top bar's files icon and its
// popup: loaded when the conversation changes and whenever the artifact panel says that
// conversation's files changed. Overlapping loads carry a generation counter, so only the last
// one started sets the list; a reload keeps the previous files (and the badge's count) until it
// ends.
#include "core/qml_properties.h"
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
    WRITE_PROPERTY(QString, conversationId, setConversationId, conversationIdChanged, _conversationId)
    WRITE_PROPERTY(ArtifactPanelController*, panel, setPanel, panelChanged, _panel)
    READ_PROPERTY(bool, loading, stateChanged, _loading)
    READ_PROPERTY(bool, failed, stateChanged, _failed)
    READ_PROPERTY(int, count, stateChanged, int(_files.size()))
    // Each file: the artifact's fields plus "icon" and "boundText" (how long ago it was bound).
    Q_PROPERTY(QVariantList files READ filesVariant NOTIFY stateChanged)
public:
    using Loader = std::function<QCoro::Task<QList<BoundArtifact>>(QString conversationId)>;

    explicit ConversationFilesModel(QObject* parent = nullptr);

    void setConversationId(const QString& id);
    void setPanel(ArtifactPanelController* panel);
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
