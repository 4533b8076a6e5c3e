#pragma once
// Where a post list opens a post's insights: the presenter takes the list's requests from the one
// entry point they go through and hands them to the window's insights host, which shows the
// side panel or the sheet.
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class PostInsightsPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit PostInsightsPresenter(QObject* parent = nullptr);
    ~PostInsightsPresenter() override;
    // Opens the insights of the post described as PostInsightsViewModel::start reads it.
    Q_INVOKABLE void show(const QVariantMap& post) { emit requested(post); }

signals:
    void requested(const QVariantMap& post);
};
