#pragma once
// Brings the files a conversation's answers announce into the artifact panel: a file about to be
// made shows the panel's loading state, and the first file an answer carries opens there, unless
// the same document is open with unsaved edits (then only the conversation's file list reloads).
// A window too narrow for the panel opens nothing by itself, nor does an answer that goes on under
// another conversation opened over its page: the answer's file cards are there.
#include "core/qml_properties.h"
#include "models/bound_artifact.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ArtifactPanelController;
class ChatService;

class ChatArtifactRelay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* chat READ chatObject WRITE setChatObject NOTIFY chatChanged)
    VALUE_PROPERTY(ArtifactPanelController*, panel, setPanel, panelChanged, _panel)
    // The conversation the view shows; the chat's own id comes first once it has one.
    VALUE_PROPERTY(QString, conversationId, setConversationId, conversationIdChanged, _conversationId)
public:
    using QObject::QObject;
    QObject* chatObject() const;
    void setChatObject(QObject* chat);

    // What the chat announced: a file about to be made; the files of the current answer.
    void preOpen(const QString& fileName);
    void artifactsArrived(const QList<BoundArtifact>& artifacts);
    // The answer ended (done, failed or stopped): a file announced and never brought leaves the
    // panel's loading state for its failed one; a file that comes later still opens.
    void answerEnded();

signals:
    void chatChanged();
    void panelChanged();
    void conversationIdChanged();

private:
    // The conversation this relay's answers belong to: the chat's own id once it has one.
    QString shownConversation() const;
    // The panel serves another conversation, opened over this one's page meanwhile.
    bool panelServesAnotherConversation() const;

    QPointer<ChatService> _chat;
    QPointer<ArtifactPanelController> _panel;
    QString _conversationId;
    QString _announced;  // the file announced by the answer under way, until it arrives
};
