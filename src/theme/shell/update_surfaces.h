#pragma once
// The shell's face of the self-update: the rail's pill, the one toast per new version, the
// progress card and the force-update blocker read these values and call these actions. Every
// text names the running brand.
#include "core/qml_properties.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class UpdateSurfaces : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    COMPUTED_PROPERTY(bool, hasUpdate, changed)
    COMPUTED_PROPERTY(QString, version, changed)
    COMPUTED_PROPERTY(bool, mandatory, changed)
    COMPUTED_PROPERTY(QString, notes, changed)
    COMPUTED_PROPERTY(bool, forceRequired, changed)
    COMPUTED_PROPERTY(QString, phase, changed)
    COMPUTED_PROPERTY(double, fraction, changed)
    COMPUTED_PROPERTY(int, percent, changed)
    COMPUTED_PROPERTY(bool, cardVisible, changed)
    COMPUTED_PROPERTY(QString, cardTitle, changed)
    COMPUTED_PROPERTY(QString, errorText, changed)
    COMPUTED_PROPERTY(QString, pillTooltip, changed)
    COMPUTED_PROPERTY(QString, blockerText, changed)
    Q_PROPERTY(QString monogramAsset READ monogramAsset CONSTANT)
    Q_PROPERTY(QString appName READ appName CONSTANT)
public:
    static UpdateSurfaces& instance();
    static UpdateSurfaces* create(QQmlEngine*, QJSEngine*);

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
    READ_PROPERTY(QString, lastAnnounced, announced, _last.value_or(QString()))
public:
    explicit UpdateToastObserver(QObject* parent = nullptr);
    void classBegin() override {}
    void componentComplete() override { start(); }
    void start();
    void _onAvailableChanged();

signals:
    void announced();

private:
    bool _started = false;
    std::optional<QString> _last;
};
