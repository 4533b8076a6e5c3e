/*
 * Turns a stored brand kit into an editable form and the form back into what a save sends. fromKit
 * fills the fields and keeps the kit itself in _stored; the setters change one field and emit
 * changed; values reads the fields back, trimmed, and compares them with _stored to name what was
 * emptied. edited runs both the stored kit and the form through values, so the unsaved check and a
 * save agree on what counts as a difference.
 */
#include "pages/profile/kit_editor_state.h"

#include <memory>

namespace {
// "  Inter " becomes "Inter" and "   " becomes no value, so a text of blanks counts as unset.
std::optional<QString> kitTrimmed(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional(t);
}
// fileId gives "" for a slot without an entry, which becomes no value here; an id is otherwise
// passed on untrimmed.
std::optional<QString> kitFile(const QString& id) { return id.isEmpty() ? std::nullopt : std::optional(id); }
}  // namespace

const QStringList& KitEditorState::assetSlots()
{
    // The order is tied by index to the files array in fromKit: a name added, dropped or moved
    // here needs the same change there.
    static const QStringList names = {QStringLiteral("logo"), QStringLiteral("monogram"), QStringLiteral("letterhead"),
                                      QStringLiteral("deck"), QStringLiteral("watermark")};
    return names;
}

KitEditorState* KitEditorState::fromKit(const BrandKit& kit, QObject* parent)
{
    // The fields are written directly rather than through the setters, so filling the form emits
    // no changed. With a null parent the caller owns the object, as edited does.
    auto* s = new KitEditorState(parent);
    s->_name = kit.name;
    s->_bodyFont = kit.bodyFont.value_or(QString());
    s->_headingFont = kit.headingFont.value_or(QString());
    s->_legalFooter = kit.legalFooter.value_or(QString());
    s->_houseTone = kit.houseTone.value_or(QString());
    s->_primary = kit.color("primary");
    s->_secondary = kit.color("secondary");
    s->_accent = kit.color("accent");
    s->_isDefault = kit.isDefault;
    s->_attested = kit.fontLicenseAttested.value_or(false);
    const std::optional<QString> files[] = {kit.logoFileId, kit.monogramFileId, kit.letterheadTemplateFileId,
                                            kit.deckTemplateFileId, kit.watermarkFileId};
    // Index 0 pairs "logo" with logoFileId, index 4 "watermark" with watermarkFileId. A slot
    // without a file gets no key at all, since blank takes any key in _fileIds as something
    // picked.
    for (int i = 0; i < assetSlots().size(); ++i)
        if (files[i] && !files[i]->isEmpty())
            s->_fileIds.insert(assetSlots()[i], *files[i]);
    s->_fonts = kit.fontFileIds.value_or(QStringList());
    s->_stored = kit;
    return s;
}

void KitEditorState::set(QString& field, const QString& value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
}

void KitEditorState::setSaving(bool v)
{
    if (_saving == v)
        return;
    _saving = v;
    emit changed();
}

void KitEditorState::followStoredDefault(bool isDefault)
{
    if (!_stored || _stored->isDefault == isDefault)
        return;
    // Has to be read before _stored is overwritten below. Stored on, form on, default moved to
    // another kit: both go off. Stored off, form switched on by the user, default still moved
    // here: only _stored changes, as the form already agrees.
    const bool switchedHere = _isDefault != _stored->isDefault;
    _stored->isDefault = isDefault;
    if (switchedHere || _isDefault == isDefault)
        return;
    _isDefault = isDefault;
    emit changed();
}

void KitEditorState::setFileId(const QString& slot, const QString& id)
{
    if (id.isEmpty())
        _fileIds.remove(slot);
    else
        _fileIds.insert(slot, id);
    emit changed();
}

void KitEditorState::setUploading(const QString& slot, bool on)
{
    // The map serves as a set: isUploading looks for the key and anyUploading for a non-empty map,
    // so an ended upload must be removed, not stored as false.
    if (on)
        _uploads.insert(slot, true);
    else
        _uploads.remove(slot);
    emit changed();
}

void KitEditorState::appendFont(const QString& id)
{
    _fonts << id;
    emit changed();
}

void KitEditorState::removeFont(int index)
{
    // With two fonts only 0 and 1 pass; another index leaves the list alone and emits nothing.
    if (index < 0 || index >= _fonts.size())
        return;
    _fonts.removeAt(index);
    emit changed();
}

std::optional<ordered_json> KitEditorState::buildBrandColors() const
{
    ordered_json colors = ordered_json::object();
    const std::pair<const char*, QString> entries[] = {{"primary", _primary}, {"secondary", _secondary}, {"accent", _accent}};
    for (const auto& [key, text] : entries)
        if (const auto t = kitTrimmed(text))
            colors[key] = Json::sstr(*t);
    // No value rather than an empty object, so that values finds brandColors absent and can list
    // it as cleared when the stored kit had colours.
    if (colors.empty())
        return std::nullopt;
    return colors;
}

BrandKitValues KitEditorState::values() const
{
    BrandKitValues v;
    v.name = _name.trimmed();
    v.isDefault = _isDefault;
    v.logoFileId = kitFile(fileId(QStringLiteral("logo")));
    v.monogramFileId = kitFile(fileId(QStringLiteral("monogram")));
    v.letterheadTemplateFileId = kitFile(fileId(QStringLiteral("letterhead")));
    v.deckTemplateFileId = kitFile(fileId(QStringLiteral("deck")));
    v.watermarkFileId = kitFile(fileId(QStringLiteral("watermark")));
    // The licence box only travels with fonts. Once the last font is removed both keys are absent,
    // and both are cleared if the stored kit held them.
    if (!_fonts.isEmpty()) {
        v.fontFileIds = _fonts;
        v.fontLicenseAttested = _attested;
    }
    v.brandColors = buildBrandColors();
    v.bodyFont = kitTrimmed(_bodyFont);
    v.headingFont = kitTrimmed(_headingFont);
    v.legalFooter = kitTrimmed(_legalFooter);
    v.houseTone = kitTrimmed(_houseTone);
    if (!_stored)
        return v;
    // What the stored kit holds and the form no longer does goes as null.
    const ordered_json stored = _stored->toJson();
    // Taken while cleared is still empty, so it reflects just the values set above.
    const ordered_json sent = v.body();
    for (const char* key :
         {"logoFileId", "monogramFileId", "letterheadTemplateFileId", "deckTemplateFileId", "watermarkFileId", "fontFileIds",
          "brandColors", "bodyFont", "headingFont", "legalFooter", "houseTone", "fontLicenseAttested"})
        if (stored.contains(key) && !sent.contains(key))
            v.cleared << QString::fromLatin1(key);
    return v;
}

bool KitEditorState::blank() const
{
    // A text of blanks does not count as typed, but an upload still under way does, before its
    // file id has arrived.
    for (const QString* text : {&_name, &_bodyFont, &_headingFont, &_legalFooter, &_houseTone, &_primary, &_secondary, &_accent})
        if (!text->trimmed().isEmpty())
            return false;
    return !_isDefault && !_attested && _fileIds.isEmpty() && _uploads.isEmpty() && _fonts.isEmpty();
}

bool KitEditorState::edited() const
{
    if (!_stored)
        return !blank();
    // Compared as a save would send them, so blanks around a text or an emptied optional count
    // the way the service would see them.
    std::unique_ptr<KitEditorState> asStored(fromKit(*_stored, nullptr));
    return asStored->values().body() != values().body();
}
