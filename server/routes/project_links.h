#pragma once
// The links from projects to the items they group, kept in step with the items themselves: an item
// removed through its own route leaves every project that linked it, so a project never lists, nor
// counts, an item that is gone.
#include "service.h"

#include <string>
#include <vector>

namespace ls::projects {

// Removes the links of kind `kind` ("task", "note", ...) to any of `ids` in `scope`, and lowers the
// linking projects' count of that kind by the links removed.
void unlinkItems(const Scope& scope, const std::string& kind, const std::vector<std::string>& ids);

}  // namespace ls::projects
