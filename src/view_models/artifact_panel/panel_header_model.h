#pragma once
// What the artifact panel's header shows and does: the format glyph with its copy-link tooltip,
// the unsaved dot, which actions the open document allows (mode toggle, copy, save in place with
// the tooltip that says why it cannot, the download menu, the More menu) and the actions
// themselves, each reporting its outcome once as a toast. The operations belong to the panel
// controller; this only starts them.
#include "core/qml_properties.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "view_models/async_view_model.h"

#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <functional>

class ArtifactPanelHeaderModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(ArtifactPanelController*, panel, setPanel, panelChanged, _panel)
    // "full" with a document open, "placeholder" while one loads or failed, "" otherwise.
    COMPUTED_PROPERTY(QString, layout, changed)
    COMPUTED_PROPERTY(QString, placeholderName, changed)
    // "document", "table", "spreadsheet", "picture", "video" or "music".
    COMPUTED_PROPERTY(QString, glyph, changed)
    COMPUTED_PROPERTY(QString, glyphAsset, changed)
    COMPUTED_PROPERTY(QString, shareUrl, changed)
    COMPUTED_PROPERTY(QString, glyphTooltip, changed)
    READ_PROPERTY(bool, linkCopied, changed, _linkCopied)
    COMPUTED_PROPERTY(bool, unsaved, changed)
    COMPUTED_PROPERTY(bool, editable, changed)
    COMPUTED_PROPERTY(bool, showModeToggle, changed)
    COMPUTED_PROPERTY(bool, showCopy, changed)
    READ_PROPERTY(bool, saving, changed, _panel && _panel->isSaving())
    READ_PROPERTY(bool, converting, changed, _panel && _panel->isConverting())
    READ_PROPERTY(bool, saveEnabled, changed, savingPossible() && unsaved() && !saving())
    COMPUTED_PROPERTY(QString, saveTooltip, changed)
    READ_PROPERTY(bool, downloadHasMenu, changed, showCopy())
    COMPUTED_PROPERTY(QVariantList, downloadItems, changed)
    COMPUTED_PROPERTY(QVariantList, moreItems, changed)
    // The More button's spinner: a conversion, or adding to the conversation, runs.
    READ_PROPERTY(bool, moreBusy, changed, converting() || _adding)
public:
    explicit ArtifactPanelHeaderModel(QObject* parent = nullptr);

    void setPanel(ArtifactPanelController* panel);

    bool savingPossible() const;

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
