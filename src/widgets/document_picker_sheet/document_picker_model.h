#pragma once
// The document picker's logic: the first 100 library documents the artifact panel can open
// (Markdown, CSV, Excel), narrowed by kind chips and a search text, and the pick as a
// referenced bound artifact.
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
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QVariantList entries READ entriesVariant NOTIFY changed)
    Q_PROPERTY(QVariantList kinds READ kindsVariant NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
public:
    explicit DocumentPickerModel(QObject* parent = nullptr);
    // Tests hand their own service.
    DocumentPickerModel(std::shared_ptr<DocumentService> service, QObject* parent = nullptr);

    QString searchText() const { return _search; }
    void setSearchText(const QString& text);
    bool loading() const { return _loading; }
    QString error() const { return _error.value_or(QString()); }

    struct Entry {
        Document document;
        QString kind;
    };
    QList<Entry> visible() const;
    QVariantList entriesVariant() const;
    QVariantList kindsVariant() const;
    QString emptyText() const;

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
