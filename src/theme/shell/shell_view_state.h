#pragma once
// What the shell's QML chrome reads from C++: the mode of a path, the rail's entries, the menu
// columns (filtered, selected, with badges), the scope column, the avatar, the slot arithmetic.
// `revision` rises whenever something a menu or the avatar shows may have changed, so bindings
// that pass it along are evaluated again.
#include "core/qml_properties.h"
#include "theme/shell/shell_menu_data.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ShellViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    READ_PROPERTY(int, revision, revisionChanged, _revision)
    Q_PROPERTY(QVariantList railEntries READ railEntries CONSTANT)
    COMPUTED_PROPERTY(bool, countsLoaded, revisionChanged)
    Q_PROPERTY(bool production READ production CONSTANT)
    Q_PROPERTY(QString environmentName READ environmentName CONSTANT)
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString monogramAsset READ monogramAsset CONSTANT)
    Q_PROPERTY(QString logoAsset READ logoAsset CONSTANT)
    Q_PROPERTY(QString splashLogoAsset READ splashLogoAsset CONSTANT)
public:
    static ShellViewState& instance();
    static ShellViewState* create(QQmlEngine*, QJSEngine*);

    QVariantList railEntries() const;
    bool production() const;
    QString environmentName() const;
    QString appName() const;
    QString monogramAsset() const;
    QString logoAsset() const;
    QString splashLogoAsset() const;

    // "dashboard", "conversation", "setup", "commandCenter", "settings", "scope" or "" (no mode).
    Q_INVOKABLE QString modeFor(const QString& path) const;
    // "sidebar", "setup", "commandCenter", "settings", "scope" or "".
    Q_INVOKABLE QString middleColumnFor(const QString& path) const;
    Q_INVOKABLE bool isBare(const QString& path) const;
    Q_INVOKABLE bool isConversationSurface(const QString& path) const;

    // The sections of a menu column ("setup", "commandCenter", "settings") at a location (path
    // and query).
    Q_INVOKABLE QVariantList menu(const QString& kind, const QString& location) const;
    // Where a rail button leads: its mode's page, or for Setup, when that page's entry is hidden
    // from the member, the first setup entry they may open.
    Q_INVOKABLE QString railRoute(const QString& mode) const;
    Q_INVOKABLE void ensureCountsLoaded();

    // {header, showLabels, allSelected, groups: [{label, addText, subjects: [{id, name, selected}]}]}.
    Q_INVOKABLE QVariantMap scopeColumn() const;
    // {displayName, initials, email, planLabel}.
    Q_INVOKABLE QVariantMap avatar() const;

    // {width, max, defaultWidth} of the document panel in a window `windowWidth` wide.
    Q_INVOKABLE QVariantMap panelWidth(double windowWidth, double storedWidth) const;
    Q_INVOKABLE double panelWidthAfterDrag(double currentWidth, double dx, double windowWidth) const;
    Q_INVOKABLE double bottomInset(bool composerNeverShown, int openModals) const;
    Q_INVOKABLE double titleMaxWidth(double barWidth) const;
    Q_INVOKABLE QString helpRoute(const QString& path) const;

signals:
    void revisionChanged();

private:
    ShellViewState();
    void bump();
    void watchScope();
    // The menu column of `kind` ("setup", "commandCenter", "settings") as this member sees it.
    static QList<MenuSection> visibleSections(const QString& kind);
    int _revision = 0;
};
