#pragma once
// What the artifact panel's header shows and does: the format glyph with its copy-link tooltip,
// the unsaved dot, which actions the open document allows (mode toggle, copy, save in place with
// the tooltip that says why it cannot, the download menu, the More menu) and the actions
// themselves, each reporting its outcome once as a toast. The operations belong to the panel
// controller; this only starts them.
#include "services/artifact_panel/artifact_panel_controller.h"
#include "view_models/async_view_model.h"

#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <functional>

class ArtifactPanelHeaderModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ArtifactPanelController* panel READ panel WRITE setPanel NOTIFY panelChanged)
    // "full" with a document open, "placeholder" while one loads or failed, "" otherwise.
    Q_PROPERTY(QString layout READ layout NOTIFY changed)
    Q_PROPERTY(QString placeholderName READ placeholderName NOTIFY changed)
    // "document", "table", "spreadsheet", "picture", "video" or "music".
    Q_PROPERTY(QString glyph READ glyph NOTIFY changed)
    Q_PROPERTY(QString glyphAsset READ glyphAsset NOTIFY changed)
    Q_PROPERTY(QString shareUrl READ shareUrl NOTIFY changed)
    Q_PROPERTY(QString glyphTooltip READ glyphTooltip NOTIFY changed)
    Q_PROPERTY(bool linkCopied READ linkCopied NOTIFY changed)
    Q_PROPERTY(bool unsaved READ unsaved NOTIFY changed)
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
    Q_PROPERTY(bool showModeToggle READ showModeToggle NOTIFY changed)
    Q_PROPERTY(bool showCopy READ showCopy NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool converting READ converting NOTIFY changed)
    Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY changed)
    Q_PROPERTY(QString saveTooltip READ saveTooltip NOTIFY changed)
    Q_PROPERTY(bool downloadHasMenu READ downloadHasMenu NOTIFY changed)
    Q_PROPERTY(QVariantList downloadItems READ downloadItems NOTIFY changed)
    Q_PROPERTY(QVariantList moreItems READ moreItems NOTIFY changed)
    // The More button's spinner: a conversion, or adding to the conversation, runs.
    Q_PROPERTY(bool moreBusy READ moreBusy NOTIFY changed)
public:
    explicit ArtifactPanelHeaderModel(QObject* parent = nullptr);

    ArtifactPanelController* panel() const { return _panel; }
    void setPanel(ArtifactPanelController* panel);

    QString layout() const;
    QString placeholderName() const;
    QString glyph() const;
    QString glyphAsset() const;
    QString shareUrl() const;
    QString glyphTooltip() const;
    bool linkCopied() const { return _linkCopied; }
    bool unsaved() const;
    bool editable() const;
    bool showModeToggle() const;
    bool showCopy() const;
    bool saving() const { return _panel && _panel->isSaving(); }
    bool converting() const { return _panel && _panel->isConverting(); }
    bool savingPossible() const;
    bool saveEnabled() const { return savingPossible() && unsaved() && !saving(); }
    QString saveTooltip() const;
    bool downloadHasMenu() const { return showCopy(); }
    QVariantList downloadItems() const;
    QVariantList moreItems() const;
    bool moreBusy() const { return converting() || _adding; }

    Q_INVOKABLE void copyLink();
    Q_INVOKABLE void copyContent();
    Q_INVOKABLE void save();
    // "native", "markdown", "pdf" or "docx".
    Q_INVOKABLE void download(const QString& target);
    // "addToConversation", "saveAsNew", "exportSheetAsCsv" or "discard".
    Q_INVOKABLE void runMoreAction(const QString& action);
    Q_INVOKABLE void close();

    // The awaitable forms of the actions (the header's buttons start them without waiting).
    QCoro::Task<void> saveNow();
    QCoro::Task<void> downloadNow(QString target);
    QCoro::Task<void> runMoreActionNow(QString action);
    QCoro::Task<void> copyContentNow();
    QCoro::Task<void> addToConversation();

    // The name of a file as a title: its extension dropped, dashes and underscores as spaces, the
    // first letter upper-cased unless the name has capitals of its own.
    static QString prettifyFileName(const QString& name);
    struct SaveState {
        bool canSaveToSource = false;
        bool hasSession = false;
        bool leaseSettled = false;
        bool holdsToken = false;
        bool locked = false;
        bool unsaved = false;
    };
    static QString saveTooltipFor(const SaveState& state);
    // The title of a sheet exported as CSV: the workbook's title without its extension, the sheet.
    static QString sheetCsvTitle(const QString& workbookTitle, const QString& sheet);
    static QString conversionErrorTitle(const QString& target);
    // Asks whether a snapshot of an unsaved document may be uploaded to the library (the
    // start-up wiring shows the dialog); without it nothing is uploaded.
    using SnapshotQuestion = std::function<QCoro::Task<bool>()>;
    static inline SnapshotQuestion confirmSnapshot;
    // How long "Link copied" stays.
    static constexpr int linkCopiedMs = 1600;

signals:
    void panelChanged();
    void changed();

private:
    void panelNotified();
    const OpenArtifact* current() const;
    bool shouldOfferAddToConversation() const;
    // The uploaded snapshot's id.
    static QCoro::Task<QString> uploadSnapshot(OpenArtifact artifact);

    QPointer<ArtifactPanelController> _panel;
    QMetaObject::Connection _panelConnection;
    QString _copiedForLocalId;
    bool _linkCopied = false;
    bool _adding = false;
    QTimer _copiedReset;
};
