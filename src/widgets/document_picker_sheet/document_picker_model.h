#pragma once
// The document picker's logic: the first 100 library documents the artifact panel can open
// (Markdown, CSV, Excel), narrowed by kind chips and a search text, and the pick as a
// referenced bound artifact.
#include "core/qml_properties.h"
#include "models/bound_artifact.h"
#include "models/document.h"
#include "services/document_service.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class DocumentPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    VALUE_PROPERTY(QString, searchText, setSearchText, changed, _search)
    READ_PROPERTY(bool, loading, changed, _loading)
    READ_PROPERTY(QString, error, changed, _error.value_or(QString()))
    Q_PROPERTY(QVariantList entries READ entriesVariant NOTIFY changed)
    Q_PROPERTY(QVariantList kinds READ kindsVariant NOTIFY changed)
    COMPUTED_PROPERTY(QString, emptyText, changed)
public:
    explicit DocumentPickerModel(QObject* parent = nullptr);
    // Tests hand their own service.
    DocumentPickerModel(std::shared_ptr<DocumentService> service, QObject* parent = nullptr);

    struct Entry {
        Document document;
        QString kind;
    };
    QList<Entry> visible() const;
    QVariantList entriesVariant() const;
    QVariantList kindsVariant() const;

    Q_INVOKABLE void toggleKind(const QString& kind);
    bool isSelected(const QString& kind) const { return _selectedKinds.contains(kind); }
    // The bound artifact of a visible row (by document id) as a map; emits picked.
    Q_INVOKABLE void pick(const QString& documentId);
    // Starts the one load (also run when the sheet opens).
    Q_INVOKABLE void load();

    // "markdown", "csv", "xlsx", or none: by extension first, then by MIME type.
    static std::optional<QString> kindOf(const Document& document);
    static BoundArtifact toBoundArtifact(const Document& document, const QString& kind);

signals:
    void changed();
    void picked(const QVariantMap& artifact);
    void pickedArtifact(const BoundArtifact& artifact);

private:
    std::shared_ptr<DocumentService> _service;
    QString _search;
    QList<Document> _documents;
    bool _loading = true;
    bool _started = false;
    std::optional<QString> _error;
    QSet<QString> _selectedKinds;
};
