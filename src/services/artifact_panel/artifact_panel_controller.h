#pragma once
// The one state object behind the side artifact panel: what is open, loads under a generation
// counter (a late result never replaces a newer one), visibility and width, the middle-column
// collapse, the write lease of a document that can be saved back, the files bound to each
// conversation, and the header's document actions.
#include "models/bound_artifact.h"
#include "services/artifact_panel/artifacts.h"
#include "services/artifact_panel/document_edit_session.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class ArtifactPanelController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    Q_PROPERTY(bool isVisible READ isVisible NOTIFY changed)
    Q_PROPERTY(bool hasOpenArtifact READ hasOpenArtifact NOTIFY openArtifactChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(bool isConverting READ isConverting NOTIFY changed)
    Q_PROPERTY(bool isDirty READ isDirty NOTIFY changed)
    // "markdown", "csv", ... of the open artifact; empty when none is open. Notified only when the
    // open document changes, not on every change of its content: a viewer chosen by the kind loads
    // its document as it is built, and that load must not re-evaluate the choice it came from.
    Q_PROPERTY(QString kind READ kind NOTIFY openArtifactChanged)
    // The URL a media viewer loads; empty for buffers.
    Q_PROPERTY(QString mediaUrl READ mediaUrl NOTIFY changed)
    Q_PROPERTY(bool canSaveToSource READ canSaveToSource NOTIFY changed)
    // "" (no session), "acquiring", "holding", "locked" or "unleased".
    Q_PROPERTY(QString leaseState READ leaseState NOTIFY changed)
    Q_PROPERTY(QString lockedMessage READ lockedMessage NOTIFY changed)
    Q_PROPERTY(QObject* artifact READ artifactObject NOTIFY openArtifactChanged)
    Q_PROPERTY(QString activeConversationId READ activeConversationIdText NOTIFY changed)
    // -1 until the user has resized the panel.
    Q_PROPERTY(double storedWidth READ storedWidthOrNone NOTIFY changed)
    // The backend id of the document open or being opened; empty when none.
    Q_PROPERTY(QString openBackendArtifactId READ openBackendArtifactId NOTIFY changed)
    // Raised on every change of any conversation's bound documents.
    Q_PROPERTY(int boundRevision READ boundRevision NOTIFY boundChanged)
public:
    static inline const QString widthKey = QStringLiteral("document_panel_width");

    struct OpenOptions {
        std::optional<QString> backendArtifactId;
        std::optional<QString> contentHash;
        std::optional<QString> openedFromConversationId;
        std::optional<QString> saveUrl;
        std::optional<QString> summary;
    };

    explicit ArtifactPanelController(QObject* parent = nullptr);
    ~ArtifactPanelController() override;

    // False when nothing is open, loading or failed; otherwise the visibility flag.
    bool isShown() const { return hasContent() && _visible; }
    bool isVisible() const { return _visible; }
    bool hasOpenArtifact() const { return _current.has_value(); }
    bool isLoading() const { return _loading; }
    QString title() const { return _current ? _current->title : _loadingTitle; }
    // The name of the document being loaded, even while another one is still shown; empty when
    // nothing loads.
    QString loadingTitle() const { return _loading ? _loadingTitle : QString(); }
    const std::optional<QString>& error() const { return _error; }
    QString errorText() const { return _error.value_or(QString()); }
    bool isSaving() const { return _saving; }
    bool isConverting() const { return _converting; }
    bool isDirty() const;
    QString kind() const { return _current ? _current->artifact->kind() : QString(); }
    QString mediaUrl() const;
    bool canSaveToSource() const { return _current && _current->canSaveToSource(); }
    QString leaseState() const;
    QString lockedMessage() const;
    QObject* artifactObject() const { return _current ? _current->artifact.get() : nullptr; }
    const std::optional<OpenArtifact>& current() const { return _current; }
    DocumentEditSession* editSession() const { return _editSession.get(); }
    std::optional<QString> activeConversationId() const { return _activeConversation; }
    QString activeConversationIdText() const { return _activeConversation.value_or(QString()); }
    std::optional<double> storedWidth() const { return _storedWidth; }
    double storedWidthOrNone() const { return _storedWidth.value_or(-1); }
    int loadGeneration() const { return _generation; }
    QString openBackendArtifactId() const;

    // Opening; each replaces whatever is open. Failures reach the caller (and, for the current
    // load, the panel's error state).
    QCoro::Task<void> openFromUrl(QString url, std::optional<DocumentFormat> format = std::nullopt,
                                  std::optional<QString> title = std::nullopt, OpenOptions options = {});
    // A document named `fileName` (its extension tells the format when the URL does not).
    QCoro::Task<void> openFromUrl(QString url, QString fileName, std::optional<QString> backendArtifactId,
                                  std::optional<QString> conversationId);
    QCoro::Task<void> openFromBoundArtifact(BoundArtifact artifact, std::optional<QString> conversationId);
    void openVideo(const QString& url);
    // Bytes always open as a CSV document that cannot be saved in place.
    void openFromBytes(const QByteArray& bytes, const QString& title);
    void open(OpenArtifact artifact);
    // QML's entry: opens and reports a failure as a toast.
    Q_INVOKABLE void openUrl(const QString& url, const QString& title = {}, const QString& kind = {});
    // Runs an opening to its end without the caller awaiting it; a failure of the current load
    // shows in the panel itself.
    void openInBackground(QCoro::Task<void> opening);

    // A new load: the panel shows, loading, titled with the file name (collapsing the shell's
    // middle column when the panel was hidden).
    Q_INVOKABLE void beginLoading(const QString& fileName);
    // An open document with nothing behind it but its title (the shell's own tests and demos).
    Q_INVOKABLE void showOpened(const QString& fileName);
    Q_INVOKABLE void cancelLoading(const QString& message);
    void closeIfStillOnGeneration(int generation);
    // The same after asking about unsaved edits (leaving the conversation the document belongs to).
    QCoro::Task<void> closeAskingIfStillOnGeneration(int generation);
    // Closes at once, edits or not. Also advances the generation: a fetch still on its way
    // never reopens the panel.
    Q_INVOKABLE void close();
    // Closes after asking when the open document has unsaved edits; true when it closed.
    QCoro::Task<bool> closeAsking();
    // Before what would drop the open document's unsaved edits (closing it, the window or the
    // conversation, opening another one): asks whether to save, discard or cancel, and saves when
    // asked (in place where the document allows it, else through the save dialog). True when
    // nothing unsaved is left in the way: no edits, discarded, or saved; false on cancel, on a
    // failed or cancelled save, or when the panel opened something else meanwhile.
    QCoro::Task<bool> settleUnsavedEdits();
    Q_INVOKABLE void requestClose();
    // Where nobody can be asked (the session ended): an edited document is written to a recovery
    // file first, and a toast says where.
    void closeKeepingEdits();
    Q_INVOKABLE void setVisibility(bool visible);
    Q_INVOKABLE void toggleVisibility() { setVisibility(!_visible); }
    Q_INVOKABLE void setWidth(double width);

    // An empty id counts as none. Going from an id to none closes the panel after the frame
    // (asking first about unsaved edits), unless a newer load began or another conversation was
    // named meanwhile: moving from one conversation to another keeps the document.
    void setActiveConversation(std::optional<QString> conversationId);
    Q_INVOKABLE void setActiveConversationId(const QString& id)
    {
        setActiveConversation(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
    }
    // A conversation page that goes: the panel lets go of that conversation only while it still
    // follows it. The page that takes its place names its own before the one it replaces goes.
    Q_INVOKABLE void leaveConversation(const QString& id)
    {
        if (!id.isEmpty() && _activeConversation == id)
            setActiveConversation(std::nullopt);
    }
    void bindToConversation(const QString& conversationId, const BoundArtifact& artifact);
    Q_INVOKABLE void unbindFromConversation(const QString& conversationId, const QString& artifactId);
    QList<BoundArtifact> boundFor(const QString& conversationId) const { return _bound.value(conversationId); }
    // The same for QML: each document as its wire fields.
    Q_INVOKABLE QVariantList boundList(const QString& conversationId) const;
    int boundRevision() const { return _boundRevision; }
    // What belongs to the account signing out, or to the team the user switches away from: every
    // conversation's bound documents and the conversation the panel follows. Conversations are one
    // team's: the next team's view of a conversation must not show the last one's files.
    void forgetAccount();
    bool currentIsBoundToActiveConversation() const;
    // None asks every conversation's file list to reload.
    void bumpConversationArtifactsRefresh(const std::optional<QString>& conversationId);
    int conversationArtifactsRefresh() const { return _refreshCounter; }
    std::optional<QString> lastRefreshedConversationId() const { return _lastRefreshed; }

    // Document actions of the header.
    // Where the copy was written; none when nothing was (the save dialog cancelled).
    QCoro::Task<std::optional<QString>> exportAs(std::optional<DocumentFormat> format = std::nullopt);
    QCoro::Task<void> discardChanges();
    QCoro::Task<void> saveToSource();
    // A Markdown document converted by the service ("pdf", "docx") and saved where the user picks;
    // where it was written, none when cancelled or when nothing is done (not Markdown, or a
    // conversion already runs).
    QCoro::Task<std::optional<QString>> exportMarkdownConverted(QString target);
    // A copy of the open document uploaded to the user's library; the copy's file name.
    QCoro::Task<QString> saveAsNewDocument();
    Q_INVOKABLE void save();
    Q_INVOKABLE void exportCurrent(const QString& kind = {});
    Q_INVOKABLE void discard();
    // A buffer is exported as it stands; a media file is fetched and saved as it is.
    QCoro::Task<std::optional<QString>> downloadCurrent();
    Q_INVOKABLE void download();

    static QString _titleFromPath(const QString& pathOrUrl);
    static std::optional<QString> _idFromQuorvelDocUrl(const QString& url);
    // The bytes of a buffer in a format (a CSV buffer gives a Markdown table for markdown).
    static QByteArray _serializeFor(const OpenArtifact& artifact, DocumentFormat format);
    // The same, a CSV written on a worker from a snapshot taken before this returns (edits made
    // meanwhile are not in it); `forSpreadsheet` guards formula cells. A CSV whose output would
    // pass maxWrittenBytes fails with an ArtifactError saying so.
    QCoro::Task<QByteArray> bytesFor(OpenArtifact artifact, DocumentFormat format, bool forSpreadsheet = false) const;
    // The most a CSV is written out to (tests lower it).
    qint64 maxWrittenBytes = CsvBuffer::maxWrittenBytes;

    // What to do with unsaved edits (the start-up wiring shows the dialog); without a question,
    // or closed without a choice, nothing is dropped.
    enum class UnsavedAnswer { save, discard, cancel };
    using UnsavedQuestion = std::function<QCoro::Task<std::optional<UnsavedAnswer>>(QString message)>;
    static inline UnsavedQuestion askUnsaved;
    // Timing of the lease sessions this controller starts (tests shorten it).
    DocumentEditSession::Timing leaseTiming;
    // Where recovery files go; the app's documents folder when empty.
    QString recoveryFolder;

signals:
    void changed();
    // The open artifact or its kind changed, or the panel opened or closed one (raised after `changed`).
    void openArtifactChanged();
    // Opening a document wants the shell's middle column collapsed, closing it expanded again;
    // the shell's chrome state follows (the controller knows nothing of the shell).
    void middleColumnCollapseWanted(bool collapsed);
    void conversationArtifactsRefreshChanged();
    void boundChanged(const QString& conversationId);

private:
    bool hasContent() const { return _current || _loading || _error; }
    // Leaves the loading state without opening anything; the load under way opens nothing later.
    void dropLoading();
    void notifyIfOpenArtifactChanged();
    void endEditSession();
    void attach(const OpenArtifact& artifact);
    // `bytes`: the file when it was fetched to learn its format, so that the viewer need not fetch it again.
    OpenArtifact mediaArtifact(const QString& url, DocumentFormat format, const QString& title, const OpenOptions& options,
                               std::optional<QByteArray> bytes = std::nullopt);
    void notifySafely();
    // Every notification of the panel's listeners, between its two console lines.
    void notifyListeners();

    std::optional<OpenArtifact> _current;
    bool _loading = false;
    QString _loadingTitle;
    std::optional<QString> _error;
    bool _saving = false;
    bool _converting = false;
    // The number the console lines name this controller by.
    const int _consoleId;
    bool _visible = true;
    std::optional<QString> _activeConversation;
    std::optional<double> _storedWidth;
    QPointer<QObject> _notifiedArtifact;
    QString _notifiedKind;
    int _generation = 0;
    std::unique_ptr<DocumentEditSession> _editSession;
    QMetaObject::Connection _bufferListener;
    std::optional<QString> _loadingBackendArtifactId;
    QHash<QString, QList<BoundArtifact>> _bound;
    int _boundRevision = 0;
    int _refreshCounter = 0;
    std::optional<QString> _lastRefreshed;
};
