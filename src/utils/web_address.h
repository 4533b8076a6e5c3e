#pragma once
// The addresses that may leave the app or play in it: http or https with a host. Anything else an
// answer may name (a local file, a player's own protocols, a script, a custom scheme) is never
// opened, played or fetched.
#include <QString>

bool isWebAddress(const QString& address);
