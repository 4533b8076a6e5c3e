/*
 * Expands the header's list with plain `template`, defining the parsers declared extern there.
 */
#include "models/nlohmann_json.h"

APP_ORDERED_JSON_PARSE_INSTANTIATIONS(template)
