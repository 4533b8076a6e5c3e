#pragma once
// The form of one brand kit as the user edits it: its texts, default flag, uploaded file ids per
// slot, font file ids, the font licence box, and which slots are uploading. The brand kit page
// keeps one per kit (and one for the kit being created) for as long as the page lives, so edits
// and uploads survive a card being closed and opened again; an upload that ends after its card
// closed still lands here.
#include "core/qml_properties.h"
#include "models/brand_kit/brand_kit.h"
#include "repositories/brand_kit_repository.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class KitEditorState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the brand kit page")
    WRITE_PROPERTY(QString, name, setName, changed, _name)
    WRITE_PROPERTY(QString, bodyFont, setBodyFont, changed, _bodyFont)
    WRITE_PROPERTY(QString, headingFont, setHeadingFont, changed, _headingFont)
    WRITE_PROPERTY(QString, legalFooter, setLegalFooter, changed, _legalFooter)
    WRITE_PROPERTY(QString, houseTone, setHouseTone, changed, _houseTone)
    WRITE_PROPERTY(QString, primaryColor, setPrimaryColor, changed, _primary)
    WRITE_PROPERTY(QString, secondaryColor, setSecondaryColor, changed, _secondary)
    WRITE_PROPERTY(QString, accentColor, setAccentColor, changed, _accent)
    VALUE_PROPERTY(bool, isDefault, setIsDefault, changed, _isDefault)
    VALUE_PROPERTY(bool, fontLicenseAttested, setFontLicenseAttested, changed, _attested)
    READ_PROPERTY(bool, saving, changed, _saving)
    READ_PROPERTY(QVariantMap, fileIds, changed, _fileIds)
    READ_PROPERTY(QVariantMap, uploads, changed, _uploads)
    READ_PROPERTY(QStringList, fontFileIds, changed, _fonts)
    READ_PROPERTY(bool, anyUploading, changed, !_uploads.isEmpty())
public:
    // The slots of single files, in the form's order; fonts upload under "font".
    static const QStringList& assetSlots();
    static inline const QString fontSlot = QStringLiteral("font");

    explicit KitEditorState(QObject* parent = nullptr) : QObject(parent) {}
    // A form holding the kit as stored.
    static KitEditorState* fromKit(const BrandKit& kit, QObject* parent);

    // Nothing typed, picked or ticked yet: a new form left so loses nothing.
    bool blank() const;
    // Something differs from the kit as last stored (for a new kit: anything at all), so leaving
    // the page would lose it.
    bool edited() const;

    void setName(const QString& v) { set(_name, v); }
    void setBodyFont(const QString& v) { set(_bodyFont, v); }
    void setHeadingFont(const QString& v) { set(_headingFont, v); }
    void setLegalFooter(const QString& v) { set(_legalFooter, v); }
    void setHouseTone(const QString& v) { set(_houseTone, v); }
    void setPrimaryColor(const QString& v) { set(_primary, v); }
    void setSecondaryColor(const QString& v) { set(_secondary, v); }
    void setAccentColor(const QString& v) { set(_accent, v); }
    void setSaving(bool v);

    QString fileId(const QString& slot) const { return _fileIds.value(slot).toString(); }
    void setFileId(const QString& slot, const QString& id);  // "" clears the slot
    bool isUploading(const QString& slot) const { return _uploads.contains(slot); }
    void setUploading(const QString& slot, bool on);
    void appendFont(const QString& id);
    void removeFont(int index);

    // "primary", "secondary" and "accent", each trimmed, left out when blank; none when all are.
    std::optional<ordered_json> buildBrandColors() const;
    // What a save sends: the trimmed name, the default flag and every value that is set. For a
    // stored kit, a key the kit held that the form now leaves empty is named in `cleared`, so the
    // service drops it too.
    BrandKitValues values() const;
    // The kit as the service now holds it (after a save): what later clearings compare with.
    void setStored(const BrandKit& kit) { _stored = kit; }
    // The service moved the default to another kit or here (one default per account): the form
    // follows, unless the user has switched it here themselves, so a later save of this form does
    // not take the default back or leave the account without one.
    void followStoredDefault(bool isDefault);

signals:
    void changed();

private:
    void set(QString& field, const QString& value);
    QString _name, _bodyFont, _headingFont, _legalFooter, _houseTone, _primary, _secondary, _accent;
    bool _isDefault = false;
    bool _attested = false;
    bool _saving = false;
    QVariantMap _fileIds;  // slot -> file id
    QVariantMap _uploads;  // slot -> true while it uploads
    QStringList _fonts;
    std::optional<BrandKit> _stored;
};
