#pragma once
// One link that stands alone in an answer, as the card the transcript draws for it: an app record
// (fetched once for its live title and status), an image, a video, a file, or a plain link.
// Taps: an in-app path goes on the router; images, videos and files the artifact panel can read
// open there in a wide window; web and mail links go to the system; nothing else opens.
#include "core/qml_properties.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "utils/link_classifier.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class LinkCardModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    WRITE_PROPERTY(QString, href, setHref, inputChanged, _href)
    WRITE_PROPERTY(QString, label, setLabel, inputChanged, _label)
    // The window is at least 840 px wide.
    VALUE_PROPERTY(bool, expanded, setExpanded, inputChanged, _expanded)
    VALUE_PROPERTY(ArtifactPanelController*, panel, setPanel, inputChanged, _panel)
    // "entity", "image", "video", "file" or "plain".
    COMPUTED_PROPERTY(QString, cardType, inputChanged)
    COMPUTED_PROPERTY(QString, kind, inputChanged)
    COMPUTED_PROPERTY(QString, name, inputChanged)
    COMPUTED_PROPERTY(QString, subtitle, stateChanged)
    COMPUTED_PROPERTY(QString, title, stateChanged)
    // "chevron" or "external".
    COMPUTED_PROPERTY(QString, affordance, inputChanged)
    COMPUTED_PROPERTY(QString, icon, inputChanged)
    READ_PROPERTY(bool, loading, stateChanged, _loading)
    READ_PROPERTY(bool, failed, stateChanged, _failed)
public:
    explicit LinkCardModel(QObject* parent = nullptr);

    void setHref(const QString& href);
    void setLabel(const QString& label);

    // The card's name when the link has none: the last non-empty path segment, else the kind's word.
    static QString fallbackName(LinkKind kind, const QString& url);
    static QString fileSubtitle(const LinkClassification& c, const QString& url);
    // The icon of a record kind; subject and contact share one, report and playbook another.
    static QString entityIcon(LinkKind kind);

    Q_INVOKABLE void open();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void inputChanged();
    void stateChanged();
    // A narrow window shows an image over the whole window.
    void mediaViewerRequested(const QString& url);

private:
    void startFetch();
    bool panelWouldOpen() const;
    bool openInPanel(const QString& title);
    void launch(const char* who) const;

    QString _href;
    QString _label;
    bool _expanded = false;
    QPointer<ArtifactPanelController> _panel;
    LinkClassification _class;
    bool _complete = false;
    bool _fetchStarted = false;
    bool _loading = true;
    bool _failed = false;
    QString _fetchedTitle;
    QString _fetchedSubtitle;
};
