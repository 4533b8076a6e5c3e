#!/usr/bin/env bash
# A QML binding is evaluated again when a property it reads changes; it never sees what a C++
# method reads. The theme's colour helpers that depend on the theme therefore have forms that take
# `AppTheme.isDark` from the binding (accentTextFor, tokenFor, ...): over the plain forms a colour
# keeps the old theme's shade after the theme changes, until its page is made again.
set -euo pipefail
cd "$(dirname "$0")/.."
hits=$(grep -rnE 'AppTheme\.(accentAdapted|accentText|accentBgTint|subtleOverlay|token)\(' src tests --include='*.qml' --include='*.js' || true)
if [ -n "$hits" ]; then
  echo "These QML lines call a theme colour helper that a binding cannot follow; call its ...For(AppTheme.isDark, ...) form:"
  echo "$hits" | sed 's/^/  /'
  exit 1
fi
echo "Theme binding check: every theme colour helper in QML takes the theme from its binding."
