#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Observable dashboard layout.
class DashboardConfigViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the root view's scope")
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY changed)
public:
    explicit DashboardConfigViewModel(QObject* parent = nullptr) : QObject(parent) {}
    bool isLoaded() const { return _loaded; }
    // Marks the layout as not loaded so that the next dashboard build loads it again.
    void reset()
    {
        _loaded = false;
        emit changed();
    }

signals:
    void changed();

private:
    bool _loaded = false;
};
