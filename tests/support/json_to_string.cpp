#include "json_to_string.h"

#include <QByteArray>

char* nlohmann::toString(const ordered_json& value)
{
    // A failure names the values; a long body is cut, its start is what tells.
    constexpr size_t kLimit = 4000;
    std::string text = value.dump();
    if (text.size() > kLimit) {
        size_t cut = kLimit;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;  // not inside a character
        text = text.substr(0, cut) + "…";
    }
    return qstrdup(text.c_str());
}
