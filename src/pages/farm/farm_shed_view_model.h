#pragma once
// One shed (or storage area) of the demonstration farm: everything the page shows comes from a
// constant table keyed by the shed id; an id not in it shows the fallback record.
#include "core/qml_properties.h"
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
    VALUE_PROPERTY(QString, shedId, setShedId, shedChanged, _shedId)
    READ_PROPERTY(QString, title, shedChanged, config().title)
    // site + " · " + subtitle: the camera card's caption.
    COMPUTED_PROPERTY(QString, cameraLabel, shedChanged)
    COMPUTED_PROPERTY(QString, embedUrl, shedChanged)
    READ_PROPERTY(QString, tone, shedChanged, config().tone)
    READ_PROPERTY(QColor, accentColor, shedChanged, toneColor(tone()))
    // {label, value, tone} of the three stats.
    COMPUTED_PROPERTY(QVariantList, stats, shedChanged)
    READ_PROPERTY(QString, activity, shedChanged, config().activity)
    READ_PROPERTY(QStringList, alerts, shedChanged, config().alerts)
    READ_PROPERTY(QStringList, synthesis, shedChanged, config().synthesis)
    // {window, text, tone} per action.
    COMPUTED_PROPERTY(QVariantList, advisory, shedChanged)
public:
    using AsyncViewModel::AsyncViewModel;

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
