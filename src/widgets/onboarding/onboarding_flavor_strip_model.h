#pragma once
// The rotating line of persona flavour text under the onboarding pages' loading placeholders: a
// random line of the role at first, then every interval (4 s) another random one, never the same
// twice in a row. A role with one line never rotates; without lines the strip shows nothing. The
// timer starts once, with the line count of the role it started with; a new role only picks a new
// starting line.
#include "core/qml_properties.h"

#include <QObject>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

class OnboardingFlavorStripModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(QString, roleId, setRoleId, roleIdChanged, _roleId)
    WRITE_PROPERTY(int, intervalMs, setIntervalMs, intervalMsChanged, _intervalMs)
    // Lines given without a role (a role id, when set, wins); a change counts as a change of role.
    WRITE_PROPERTY(QStringList, givenLines, setGivenLines, roleIdChanged, _given)
    READ_PROPERTY(QStringList, lines, roleIdChanged, _lines)
    READ_PROPERTY(QString, line, lineChanged, _lines.isEmpty() ? QString() : _lines.at(_index % _lines.size()))
    READ_PROPERTY(bool, rotating, rotatingChanged, _timer.isActive())
public:
    // The random draw in [0, n); a test gives its own sequence.
    using Draw = std::function<int(int n)>;
    explicit OnboardingFlavorStripModel(QObject* parent = nullptr);

    void setRoleId(const QString& id);
    void setGivenLines(const QStringList& lines);
    void setIntervalMs(int ms);
    int index() const { return _index; }
    void setDraw(Draw draw) { _draw = std::move(draw); }

    // What one tick does, given the draw: a line other than the current one when there are two or more.
    static int nextIndex(int current, int count, int drawn);

    // Started by QML once its properties are set (Component.onCompleted); from C++ at will.
    Q_INVOKABLE void start();
    void tick();

signals:
    void roleIdChanged();
    void intervalMsChanged();
    void lineChanged();
    void rotatingChanged();

private:
    void _seedIndex();
    void _takeLines();
    QString _roleId;
    QStringList _given;
    QStringList _lines;
    int _index = 0;
    int _intervalMs = 4000;
    int _tickCount = 0;  // the line count the rotation started with
    bool _started = false;
    QTimer _timer;
    QRandomGenerator _rng{QRandomGenerator::securelySeeded()};
    Draw _draw;
};
