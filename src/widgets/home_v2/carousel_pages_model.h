#pragma once
// The carousel's pages as a list of `count` rows that grows and shrinks at its end. A change of
// the widget count adds or takes away the last pages instead of resetting the list, so the view
// keeps the card it shows (a list that shrank under it moves to its new last card).
#include "core/qml_properties.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class CarouselPagesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    WRITE_PROPERTY(int, count, setCount, countChanged, _count)
public:
    using QAbstractListModel::QAbstractListModel;

    void setCount(int count);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : _count; }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    int _count = 0;
};
