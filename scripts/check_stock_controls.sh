#!/usr/bin/env bash
# Pages draw switches, check boxes, radio buttons, sliders and drop-down choices with the theme's
# own controls (ElegantSwitch, ElegantCheckBox, ElegantSlider, ElegantComboBox): the stock ones of
# the Basic style ignore the theme (a checked switch is dark grey in both themes, whatever palette
# a page sets). Only the theme (src/theme/) builds on the stock templates.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='(^|[^A-Za-z0-9_])([A-Za-z]+\.)?(Switch|CheckBox|RadioButton|Slider|RangeSlider|ComboBox|SpinBox|SwitchDelegate|CheckDelegate|RadioDelegate)[[:space:]]*\{'
hits=$(grep -rnE "$pattern" src --include='*.qml' | grep -v '^src/theme/' | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true)
if [ -n "$hits" ]; then
  echo "These QML lines use a stock control outside the theme; use the theme's Elegant... control:"
  echo "$hits" | sed 's/^/  /'
  exit 1
fi
echo "Stock control check: pages use the theme's switches, check boxes, sliders and drop-downs."
