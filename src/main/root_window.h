#pragma once
// The app's one window. It is created and painted with the brand's splash before the start-up
// takes any network step; the root view is created in it later, above the splash, and the splash
// goes once the root view has drawn its first frame. The start-up and the tests that load the
// root view both go through here, so they see the same window.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <atomic>
#include <memory>

#include "main/sliced_incubation.h"

class QQmlApplicationEngine;
class QQmlComponent;

class RootWindow : public QObject {
    Q_OBJECT
public:
    // With the QML engine that serves the splash and then the root view.
    explicit RootWindow(QObject* parent = nullptr);
    ~RootWindow() override;

    // Creates the window, not yet shown, painted in the stored theme's background with the brand's
    // splash image. Throws std::runtime_error when the window cannot be created. Once only.
    QQuickWindow* createWindow();
    // Registers the UI's fonts (once) and asks the splash for another frame. Qt Quick takes up a
    // change of the font database at a window's next frame by laying out all its text again and
    // loading every font anew; drawn by the splash, which has no text, that frame costs nothing,
    // where the root view's first frame would lay out the whole page twice.
    void registerFonts();
    // Resumes once the window has drawn a frame since registerFonts (registering them now when that
    // has not run): at once when the window draws no frames (not shown), or after `limitMs`.
    QCoro::Task<void> fontsSettled(int limitMs = 500);
    // Creates the root view in the window, above the splash, which stops taking input at once.
    // False (the errors reported as QML warnings) when the root view does not load.
    bool loadRootView();
    // Starts loading the root view's files (and every file its first frame needs) on the QML type
    // loader's thread, while the splash shows and start-up waits on the store and the network:
    // `loadRootView` then finds them loaded, or waits only for what is left.
    // With `withShell`, the shell route's files too, for a start that will most likely show it.
    void prepareRootView(bool withShell = false);

    QQuickWindow* window() const { return _window; }
    // True while a close of the window waits on the question about the open document's unsaved edits.
    bool isAskingBeforeClose() const { return _askingBeforeClose; }
    QQuickItem* rootView() const { return _rootView; }
    // The splash item while it is still in the window.
    QQuickItem* splash() const { return _splash; }

signals:
    // The window's first frame, with the splash.
    void splashPainted();
    // The first frame drawn with the root view; the splash is removed right after it.
    void rootViewFirstFrame();

protected:
    // A close of the window with unsaved edits in the artifact panel is held until they are
    // saved or discarded; a cancel keeps the window open.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _watchRootViewFrame();
    QCoro::Task<void> _closeAfterSettlingEdits();
    // The editors let the window go (saved or discarded): the close goes through.
    void _closeAfterEditorsLetGo();

    // Declared before the engine, which keeps a pointer to it until it goes.
    SlicedIncubationController _incubation;
    std::unique_ptr<QQmlApplicationEngine> _engine;
    QPointer<QQuickWindow> _window;
    QPointer<QQuickItem> _splash;
    QPointer<QQuickItem> _rootView;
    std::unique_ptr<QQmlComponent> _preparedRootView;
    std::unique_ptr<QQmlComponent> _preparedShell;
    QMetaObject::Connection _frameWatch;
    bool _fontsRegistered = false;
    bool _askingBeforeClose = false;
    bool _closeSettled = false;
    // Set on the render side once a frame has been synchronised since the fonts were registered.
    std::shared_ptr<std::atomic<bool>> _fontsSynced = std::make_shared<std::atomic<bool>>(false);
    // Set on the render side once a frame with the root view in its scene has been synchronised.
    std::shared_ptr<std::atomic<bool>> _rootSynced = std::make_shared<std::atomic<bool>>(false);
};
