#pragma once
// nlohmann's JSON header, included once through here by the client, the local service and the
// precompiled headers.
//
// The header defines its two string literals (`_json`, `_json_pointer`) as ordinary inline
// functions whose bodies parse into `nlohmann::json` (keys sorted), a type this code never uses:
// every unit that includes the header then instantiates a second JSON type's parser and lexer,
// about half a second of compile time per unit even behind a precompiled header. Neither literal
// is used here (wire JSON is `ordered_json`, parsed through Json::parse), so while the header is
// read the two literal names are spelled so that the literals become templates that are never
// instantiated; they are not declared at global scope either. Written against nlohmann 3.11 (the
// literals' form there); the names are restored right after.
#ifndef INCLUDE_NLOHMANN_JSON_HPP_
#include <cstddef>
#define JSON_USE_GLOBAL_UDLS 0
#define _json_pointer                                   \
    _json_pointer_never_used(const char*, std::size_t); \
    template <typename NeverInstantiated = void>        \
    nlohmann::json::json_pointer nlohmann_json_pointer_literal_body
#define _json                                    \
    _json_never_used(const char*, std::size_t);  \
    template <typename NeverInstantiated = void> \
    nlohmann::json nlohmann_json_literal_body
#include <nlohmann/json.hpp>
#undef _json
#undef _json_pointer

// The parser is instantiated once per kind of input; the kinds this code parses from are compiled
// once, in nlohmann_json.cpp (linked by every target that includes this header), instead of in every
// unit that parses (about a second of compile time each).
#define APP_ORDERED_JSON_PARSE_INSTANTIATIONS(prefix)                                                                            \
    prefix nlohmann::ordered_json nlohmann::ordered_json::parse<std::string>(std::string&&, parser_callback_t, bool, bool);      \
    prefix nlohmann::ordered_json nlohmann::ordered_json::parse<std::string&>(std::string&, parser_callback_t, bool, bool);      \
    prefix nlohmann::ordered_json nlohmann::ordered_json::parse<const std::string&>(const std::string&, parser_callback_t, bool, \
                                                                                    bool);                                       \
    prefix nlohmann::ordered_json nlohmann::ordered_json::parse<const char*&>(const char*&, parser_callback_t, bool, bool);      \
    prefix nlohmann::ordered_json nlohmann::ordered_json::parse<const char*>(const char*&&, parser_callback_t, bool, bool);
APP_ORDERED_JSON_PARSE_INSTANTIATIONS(extern template)
#endif
