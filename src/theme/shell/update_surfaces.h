#pragma once
// The shell's face of the self-update: the rail's pill, the one toast per new version, the
// progress card and the force-update blocker read these values and call these actions. Every
// text names the running brand.
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class UpdateSurfaces : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hasUpdate READ hasUpdate NOTIFY changed)
    Q_PROPERTY(QString version READ version NOTIFY changed)
    Q_PROPERTY(bool mandatory READ mandatory NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)
    Q_PROPERTY(bool forceRequired READ forceRequired NOTIFY changed)
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(int percent READ percent NOTIFY changed)
    Q_PROPERTY(bool cardVisible READ cardVisible NOTIFY changed)
    Q_PROPERTY(QString cardTitle READ cardTitle NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString pillTooltip READ pillTooltip NOTIFY changed)
    Q_PROPERTY(QString blockerText READ blockerText NOTIFY changed)
    Q_PROPERTY(QString monogramAsset READ monogramAsset CONSTANT)
    Q_PROPERTY(QString appName READ appName CONSTANT)
public:
    static UpdateSurfaces& instance();
    static UpdateSurfaces* create(QQmlEngine*, QJSEngine*);

    bool hasUpdate() const;
    QString version() const;
    bool mandatory() const;
    QString notes() const;
    bool forceRequired() const;
    QString phase() const;
    double fraction() const;
    int percent() const;
    bool cardVisible() const;
    QString cardTitle() const;
    QString errorText() const;
    QString pillTooltip() const;
    QString blockerText() const;
    QString monogramAsset() const;
    QString appName() const;

    // The pill and the blocker's button; "Install" and "Try again"; "Restart to update"; the
    // card's close icon.
    Q_INVOKABLE void trigger();
    Q_INVOKABLE void install();
    Q_INVOKABLE void restart();
    Q_INVOKABLE void dismiss();

    // The toast's title and message for the available version.
    QString toastTitle() const;
    std::optional<QString> toastMessage() const;

signals:
    void changed();

private:
    UpdateSurfaces();
};

// Placed by the desktop shell: announces each newly available version once a run of the app
// (however often the shell's desktop layout is rebuilt), with "Install" and "Later"; a version
// the user answered either way is not announced again at a later start.
class UpdateToastObserver : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString lastAnnounced READ lastAnnounced NOTIFY announced)
public:
    explicit UpdateToastObserver(QObject* parent = nullptr);
    void classBegin() override {}
    void componentComplete() override { start(); }
    void start();
    void _onAvailableChanged();
    QString lastAnnounced() const { return _last.value_or(QString()); }

signals:
    void announced();

private:
    bool _started = false;
    std::optional<QString> _last;
};
