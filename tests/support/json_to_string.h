#pragma once
// How QCOMPARE prints a JSON value that differs: its text. Found by argument-dependent lookup (it
// is in nlohmann's namespace), it also keeps QtTest's generic printer from being instantiated for
// the JSON type in every test unit, which costs seconds of compile time per unit (it probes the
// type's many overloaded operators through QMetaType).
#include "models/nlohmann_json.h"

namespace nlohmann {
char* toString(const ordered_json& value);
}
