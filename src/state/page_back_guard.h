#pragma once
// A page's own answer to the user's back (the scaffold's and the shell's back controls, the
// mouse's back button): while active, going back runs `onBack` instead of popping the page (an
// editor asks about its unsaved edits, a list in selection mode leaves it). The guard belongs to
// the page being shown when it is made, and holds only while that page's path is the one shown;
// it is removed when it is deactivated or destroyed with its page.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class AppRouter;

class PageBackGuard : public QObject {
    Q_OBJECT
public:
    explicit PageBackGuard(std::function<void()> onBack, QObject* parent = nullptr);
    ~PageBackGuard() override;

    void setActive(bool active);
    bool active() const { return _active; }
    QString guardedPath() const { return _path; }

private:
    std::function<void()> _onBack;
    QPointer<AppRouter> _router;
    QString _path;
    bool _active = false;
};
