#pragma once
// The copy-IDs page: the user ID (the acting leader's while acting for one), the auth token (never
// shown: twelve bullets; read from the secure store only when tapped, and copied as a secret) and
// the app version, each copied with one tap. A row without a value shows "—" and does nothing.
#include "core/qml_properties.h"
#include "view_models/async_view_model.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class CopyIdsViewModel : public AsyncViewModel {
    Q_OBJECT
    QML_ELEMENT
    // [{key, title, value, enabled, glyph}] in the order "User ID", "Auth Token", "Version".
    CONSTANT_PROPERTY(QVariantList, rows, _rows)
public:
    explicit CopyIdsViewModel(QObject* parent = nullptr);

    // A tap on the row `key` ("userId", "token", "version"); nothing for a disabled row or while
    // the token is being read.
    Q_INVOKABLE void copy(const QString& key);

    static inline const QString tokenMask = QStringLiteral(
        "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");

private:
    QVariantList _rows;
    QString _userId;
    QString _userName;
    QString _version;
};
