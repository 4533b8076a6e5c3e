#pragma once
// The transcript as a list model for the views. It owns the transcript and turns each edit into
// the narrowest model signal: a streamed token changes one role of one row. Tokens are announced
// at most once a frame, and name the row's content length rather than its content: a view that
// takes the content role into a QML property copies the whole growing text into the JavaScript
// heap each time, and at a long answer those copies set off the collector on nearly every frame.
// The Markdown view reads the growing text in C++ instead; the content role itself is announced
// once the row's streaming is over (its next other change), or before rows move.
#include "models/chat_transcript.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class ChatMessageListModel : public QAbstractListModel, private ChatTranscriptObserver {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by ChatService")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Roles {
        IdRole = Qt::UserRole + 1,
        ConversationIdRole,
        ContentRole,
        RoleRole,
        DirectionRole,
        StatusRole,
        MessageTypeRole,
        InterruptIdRole,
        PayloadKindRole,
        IsPendingInterruptRole,
        IsProgressRole,
        ReasoningRole,
        ReasoningStepsRole,
        ToolProgressRole,
        SuggestedPromptsRole,
        ArtifactsRole,
        ThinkingLabelRole,
        AttachmentsRole,
        SenderNameRole,
        CreatedAtRole,
        MetadataRole,
        ContentLengthRole
    };
    explicit ChatMessageListModel(QObject* parent = nullptr);
    ~ChatMessageListModel() override;

    ChatTranscript& transcript() { return _transcript; }
    const ChatTranscript& transcript() const { return _transcript; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return rowCount(); }
    Q_INVOKABLE QVariantMap get(int row) const;
    // A row's message id and back: a view finds the row it kept in sight again after rows came
    // in or left above it.
    Q_INVOKABLE QString idAt(int row) const { return row >= 0 && row < rowCount() ? _transcript.at(row).id : QString(); }
    Q_INVOKABLE int indexOfId(const QString& id) const { return id.isEmpty() ? -1 : _transcript.indexOf(id); }

    // The roles an edit of these fields changes; empty means every role.
    static QList<int> rolesFor(MessageField fields);
    // How long tokens wait, at most, to be announced after the last announcement.
    static constexpr int tokenNoticeMs = 16;
    // Announces the tokens that are waiting now.
    void flushTokenNotice();
    // Announces the content role of the row whose streamed tokens named only its length.
    void flushContentNotice();

signals:
    void countChanged();

private:
    void transcriptAboutToInsert(int first, int last) override;
    void transcriptInserted() override;
    void transcriptAboutToRemove(int first, int last) override;
    void transcriptRemoved() override;
    void transcriptAboutToReset() override;
    void transcriptReset() override;
    void transcriptChanged(int row, MessageField fields) override;

    ChatTranscript _transcript;
    // Tokens that grew one row since the last announcement, and when that was.
    int _tokenRow = -1;
    MessageField _tokenFields = MessageField::none;
    QTimer _tokenTimer;
    QElapsedTimer _sinceTokenNotice;
    // The row whose content changed by tokens since its content role was last announced.
    int _contentOwedRow = -1;
    // Waiting for the start of the window's next frame (when the window paces the tokens).
    bool _frameQueued = false;
};
