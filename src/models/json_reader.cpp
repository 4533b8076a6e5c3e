#include "models/json_reader.h"

#include "models/json_nesting.h"

#include <memory>
#include <optional>
#include <vector>

namespace Json {

namespace {

// Builds the value from the parser's events. nlohmann's own builder adds each key of an object
// through the ordered map's operator[], which searches the keys already there one by one: one
// object of n keys then costs n²/2 string comparisons (30,000 zones in a floor answer took
// seconds). Here a key is looked up in a hash index of the object being read once the object has
// more than a handful of keys, so reading costs time in proportion to the text. The value built
// is the same: keys in the order they first appear, a repeated key keeping its first place and
// its last value.
class Builder {
public:
    using string_t = ordered_json::string_t;
    using object_t = ordered_json::object_t;
    using array_t = ordered_json::array_t;
    using Entries = object_t::Container;

    ordered_json root;
    std::string error;

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(ordered_json::number_integer_t v) { return put(v); }
    bool number_unsigned(ordered_json::number_unsigned_t v) { return put(v); }
    bool number_float(ordered_json::number_float_t v, const string_t&) { return put(v); }
    bool string(string_t& v) { return put(std::move(v)); }
    bool binary(ordered_json::binary_t& v) { return put(ordered_json::binary(std::move(v))); }

    bool start_object(std::size_t)
    {
        _open.push_back({slotFor(ordered_json::value_t::object), nullptr});
        return true;
    }
    bool start_array(std::size_t)
    {
        _open.push_back({slotFor(ordered_json::value_t::array), nullptr});
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(string_t& k)
    {
        Open& top = _open.back();
        Entries& entries = top.value->get_ref<object_t&>();
        if (!top.index && entries.size() >= kIndexFrom)
            top.index = std::make_unique<KeyIndex>(entries);
        const std::optional<std::size_t> at = top.index ? top.index->find(entries, k) : linearFind(entries, k);
        if (at) {
            _pending = &entries[*at].second;
            return true;
        }
        entries.emplace_back(std::move(k), nullptr);
        if (top.index)
            top.index->add(entries.size() - 1);
        _pending = &entries.back().second;
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e)
    {
        error = e.what();
        return false;
    }

private:
    // Objects up to this many keys are searched one key after another: cheaper than hashing.
    static constexpr std::size_t kIndexFrom = 32;

    // The places of an object's keys by their hash, open addressing with linear probing; the
    // keys themselves stay in the object only. Kept at most half full.
    class KeyIndex {
    public:
        explicit KeyIndex(const Entries& entries)
        {
            grow(entries.size() * 4);
            for (std::size_t i = 0; i < entries.size(); ++i)
                place(hashOf(entries[i].first), i);
        }
        std::optional<std::size_t> find(const Entries& entries, const string_t& k)
        {
            _lastHash = hashOf(k);
            for (std::size_t i = _lastHash & _mask;; i = (i + 1) & _mask) {
                const Slot& s = _slots[i];
                if (s.at == kEmpty)
                    return std::nullopt;
                if (s.hash == _lastHash && entries[s.at].first == k)
                    return s.at;
            }
        }
        // Adds the key the last find() missed, now at `at`.
        void add(std::size_t at)
        {
            if ((_used + 1) * 2 > _slots.size()) {
                std::vector<Slot> old = std::move(_slots);
                grow(old.size() * 2);
                for (const Slot& s : old)
                    if (s.at != kEmpty)
                        place(s.hash, s.at);
            }
            place(_lastHash, at);
        }

    private:
        static constexpr std::size_t kEmpty = std::size_t(-1);
        struct Slot {
            std::size_t hash = 0;
            std::size_t at = kEmpty;
        };
        void grow(std::size_t atLeast)
        {
            std::size_t n = 64;
            while (n < atLeast)
                n *= 2;
            _slots.assign(n, Slot{});
            _mask = n - 1;
            _used = 0;
        }
        void place(std::size_t hash, std::size_t at)
        {
            std::size_t i = hash & _mask;
            while (_slots[i].at != kEmpty)
                i = (i + 1) & _mask;
            _slots[i] = Slot{hash, at};
            ++_used;
        }
        static std::size_t hashOf(const string_t& k) { return std::hash<std::string_view>()(k); }

        std::vector<Slot> _slots;
        std::size_t _mask = 0;
        std::size_t _used = 0;
        std::size_t _lastHash = 0;
    };

    struct Open {
        ordered_json* value;
        std::unique_ptr<KeyIndex> index;
    };

    static std::optional<std::size_t> linearFind(const Entries& entries, const string_t& k)
    {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].first == k)
                return i;
        return std::nullopt;
    }

    // Where the next value goes: the root, the end of the open array, or the slot of the key
    // just read. The slot stays put while the value is built: only the innermost open
    // container grows.
    template <typename V>
    ordered_json* slotFor(V&& v)
    {
        if (_open.empty()) {
            root = ordered_json(std::forward<V>(v));
            return &root;
        }
        ordered_json* top = _open.back().value;
        if (top->is_array()) {
            array_t& items = top->get_ref<array_t&>();
            items.emplace_back(std::forward<V>(v));
            return &items.back();
        }
        *_pending = ordered_json(std::forward<V>(v));
        return _pending;
    }
    template <typename V>
    bool put(V&& v)
    {
        slotFor(std::forward<V>(v));
        return true;
    }
    bool close()
    {
        _open.pop_back();
        return true;
    }

    std::vector<Open> _open;
    ordered_json* _pending = nullptr;
};

}  // namespace

ordered_json parse(std::string_view text, QString* error)
{
    if (!JsonNesting::within(text, kMaxNesting)) {
        if (error)
            *error = QStringLiteral("JSON nested deeper than %1 levels").arg(kMaxNesting);
        return ordered_json(ordered_json::value_t::discarded);
    }
    // The parser takes a NUL byte for the end of the text and would accept what comes before
    // it; JSON holds no raw NUL anywhere, so such a text is refused whole.
    if (text.find('\0') != std::string_view::npos) {
        if (error)
            *error = QStringLiteral("parse error: NUL byte in JSON text");
        return ordered_json(ordered_json::value_t::discarded);
    }
    Builder builder;
    bool read = false;
    try {
        read = ordered_json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const ordered_json::exception& e) {
        builder.error = e.what();
    }
    if (!read) {
        if (error)
            *error = QString::fromUtf8(builder.error.data(), qsizetype(builder.error.size()));
        return ordered_json(ordered_json::value_t::discarded);
    }
    return std::move(builder.root);
}

}  // namespace Json
