#pragma once
// One shed (or storage area) of the demonstration farm: everything the page shows comes from a
// constant table keyed by the shed id; an id not in it shows the fallback record.
#include "view_models/async_view_model.h"

#include <QColor>
#include <QStringList>
#include <QVariantList>
#include <optional>

struct FarmAdvisoryAction {
    QString window;
    QString text;
    QString tone;
};

struct ShedConfig {
    QString title;
    QString site;
    QString subtitle;
    QString video;  // "demo1" or "demo2"
    int people = 0;
    std::optional<int> mortality24h;
    int activeAlerts = 0;
    QString activity;
    QStringList alerts;
    QString tone;
    QStringList synthesis;
    QList<FarmAdvisoryAction> advisory;
};

class FarmShedDetailViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString shedId READ shedId WRITE setShedId NOTIFY shedChanged)
    Q_PROPERTY(QString title READ title NOTIFY shedChanged)
    // site + " · " + subtitle: the camera card's caption.
    Q_PROPERTY(QString cameraLabel READ cameraLabel NOTIFY shedChanged)
    Q_PROPERTY(QString embedUrl READ embedUrl NOTIFY shedChanged)
    Q_PROPERTY(QString tone READ tone NOTIFY shedChanged)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY shedChanged)
    // {label, value, tone} of the three stats.
    Q_PROPERTY(QVariantList stats READ stats NOTIFY shedChanged)
    Q_PROPERTY(QString activity READ activity NOTIFY shedChanged)
    Q_PROPERTY(QStringList alerts READ alerts NOTIFY shedChanged)
    Q_PROPERTY(QStringList synthesis READ synthesis NOTIFY shedChanged)
    // {window, text, tone} per action.
    Q_PROPERTY(QVariantList advisory READ advisory NOTIFY shedChanged)
public:
    using AsyncViewModel::AsyncViewModel;

    QString shedId() const { return _shedId; }
    void setShedId(const QString& id);
    QString title() const { return config().title; }
    QString cameraLabel() const;
    QString embedUrl() const;
    QString tone() const { return config().tone; }
    QColor accentColor() const { return toneColor(tone()); }
    QVariantList stats() const;
    QString activity() const { return config().activity; }
    QStringList alerts() const { return config().alerts; }
    QStringList synthesis() const { return config().synthesis; }
    QVariantList advisory() const;

    // The shed's record, else the fallback.
    ShedConfig config() const { return configFor(_shedId); }
    static ShedConfig configFor(const QString& shedId);
    // The page's tone colours: critical 0xFFFF5A5A, warning and any other 0xFFD97548, success
    // 0xFF2D8B3D, info 0xFF0078D4.
    Q_INVOKABLE static QColor toneColor(const QString& tone);
    static QString peopleTone(int people, int activeAlerts);
    static QString mortalityTone(std::optional<int> mortality);
    static QString alertsTone(int activeAlerts);

signals:
    void shedChanged();

private:
    QString _shedId;
};
