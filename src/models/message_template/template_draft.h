#pragma once
// The template form's rules as pure functions: the numbered blanks of a body ("{{1}}"), the next
// blank to insert and where it goes, the name filter, and the content document and variables list
// that a submission sends.
#include "models/json_reader.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace TemplateDraft {

// What WhatsApp (and the service, which checks the same) takes at the most, in characters.
inline constexpr int maxNameCharacters = 512;
inline constexpr int maxBodyCharacters = 1024;
inline constexpr int maxLinkCharacters = 2000;

// The blank numbers of a text, each once, ascending. A blank is "{{", decimal digits, "}}"; a
// number of 0 or one too large to read is no blank ("{{0}}", "{{ 1 }}" and "{1}" give nothing,
// "{{01}}" is blank 1).
QList<int> extractPlaceholderIndices(const QString& text);
// The highest blank number plus 1 (gaps are not filled), 1 without blanks.
int nextPlaceholderIndex(const QString& text);

struct Edit {
    QString text;
    int cursor = 0;
};
// The token of the next blank put over the selection [start, end) (a cursor when equal), or
// appended when the selection is invalid; the cursor lands right after the token.
Edit insertBlank(const QString& text, int selectionStart, int selectionEnd);

// Only a to z, 0 to 9 and "_" kept (what typing and pasting into the name leave).
QString filterName(const QString& text);
// "" when valid, else the name's check message.
QString nameError(const QString& name);

struct Button {
    QString type;  // "QUICK_REPLY", "URL", "PHONE_NUMBER"
    QString label;
    QString url;
    QString phoneNumber;
    QString exampleUrl;
    // {"type", "text"}, with "url" and a non-blank "example" for a link, "phone_number" for a phone.
    ordered_json toJson() const;
};
// The check messages of one button: keys "label", "url", "exampleUrl", "phone".
QMap<QString, QString> buttonErrors(const Button& button);
// "URL" and "PHONE_NUMBER" as they are (upper-cased), anything else "QUICK_REPLY".
QString buttonTypeFromWire(const QString& wire);

struct Draft {
    bool headerOn = false;
    QString header;
    QString body;
    QMap<int, QString> examples;  // by blank number
    bool footerOn = false;
    QString footer;
    QList<Button> buttons;
};
// The first blank of the trimmed body whose trimmed example is empty, in ascending order.
std::optional<int> firstBlankWithoutExample(const Draft& draft);
// {"components": [HEADER?, BODY, FOOTER?, BUTTONS?]}: texts trimmed, the body's examples under
// "body_text" when it has blanks, quick replies ahead of the other buttons.
ordered_json buildContent(const Draft& draft);
// The blank numbers of the trimmed body as decimal texts.
QStringList variables(const QString& body);

}  // namespace TemplateDraft
