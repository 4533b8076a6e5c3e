#pragma once
// One link that stands alone in an answer, as the card the transcript draws for it: an app record
// (fetched once for its live title and status), an image, a video, a file, or a plain link.
// Taps: an in-app path goes on the router; images, videos and files the artifact panel can read
// open there in a wide window; web and mail links go to the system; nothing else opens.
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
    Q_PROPERTY(QString href READ href WRITE setHref NOTIFY inputChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY inputChanged)
    // The window is at least 840 px wide.
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY inputChanged)
    Q_PROPERTY(ArtifactPanelController* panel READ panel WRITE setPanel NOTIFY inputChanged)
    // "entity", "image", "video", "file" or "plain".
    Q_PROPERTY(QString cardType READ cardType NOTIFY inputChanged)
    Q_PROPERTY(QString kind READ kind NOTIFY inputChanged)
    Q_PROPERTY(QString name READ name NOTIFY inputChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    // "chevron" or "external".
    Q_PROPERTY(QString affordance READ affordance NOTIFY inputChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY inputChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
public:
    explicit LinkCardModel(QObject* parent = nullptr);

    QString href() const { return _href; }
    void setHref(const QString& href);
    QString label() const { return _label; }
    void setLabel(const QString& label);
    bool expanded() const { return _expanded; }
    void setExpanded(bool expanded);
    ArtifactPanelController* panel() const { return _panel; }
    void setPanel(ArtifactPanelController* panel);

    QString cardType() const;
    QString kind() const;
    QString name() const;
    QString subtitle() const;
    QString title() const;
    QString affordance() const;
    QString icon() const;
    bool loading() const { return _loading; }
    bool failed() const { return _failed; }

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
